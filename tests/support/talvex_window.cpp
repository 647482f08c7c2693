/*
 * Drives the talvex binary as a user would, through xdotool on a private X server, and reads back
 * what it shows through the window title and screenshots. Start, StartCommand or Launch must run
 * first: they start the server if needed, launch talvex, find its window and Measure it. That
 * fills the window corner and layout that every pointer move and pixel lookup depends on. Waits
 * poll a condition with a time limit rather than sleeping a fixed time.
 */
#include "support/talvex_window.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/message_boxes.h"
#include "app/save_box.h"
#include "pc/video/screen_size.h"
#include "support/read_file.h"

namespace testing_support {

namespace {

using namespace std::chrono_literals;

// How long a step that the user would see at once may take on a loaded machine.
constexpr auto kPatience = 30s;

// Returns the middle of `r`.
void Middle(const TBoxRect& r, int* x, int* y) {
  *x = (r.X1 + r.X2) / 2;
  *y = (r.Y1 + r.Y2) / 2;
}

// Returns a part of box `box` in screen coordinates.
TBoxRect InBox(const TBoxRect& box, const TBoxRect& part) {
  // Adds the part's coordinates to the box's top left corner; the sums are narrowed back to
  // int16_t.
  return {static_cast<int16_t>(box.X1 + part.X1), static_cast<int16_t>(box.Y1 + part.Y1),
          static_cast<int16_t>(box.X1 + part.X2), static_cast<int16_t>(box.Y1 + part.Y2)};
}

// Returns the 8-bit component that a 6-bit DAC value shows.
uint32_t Expand6(uint32_t v) { return (v << 2) | (v >> 4); }

}  // namespace

const std::array<uint32_t, 16> kDacExactColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The header palette starts at byte 16 and holds 16 RGB triples, so a file shorter than 64 bytes
// yields all black. Each byte's top six bits are then widened again: 0xFF >> 2 is 63, and
// Expand6(63) is 252 | 3 = 255.
std::array<uint32_t, 16> ShownPalette(const std::string& pcx_path) {
  const std::vector<uint8_t> pcx = ReadFileBytes(pcx_path);
  std::array<uint32_t, 16> shown{};
  if (pcx.size() < 64) return shown;
  for (int i = 0; i < 16; ++i) {
    uint32_t rgb = 0;
    for (int k = 0; k < 3; ++k) rgb = rgb << 8 | Expand6(pcx[16 + 3 * i + k] >> 2);
    shown[i] = rgb;
  }
  return shown;
}

bool TalvexWindow::StartServer(int w, int h) {
  if (!x_) x_ = std::make_unique<XServer>(w, h);
  return x_->ok();
}

void TalvexWindow::Stop() {
  talvex_.reset();
  x_.reset();
}

void TalvexWindow::Start(const std::string& dir, const std::string& picture,
                         const std::string& shell_tail) {
  // An absolute picture path is read as it stands; any other path is taken relative to `dir`.
  palette_ = ShownPalette(picture.front() == '/' ? picture : dir + "/" + picture);
  Launch(
      {"sh", "-c", "cd '" + dir + "' && exec '" + binary_ + "' '" + picture + "' " + shell_tail});
}

void TalvexWindow::StartCommand(const std::string& dir, const std::string& picture,
                                const std::string& command) {
  palette_ = ShownPalette(dir + "/" + picture);
  Launch({"sh", "-c", "cd '" + dir + "' && " + command});
}

void TalvexWindow::Launch(const std::vector<std::string>& argv) {
  ASSERT_TRUE(StartServer()) << "Xvfb did not start";
  talvex_ = std::make_unique<BackgroundProcess>(argv, std::vector<std::string>{x_->env()});
  window_.clear();
  // The lambda stores each search result in window_, and it also stops waiting if talvex exits
  // first. The next assert tells these two outcomes apart.
  ASSERT_TRUE(WaitFor(
      [&] { return !(window_ = x_->FindWindow("Talvex")).empty() || talvex_->Finished(); }, 60s))
      << talvex_->Output();
  ASSERT_FALSE(window_.empty()) << talvex_->Output();
  ASSERT_TRUE(Measure());
}

bool TalvexWindow::Measure() {
  if (!x_->Geometry(window_, wx_, wy_, ww_, wh_)) return false;
  // The layout comes from the window's current size, so Measure must run again after a resize.
  layout_ = host::CentreIn(ww_, wh_);
  return true;
}

void TalvexWindow::MoveTo(int x, int y) {
  int wx, wy;
  // The picture pixel is mapped to a window point through the layout, then shifted by the window's
  // screen corner.
  host::ScreenToWindow(layout_, x, y, &wx, &wy);
  MoveToWindowPoint(wx, wy);
}

void TalvexWindow::MoveToWindowPoint(int wx, int wy) {
  x_->Xdo({"mousemove", std::to_string(wx_ + wx), std::to_string(wy_ + wy)});
}

void TalvexWindow::MoveAndWait(int x, int y) {
  MoveTo(x, y);
  ASSERT_TRUE(TitleSays(Position(x, y))) << Title();
}

void TalvexWindow::Press(int button) { x_->Xdo({"mousedown", std::to_string(button)}); }
void TalvexWindow::Release(int button) { x_->Xdo({"mouseup", std::to_string(button)}); }
void TalvexWindow::Click(int button) { x_->Xdo({"click", std::to_string(button)}); }

void TalvexWindow::Key(const std::string& key, int times) {
  // All repeats go in one xdotool call, 40 ms apart.
  std::vector<std::string> args{"key", "--delay", "40"};
  for (int i = 0; i < times; ++i) args.push_back(key);
  x_->Xdo(args);
}

void TalvexWindow::Type(const std::string& text) { x_->Xdo({"type", "--delay", "30", text}); }

void TalvexWindow::Drag(int x0, int y0, int x1, int y1) {
  MoveAndWait(x0, y0);
  Press();
  // Passing through the midpoint gives the program an intermediate motion before the end point.
  MoveTo((x0 + x1) / 2, (y0 + y1) / 2);
  MoveTo(x1, y1);
  // Sizes are inclusive: a drag from 100 to 150 shows as 51.
  const std::string size =
      std::to_string(std::abs(x1 - x0) + 1) + " x " + std::to_string(std::abs(y1 - y0) + 1);
  // The button is released only once the title confirms the end point, so the release lands there.
  ASSERT_TRUE(TitleSays(Position(x1, y1) + " - " + size)) << Title();
  Release();
}

void TalvexWindow::CutAs(int x0, int y0, int x1, int y1, const std::string& name) {
  ASSERT_NO_FATAL_FAILURE(Drag(x0, y0, x1, y1));
  ASSERT_TRUE(WaitFor([&] { return DialogShown(); }, kPatience));
  Key("Tab");
  Type(name);
  Key("Return", 2);
}

void TalvexWindow::ClickCancel() {
  int x, y;
  Middle(SaveBoxOnScreen(kSaveCancel), &x, &y);
  MoveTo(x, y);
  Click();
}

void TalvexWindow::CloseTheErrorBox() {
  ASSERT_TRUE(WaitFor([&] { return ErrorBoxShown(); }, kPatience));
  int x, y;
  Middle(InBox(kErrorBox, kErrorOk), &x, &y);
  MoveTo(x, y);
  Click();
  ASSERT_TRUE(WaitFor([&] { return !ErrorBoxShown(); }, kPatience));
}

int TalvexWindow::Finish() {
  MoveTo(pc::kMaxX, pc::kMaxY);
  Key("Escape");
  // Wait gives up after 60 s.
  return talvex_->Wait(60s);
}

std::string TalvexWindow::Title() { return x_->Xdo({"getwindowname", window_}).out; }

bool TalvexWindow::TitleSays(const std::string& text) {
  return WaitFor([&] { return Title().find(text) != std::string::npos; }, kPatience);
}

bool TalvexWindow::TitleShowsSize() { return Title().find(" x ") != std::string::npos; }

std::string TalvexWindow::Position(int x, int y) {
  return " - " + std::to_string(x) + "," + std::to_string(y);
}

uint32_t TalvexWindow::WindowPixel(const RgbImage& shot, int wx, int wy) const {
  return shot.At(wx_ + wx, wy_ + wy);
}

uint32_t TalvexWindow::PicturePixel(const RgbImage& shot, int x, int y) const {
  // With scale 2 and layout x 60, picture x 10 maps to window x 80, the left edge of its 2x2
  // block.
  return WindowPixel(shot, layout_.x + x * layout_.scale, layout_.y + y * layout_.scale);
}

// A box shows when a point of its body, away from its parts and from where
// the pointer clicks them, has the dialogs' colour 7 and its inner frame colour 1.
static bool BoxShown(const TalvexWindow& w, const TBoxRect& box) {
  RgbImage shot;
  if (!w.Shot(shot)) return false;
  // Colour reads the palette that Start loaded from the picture, so these checks match only that
  // picture's colours.
  return w.PicturePixel(shot, box.X1 + 10, box.Y2 - 5) == w.Colour(7) &&
         w.PicturePixel(shot, box.X1 + 1, box.Y1 + 1) == w.Colour(1);
}

bool TalvexWindow::DialogShown() const { return BoxShown(*this, kSaveBox); }
bool TalvexWindow::ErrorBoxShown() const { return BoxShown(*this, kErrorBox); }

}  // namespace testing_support
