#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/frame/layout.h"
#include "host/window/key_map.h"
#include "pc/video/screen_size.h"

namespace host {

// One thing that an SDL event asks of the PC or of the window.
struct WindowInput {
  enum Kind {
    kMouse,        // the PC's mouse at screen pixel (x, y) with `buttons` held
    kKey,          // the key byte `value`
    kExtendedKey,  // 0 then the scan code `value`
    kText,         // `text` (UTF-8), as the characters it types
    kBreak,        // Ctrl-Break
    kEnd,          // the window was closed: the run ends
    kNudge,        // aid: the pointer stepped by (x, y) screen pixels
    kMagnify,      // aid: the magnifier turned by `x` notches
    kFullscreen,   // full screen on or off
    kRepaint,      // the window must be painted again (its size changed)
    kResend,       // the display lost the window's contents: send all of it again
  } kind = kMouse;
  int x = 0, y = 0;
  uint8_t buttons = 0;
  uint8_t value = 0;
  std::string text;

  bool operator==(const WindowInput&) const = default;
};

// What the translation keeps between events: the mouse as posted, and a key
// press waiting for its text.
struct WindowInputState {
  int x = pc::kScreenCentreX, y = pc::kScreenCentreY;  // screen pixel last posted
  uint8_t buttons = 0;
  uint8_t let_go = 0;  // buttons released by the window itself, still down for SDL
  // A press's text is the event right after it. An Alt press waits for that
  // text to tell Alt+key from an AltGr character; a press that the key map
  // answered drops its text.
  KeyAction alt_key;
  bool alt_pending = false;
  bool drop_text = false;
};

// Returns what `e` asks for, the picture sitting at `layout`; `state` moves on.
// Window-system events (SDL_SYSWMEVENT) are left to the caller and ask nothing.
std::vector<WindowInput> TranslateEvent(const SDL_Event& e, const Layout& layout,
                                        WindowInputState* state);

// Returns the pointer's move to window point (wx, wy) that the window makes
// itself (a nudge), as a motion of the real mouse would post it; a key
// press's text still to come stays as it was.
std::vector<WindowInput> TranslateMotion(int wx, int wy, const Layout& layout,
                                         WindowInputState* state);

// Returns what a batch of events leaves undelivered: an Alt press whose text
// did not come with it.
std::vector<WindowInput> FinishEvents(WindowInputState* state);

}  // namespace host
