/*
 * Makes the browser page the PC's host through the EM_JS calls into page.js. Each Poll takes the
 * page's queued events and turns them into SDL events and then, by the window's translation, into
 * mouse, keyboard and host actions. It then looks at what changed in the machine and lets the
 * pacer choose whether to present, retitle or wait. Present redraws the changed rectangles into
 * frame_, converts them to RGBA in rgba_ and sends each one to the canvas. Saved files reach the
 * page through the file observer installed in RunStarting.
 */
#include "web/web_host.h"

#include <emscripten.h>

#include <algorithm>

#include "host/frame/frame.h"
#include "host/frame/layout.h"
#include "pc/files/cp437.h"
#include "pc/machine.h"
#include "web/clip_preview.h"
#include "web/page_events.h"

// The page's side of the host (page.js).
EM_JS(int, web_take_event, (int* fields, char* text, int cap),
      { return Module.talvexTakeEvent(fields, text, cap); });
// EM_ASYNC_JS suspends the whole run until the page's promise settles.
EM_ASYNC_JS(void, web_wait, (int ms), { await Module.talvexWait(ms); });
EM_JS(void, web_show, (const uint8_t* rgba, int x, int y, int w, int h),
      { Module.talvexShow(rgba, x, y, w, h); });
EM_JS(void, web_status, (const char* text), { Module.talvexStatus(UTF8ToString(text)); });
EM_JS(void, web_graphics, (int open), { Module.talvexGraphics(open); });
EM_JS(void, web_text, (const char* text), { Module.talvexText(UTF8ToString(text)); });
// HEAPU8.slice copies the bytes out of wasm memory, so the page keeps them whatever C++ does with
// its buffers afterwards.
EM_JS(void, web_clip,
      (const char* name, const uint8_t* bytes, int size, const uint8_t* preview, int w, int h,
       int replaced),
      {
        Module.talvexClip(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size),
                          HEAPU8.slice(preview, preview + w * h * 4), w, h, replaced);
      });

