/*
 * Builds SDL events by hand, feeds them through TranslateEvent and then FinishEvents as one batch,
 * and compares the whole list of WindowInputs with the defaulted ==. The first group of helpers
 * makes SDL events, and the second makes the inputs each case expects. Each table case starts from
 * a fresh WindowInputState, so no case sees another's held buttons or pending Alt. The nudge test
 * keeps one state across calls to check what carries from one call to the next.
 */
#include "host/window/window_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using host::WindowInput;
using In = WindowInput;

SDL_Event Motion(int x, int y) {
  // Zeroed first, so every field the helper leaves unset compares and maps as 0.
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event Button(uint8_t button, bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode key, uint16_t mod = 0, uint8_t repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  // The scan code is taken from the key code, so MapKey gets the pair a real press of that key
  // would carry.
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

SDL_Event Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // SDL_strlcpy cuts the text to the event's fixed buffer and always ends it with a terminator.
  SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
  return e;
}

SDL_Event Window(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<uint8_t>(id);
  return e;
}

SDL_Event Wheel(int y, bool flipped) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}

SDL_Event OfType(uint32_t type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

In Mouse(int x, int y, uint8_t buttons) {
  // kind stays at its default, kMouse, which is what the translation posts for motion and buttons.
  In in;
  in.x = x;
  in.y = y;
  in.buttons = buttons;
  return in;
}

In Of(In::Kind kind, uint8_t value = 0) {
  In in;
  in.kind = kind;
  in.value = value;
  return in;
}

In TextIn(const char* utf8) {
  In in = Of(In::kText);
  in.text = utf8;
  return in;
}

In Step(In::Kind kind, int x, int y) {
  In in = Of(kind);
  in.x = x;
  in.y = y;
  return in;
}

// A run of events and all that they ask for, batch end included.
struct Case {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<In> inputs;
};

// Returns what `events` ask for, one batch, in a window at scale 2 with the
// picture 10 pixels from its left edge.
std::vector<In> Translate(const std::vector<SDL_Event>& events) {
  // With scale 2 and the picture 10 pixels in, window point (210, 100) maps to screen ((210 - 10)
  // / 2, 100 / 2) = (100, 50).
  const host::Layout layout{2, 10, 0};
  host::WindowInputState state;
  std::vector<In> out;
  for (const SDL_Event& e : events)
    for (In& in : host::TranslateEvent(e, layout, &state)) out.push_back(in);
  // Without this flush, an Alt press whose text never came would vanish from the expected lists.
  for (In& in : host::FinishEvents(&state)) out.push_back(in);
  return out;
}

TEST(TranslateEvent, MouseBecomesScreenPixelsAndButtons) {
  const Case cases[] = {
      {"motion", {Motion(210, 100)}, {Mouse(100, 50, 0)}},
      {"outside the picture is clamped", {Motion(5000, -3)}, {Mouse(639, 0, 0)}},
      {"press and release",
       {Button(SDL_BUTTON_LEFT, true, 30, 40), Button(SDL_BUTTON_LEFT, false, 32, 40)},
       {Mouse(10, 20, 1), Mouse(11, 20, 0)}},
      {"buttons add up",
       {Button(SDL_BUTTON_RIGHT, true, 10, 0), Button(SDL_BUTTON_MIDDLE, true, 10, 0),
        Motion(12, 2)},
       {Mouse(0, 0, 2), Mouse(0, 0, 6), Mouse(1, 1, 6)}},
      {"other buttons are none", {Button(SDL_BUTTON_X1, true, 10, 0)}, {Mouse(0, 0, 0)}},
  };
  // The case name goes into the failure message, since every case shares one EXPECT line.
  for (const Case& c : cases) EXPECT_EQ(Translate(c.events), c.inputs) << c.name;
}

// The button's release goes elsewhere, if anywhere: the window lets go of
// every button; the release SDL sends later still ends a click.
TEST(TranslateEvent, LosingTheWindowLetsGoOfTheButtons) {
  for (auto id : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}) {
    // The press at (30, 40) posts (10, 20) with bit 1; the window event then posts the same point
    // with no buttons.
    EXPECT_EQ(Translate({Button(SDL_BUTTON_LEFT, true, 30, 40), Window(id)}),
              (std::vector<In>{Mouse(10, 20, 1), Mouse(10, 20, 0)}))
        << id;
  }
  EXPECT_EQ(Translate({Window(SDL_WINDOWEVENT_FOCUS_LOST)}), std::vector<In>{})
      << "nothing held, nothing to let go of";
  // After HIDDEN, let_go holds the left bit while buttons is 0. The release at (50, 40) therefore
  // first posts a press at (20, 20) and then the release.
  EXPECT_EQ(
      Translate({Button(SDL_BUTTON_LEFT, true, 30, 40), Window(SDL_WINDOWEVENT_HIDDEN),
                 Button(SDL_BUTTON_LEFT, false, 50, 40)}),
      (std::vector<In>{Mouse(10, 20, 1), Mouse(10, 20, 0), Mouse(20, 20, 1), Mouse(20, 20, 0)}))
      << "the release after the window let go is a click of its own";
  // The new press clears the left bit from let_go, so its release posts only itself, and the click
  // counts once.
  EXPECT_EQ(
      Translate({Button(SDL_BUTTON_LEFT, true, 30, 40), Window(SDL_WINDOWEVENT_HIDDEN),
                 Button(SDL_BUTTON_LEFT, true, 50, 40), Button(SDL_BUTTON_LEFT, false, 50, 40)}),
      (std::vector<In>{Mouse(10, 20, 1), Mouse(10, 20, 0), Mouse(20, 20, 1), Mouse(20, 20, 0)}))
      << "a new press after it counts once";
}

