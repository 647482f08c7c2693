#pragma once

// The dialog record and the operations that open, paint, title and close a
// modal box over the graphics screen, saving and restoring what lies beneath.

#include <cstdint>
#include <string>
#include <string_view>

// A box's rectangle on the screen or a part's within its box, inclusive corners.
struct TBoxRect {
  int16_t X1, Y1, X2, Y2;
};

#pragma pack(push, 1)
// A length-prefixed string of at most 80 characters.
struct PString80 {
  uint8_t Len;
  char Chars[80];
  // Returns the text (at most 80 characters, whatever Len says).
  std::string str() const;
  // Stores the first 80 characters of s.
  void assign(std::string_view s);
};

// A push button's rectangle, relative to the dialog origin.
struct TButton {
  int16_t X1, Y1, X2, Y2;
};

// One text input field; the rectangle is relative to the dialog origin.
struct TInputField {
  uint8_t MaxLen;
  uint8_t Color;
  PString80 Text;
  int16_t X1, Y1, X2, Y2;
};
#pragma pack(pop)

static_assert(sizeof(TInputField) == 91);

constexpr int16_t kMaxButtons = 20;
constexpr int16_t kMaxFields = 100;
constexpr int16_t kMaxStrips = 5;
// The field block always holds room for 100 fields.
constexpr uint32_t kFieldBlockSize = kMaxFields * sizeof(TInputField);
// Rows of the title band above the dialog rectangle.
constexpr int16_t kTitleBandHeight = 17;
// Every saved strip's image stays below this many bytes.
constexpr uint32_t kStripLimit = 64000;

struct TDialog {
  int16_t Focus;  // 1-based number of the default button, 0 = none
  int16_t StripCount, ButtonCount, FieldCount;
  bool HasTitle, SaveBackground;
  int16_t ButtonValue[kMaxButtons];
  void* StripImage[kMaxStrips];
  void* TitleImage;
  struct {
    int16_t Top, Bottom;
  } StripRows[kMaxStrips];
  int16_t X1, Y1, X2, Y2;
  TButton Buttons[kMaxButtons];
  TInputField* Fields;
};

// The one dialog record that the program's boxes use in turn.
extern TDialog Dlg;

// Zeroes Dlg.
void InitDialogs();
// Returns the smallest number of strips (1..5) whose share of an image of Size
// bytes stays below 64000, 0 when five are not enough.
int16_t StripsFor(uint32_t Size);
// Opens D on the rectangle; with Save, saves the screen beneath (Save comes back
// false when there was not enough free memory). Draws nothing.
void OpenDialog(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, bool& Save, TDialog& D);
// Paints the grey body with its two-pixel blue frame.
void DrawDialog(TDialog& D);
// Draws the title band above the rectangle with Title (first 80 characters) centred.
void SetDialogTitle(const std::string& Title, TDialog& D);
// Outlines a rectangle given relative to the dialog origin in the current colour.
void FrameRect(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, TDialog& D);
// Puts back the saved screen (or paints the area in the background colour)
// and releases every block that D owns.
void CloseDialog(TDialog& D);
// Releases the field block, if any; changes no member of D.
void FreeDialog(TDialog& D);
