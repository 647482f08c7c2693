#include "host/window/window_input.h"

#include "host/aids/nudge.h"

namespace host {

namespace {

using Inputs = std::vector<WindowInput>;

uint8_t ButtonBit(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      return 0;
  }
}

WindowInput Of(WindowInput::Kind kind, uint8_t value = 0) {
  WindowInput in;
  in.kind = kind;
  in.value = value;
  return in;
}

// Adds the mouse at window point (wx, wy) with `buttons` held.
void AddMouse(int wx, int wy, uint8_t buttons, const Layout& layout, WindowInputState* s,
              Inputs* out) {
  WindowToScreen(layout, wx, wy, &s->x, &s->y);
  s->buttons = buttons;
  WindowInput in = Of(WindowInput::kMouse);
  in.x = s->x;
  in.y = s->y;
  in.buttons = buttons;
  out->push_back(in);
}

void AddButton(const SDL_MouseButtonEvent& b, bool down, const Layout& layout, WindowInputState* s,
               Inputs* out) {
  const uint8_t bit = ButtonBit(b.button);
  if (!down && (s->let_go & bit) && !(s->buttons & bit)) {
    // SDL still held this button when the window let go of it, so it took
    // the next press for nothing new: this release ends a click.
    AddMouse(b.x, b.y, static_cast<uint8_t>(s->buttons | bit), layout, s, out);
  }
  s->let_go &= static_cast<uint8_t>(~bit);
  const uint8_t held =
      down ? static_cast<uint8_t>(s->buttons | bit) : static_cast<uint8_t>(s->buttons & ~bit);
  AddMouse(b.x, b.y, held, layout, s, out);
}

void AddLetGo(WindowInputState* s, Inputs* out) {
  if (s->buttons == 0) return;
  s->let_go |= s->buttons;
  s->buttons = 0;
  WindowInput in = Of(WindowInput::kMouse);
  in.x = s->x;
  in.y = s->y;
  out->push_back(in);
}

void AddText(const char* utf8, WindowInputState* s, Inputs* out) {
  const bool drop = s->drop_text;
  s->drop_text = false;
  WindowInput text = Of(WindowInput::kText);
  text.text = utf8;
  if (s->alt_pending) {
    s->alt_pending = false;
    if (!IsAltKeyText(s->alt_key, utf8)) {
      out->push_back(text);  // an AltGr character
    } else if (s->alt_key.value) {
      out->push_back(Of(WindowInput::kExtendedKey, s->alt_key.value));
    }
    return;
  }
  if (!drop) out->push_back(text);
}

void AddKey(const SDL_KeyboardEvent& k, WindowInputState* s, Inputs* out) {
  // The window's own keys come before the key map: the program never gets
  // them, and loses nothing (its selection loop drops every key but Esc, its
  // dialog acts on no scan code but Left, Right and Del).
  if (auto step = NudgeFor(k.keysym.sym, k.keysym.mod)) {
    WindowInput in = Of(WindowInput::kNudge);
    in.x = step->dx;
    in.y = step->dy;
    out->push_back(in);
    s->drop_text = true;
    return;
  }
  const KeyAction a = MapKey(k.keysym.sym, k.keysym.mod, k.keysym.scancode);
  switch (a.kind) {
    case KeyAction::kByte:
      out->push_back(Of(WindowInput::kKey, a.value));
      break;
    case KeyAction::kExtended:
      out->push_back(Of(WindowInput::kExtendedKey, a.value));
      break;
    case KeyAction::kAlt:
      // Decided by the text that follows, or by its absence (FinishEvents).
      s->alt_key = a;
      s->alt_pending = true;
      break;
    case KeyAction::kBreak:
      out->push_back(Of(WindowInput::kBreak));
      break;
    case KeyAction::kToggleFullscreen:
      if (!k.repeat) out->push_back(Of(WindowInput::kFullscreen));
      break;
    case KeyAction::kSilent:
    case KeyAction::kNone:
      break;
  }
  s->drop_text = a.kind != KeyAction::kNone;
}

void AddWindowEvent(const SDL_WindowEvent& w, WindowInputState* s, Inputs* out) {
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
      out->push_back(Of(WindowInput::kEnd));
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      // The button's release goes elsewhere, if anywhere: let go of all.
      AddLetGo(s, out);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
      out->push_back(Of(WindowInput::kRepaint));
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      out->push_back(Of(WindowInput::kResend));
      break;
    default:
      break;
  }
}

}  // namespace

Inputs TranslateEvent(const SDL_Event& e, const Layout& layout, WindowInputState* s) {
  Inputs out;
  // WakeWindow's event only ends a wait; it must not split a key from its text.
  if (e.type == SDL_SYSWMEVENT || e.type == SDL_USEREVENT) return out;
  // SDL sends the text of a key press as the event right after the press.
  if (e.type == SDL_TEXTINPUT) {
    AddText(e.text.text, s, &out);
    return out;
  }
  out = FinishEvents(s);
  s->drop_text = false;
  switch (e.type) {
    case SDL_QUIT:
      out.push_back(Of(WindowInput::kEnd));
      break;
    case SDL_WINDOWEVENT:
      AddWindowEvent(e.window, s, &out);
      break;
    case SDL_MOUSEMOTION:
      AddMouse(e.motion.x, e.motion.y, s->buttons, layout, s, &out);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      AddButton(e.button, e.type == SDL_MOUSEBUTTONDOWN, layout, s, &out);
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.y != 0) {
        const bool flipped = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED;
        WindowInput in = Of(WindowInput::kMagnify);
        in.x = (e.wheel.y > 0) != flipped ? 1 : -1;
        out.push_back(in);
      }
      break;
    case SDL_KEYDOWN:
      AddKey(e.key, s, &out);
      break;
    default:
      break;
  }
  return out;
}

Inputs TranslateMotion(int wx, int wy, const Layout& layout, WindowInputState* s) {
  Inputs out;
  AddMouse(wx, wy, s->buttons, layout, s, &out);
  return out;
}

Inputs FinishEvents(WindowInputState* s) {
  Inputs out;
  if (!s->alt_pending) return out;
  s->alt_pending = false;
  if (s->alt_key.value) out.push_back(Of(WindowInput::kExtendedKey, s->alt_key.value));
  return out;
}

}  // namespace host