// Each press is followed by the text it types, as SDL sends them.
TEST(TranslateEvent, KeysAndTheirText) {
  // The expected bytes and scan codes are whatever MapKey answers for these keys. Every case puts
  // the text right after its press, as SDL does.
  const Case cases[] = {
      {"a byte drops its text", {Key(SDLK_RETURN), Text("\r")}, {Of(In::kKey, 13)}},
      {"a text key", {Key(SDLK_a), Text("a")}, {TextIn("a")}},
      {"an extended key", {Key(SDLK_LEFT)}, {Of(In::kExtendedKey, 75)}},
      {"a silent key drops its text", {Key(SDLK_1, KMOD_LCTRL), Text("1")}, {}},
      {"Alt+key", {Key(SDLK_b, KMOD_LALT), Text("b")}, {Of(In::kExtendedKey, 48)}},
      {"AltGr", {Key(SDLK_q, KMOD_RALT), Text("@")}, {TextIn("@")}},
      {"Alt+key without text, at the batch's end",
       {Key(SDLK_x, KMOD_LALT)},
       {Of(In::kExtendedKey, 45)}},
      {"Alt+key without text, before the next event",
       {Key(SDLK_x, KMOD_LALT), Key(SDLK_ESCAPE)},
       {Of(In::kExtendedKey, 45), Of(In::kKey, 27)}},
      {"a wake-up does not split a key from its text",
       {Key(SDLK_b, KMOD_LALT), OfType(SDL_USEREVENT), Text("b")},
       {Of(In::kExtendedKey, 48)}},
      {"Ctrl+Pause", {Key(SDLK_PAUSE, KMOD_LCTRL)}, {Of(In::kBreak)}},
      {"Alt+Enter", {Key(SDLK_RETURN, KMOD_LALT)}, {Of(In::kFullscreen)}},
      {"Alt+Enter held down toggles once", {Key(SDLK_RETURN, KMOD_LALT, 1)}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Translate(c.events), c.inputs) << c.name;
}

// The window's own move of the pointer (a nudge) between a key press and its
// text leaves the text dropped, and the buttons held.
TEST(TranslateEvent, ANudgeMovesThePointerWithTheButtonsHeld) {
  const host::Layout layout{2, 10, 0};
  host::WindowInputState state;
  // The left button stays held (buttons 1) for the rest of the test.
  host::TranslateEvent(Button(SDL_BUTTON_LEFT, true, 30, 40), layout, &state);
  // The nudge sets drop_text, so the press's text still to come must be dropped.
  EXPECT_EQ(host::TranslateEvent(Key(SDLK_RIGHT, KMOD_LCTRL), layout, &state),
            std::vector<In>{Step(In::kNudge, 1, 0)});
  // Integer division gives ((33 - 10) / 2, 41 / 2) = (11, 20). The held left button is kept
  // because TranslateMotion reuses s->buttons.
  EXPECT_EQ(host::TranslateMotion(33, 41, layout, &state), std::vector<In>{Mouse(11, 20, 1)});
  // TranslateMotion did not run FinishEvents or reset drop_text, so the text is still dropped.
  EXPECT_EQ(host::TranslateEvent(Text("x"), layout, &state), std::vector<In>{});
}

TEST(TranslateEvent, WindowAndAidEvents) {
  const Case cases[] = {
      {"closed", {Window(SDL_WINDOWEVENT_CLOSE)}, {Of(In::kEnd)}},
      {"quit", {OfType(SDL_QUIT)}, {Of(In::kEnd)}},
      {"resized", {Window(SDL_WINDOWEVENT_SIZE_CHANGED)}, {Of(In::kRepaint)}},
      {"restored", {Window(SDL_WINDOWEVENT_RESTORED)}, {Of(In::kRepaint)}},
      {"exposed", {Window(SDL_WINDOWEVENT_EXPOSED)}, {Of(In::kResend)}},
      {"nudge keys drop their text",
       {Key(SDLK_LEFT, KMOD_LCTRL), Text("x")},
       {Step(In::kNudge, -1, 0)}},
      {"big nudge", {Key(SDLK_DOWN, KMOD_LCTRL | KMOD_LSHIFT)}, {Step(In::kNudge, 0, 8)}},
      {"wheel up", {Wheel(1, false)}, {Step(In::kMagnify, 1, 0)}},
      {"wheel down", {Wheel(-2, false)}, {Step(In::kMagnify, -1, 0)}},
      {"flipped wheel", {Wheel(1, true)}, {Step(In::kMagnify, -1, 0)}},
      {"sideways wheel", {Wheel(0, false)}, {}},
      {"window system", {OfType(SDL_SYSWMEVENT)}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Translate(c.events), c.inputs) << c.name;
}

}  // namespace