namespace web {

namespace {

constexpr host::Layout kCanvas{1, 0, 0};  // the canvas is the screen, pixel for pixel

}  // namespace

// emscripten_get_now gives fractional milliseconds, and the cast drops the fraction.
uint64_t WebHost::Now() { return static_cast<uint64_t>(emscripten_get_now()); }

void WebHost::RunStarting(pc::Machine& machine) {
  // The page learns of saves from the PC's file layer, never from the program.
  pc::FileObserver observer;
  // Runs for each file the PC's file layer reports created: it records the save for the notice and
  // then hands the file's bytes to the page.
  observer.created = [this, &machine](const std::string& path, uint64_t bytes, bool replaced) {
    aids_.ClipSaved(path, bytes, replaced, Now());
    HandOver(machine, path, replaced);
  };
  machine.add_file_observer(std::move(observer));
}

bool WebHost::OpenGraphics(pc::Machine& machine) {
  // A second open while open changes nothing.
  if (open_) return true;
  const int x = machine.mouse().x(), y = machine.mouse().y();
  aids_.Start(machine.args().empty() ? std::string() : machine.args()[0], x, y);
  input_ = {};
  input_.x = x;
  input_.y = y;
  watch_.Start(machine);
  shown_.Invalidate();
  // Together with the invalidation above, this makes the next Present send the whole screen.
  shown_once_ = false;
  dirty_ = true;
  pacer_.Start(16, true);
  open_ = true;
  web_graphics(1);
  return true;
}

void WebHost::CloseGraphics(pc::Machine&) {
  if (!open_) return;
  open_ = false;
  web_graphics(0);
}

void WebHost::TextWritten(std::string_view cp437, uint8_t) {
  // Each CP437 byte is converted and appended; the text waits here until ProgramEnding sends it.
  for (unsigned char c : cp437) text_ += pc::ScreenText(c);
}

void WebHost::ProgramEnding(int) {
  if (!text_.empty()) web_text(text_.c_str());
  text_.clear();
  open_ = false;
}

bool WebHost::TakeEvents(pc::Machine& machine) {
  bool any = false;
  int fields[4];
  char text[64];
  // Events are taken until the page returns kind 0, with room for 64 bytes of text.
  while (const int kind = web_take_event(fields, text, sizeof text)) {
    // The page can't move the real pointer where a nudge put the program's:
    // until the real one moves, its buttons act on the nudged pixel.
    if (kind == kMotion) nudged_ = false;
    if (nudged_ && (kind == kButtonDown || kind == kButtonUp)) {
      fields[0] = input_.x;
      fields[1] = input_.y;
    }
    Apply(machine, host::TranslateEvent(ToSdl(kind, fields, text), kCanvas, &input_));
    any = true;
  }
  // FinishEvents runs after each batch, even one with no events.
  Apply(machine, host::FinishEvents(&input_));
  return any;
}

void WebHost::Apply(pc::Machine& machine, const std::vector<host::WindowInput>& inputs) {
  for (const host::WindowInput& in : inputs) {
    switch (in.kind) {
      case host::WindowInput::kMouse:
        aids_.SawMouse(in.x, in.y, in.buttons);
        machine.mouse().Post(in.x, in.y, in.buttons);
        break;
      case host::WindowInput::kKey:
        machine.keyboard().Push(in.value);
        break;
      case host::WindowInput::kExtendedKey:
        machine.keyboard().PushExtended(in.value);
        break;
      case host::WindowInput::kText:
        machine.keyboard().PushText(in.text);
        break;
      case host::WindowInput::kBreak:
        machine.keyboard().Break();
        break;
      case host::WindowInput::kEnd:
        machine.AskToEnd();
        break;
      case host::WindowInput::kNudge:
        Nudge(machine, in.x, in.y);
        break;
      case host::WindowInput::kMagnify:
        aids_.TurnMagnifier(in.x);
        dirty_ = true;
        break;
      case host::WindowInput::kFullscreen:
        break;  // the browser's own full screen (F11) serves
      case host::WindowInput::kRepaint:
      case host::WindowInput::kResend:
        // The frame is redrawn in full at the next Present.
        shown_.Invalidate();
        dirty_ = true;
        break;
    }
  }
}

void WebHost::Nudge(pc::Machine& machine, int dx, int dy) {
  int x, y;
  // The aids work out the pointer's new position, which then goes through the same motion
  // translation as a real move. nudged_ is set afterwards, so later button events use input_'s
  // position.
  aids_.Nudge(dx, dy, &x, &y);
  Apply(machine, host::TranslateMotion(x, y, kCanvas, &input_));
  nudged_ = true;
}

void WebHost::Present(pc::Machine& machine) {
  const host::Target t{frame_.data(), pc::kScreenWidth, pc::kScreenHeight, pc::kScreenWidth};
  const pc::MouseDriver& mouse = machine.mouse();
  const host::ArrowState arrow{mouse.pointer_visible(), mouse.x(), mouse.y()};
  std::vector<host::SurfaceRect> rects;
  // The aid is taken off before the frame is updated and drawn again after it, so it sits over the
  // new frame. Both areas are added to the ones sent.
  const host::AidRect taken_back = aids_.TakeBack(shown_, t);
  for (const host::SurfaceRect& r : shown_.Update(machine.vga(), arrow, kCanvas, t))
    rects.push_back(r);
  const host::AidRect drawn = aids_.Draw(machine.vga(), mouse.x(), mouse.y(), kCanvas, t);
  for (const host::AidRect& r : {taken_back, drawn})
    if (!r.empty()) rects.push_back({r.x, r.y, r.w, r.h});
  // The first Present after opening sends the whole screen, whatever changed.
  if (!shown_once_) rects = {{0, 0, pc::kScreenWidth, pc::kScreenHeight}};
  shown_once_ = true;
  dirty_ = false;
  for (host::SurfaceRect r : rects) {
    // Rectangles are clipped to the screen, and empty ones are skipped.
    r.w = std::min(r.w, pc::kScreenWidth - r.x);
    r.h = std::min(r.h, pc::kScreenHeight - r.y);
    if (r.w <= 0 || r.h <= 0) continue;
    for (int y = r.y; y < r.y + r.h; ++y) {
      const uint32_t* from = &frame_[static_cast<size_t>(y) * pc::kScreenWidth + r.x];
      uint8_t* to = &rgba_[(static_cast<size_t>(y) * pc::kScreenWidth + r.x) * 4];
      for (int x = 0; x < r.w; ++x, to += 4) {
        // XRGB becomes R, G, B, 255.
        to[0] = static_cast<uint8_t>(from[x] >> 16);
        to[1] = static_cast<uint8_t>(from[x] >> 8);
        to[2] = static_cast<uint8_t>(from[x]);
        to[3] = 255;
      }
    }
    web_show(rgba_.data(), r.x, r.y, r.w, r.h);
  }
}

void WebHost::UpdateStatus(pc::Machine& machine) {
  // The status line is only sent when Retitle reports that it is due.
  if (aids_.Retitle(machine.mouse().x(), machine.mouse().y(), Now()))
    web_status(aids_.title().c_str());
}

void WebHost::HandOver(pc::Machine& machine, const std::string& path, bool replaced) {
  const std::vector<uint8_t>* bytes = files_.Find(path);
  // A path the memory drive doesn't hold hands nothing over.
  if (!bytes) return;
  const ClipPreview preview = PreviewOf(*bytes, host::ColourTable(machine.vga()));
  const size_t slash = path.find_last_of('/');
  // "/CLIP.PCX" gives "CLIP.PCX".
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  web_clip(name.c_str(), bytes->data(), static_cast<int>(bytes->size()), preview.rgba.data(),
           preview.width, preview.height, replaced ? 1 : 0);
}

void WebHost::Poll(pc::Machine& machine, bool may_wait) {
  // Nothing is taken or shown until graphics opens.
  if (!open_) return;
  bool fresh = TakeEvents(machine);
  const host::MachineChanges c = watch_.Look(machine);
  if (c.pointer_moved) aids_.PointerMoved();
  if (c.screen) dirty_ = true;
  // Events taken, or any change in the machine, count as fresh for the pacer.
  fresh |= c.any();
  pacer_.Polled(fresh);
  // The picture coming on is shown at once: that is the moment the user waits for.
  if (!shown_once_ || c.came_on) {
    Present(machine);
    pacer_.Presented();
  }
  // Until the pacer is quiet, Poll returns without presenting, retitling or waiting.
  if (!pacer_.quiet()) return;
  const int notice_ends = aids_.SavedNoticeEndsIn(Now());
  if (notice_ends == 0) aids_.PointerMoved();
  const host::WindowPacer::Step step =
      pacer_.Next({dirty_, aids_.title_due(), host::InputWaits(machine), may_wait, notice_ends});
  if (step.present) Present(machine);
  if (step.title) UpdateStatus(machine);
  if (step.wait) {
    web_wait(step.wait_ms);
    // Events that arrive during the wait are applied at once, and the pacer is told it woke.
    if (TakeEvents(machine)) pacer_.Woke();
  }
}

}  // namespace web
