#include "host/window/sdl_window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <vector>

#include "host/window/window_wake.h"
#include "pc/machine.h"
#include "pc/registers.h"
#include "support/scripted_host.h"

namespace {

using testing_support::RunOnBareMachine;
using testing_support::ScriptedHost;
using Clock = std::chrono::steady_clock;

// An SDL event pushed every `ms` from another thread while it lives: a wait
// for events that should not happen, or should have ended, makes the test
// fail in time instead of hanging it.
class Rescue {
 public:
  explicit Rescue(Uint32 ms) : id_(SDL_AddTimer(ms, Push, nullptr)) {}
  ~Rescue() { SDL_RemoveTimer(id_); }
  Rescue(const Rescue&) = delete;
  Rescue& operator=(const Rescue&) = delete;

 private:
  static Uint32 Push(Uint32 interval, void*) {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
    return interval;
  }
  SDL_TimerID id_;
};

// The window under SDL's offscreen driver, so the test needs no display.
class SdlWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

  // Polls `w` until `done` holds; returns false after a generous timeout.
  static bool PollUntil(host::SdlWindow& w, const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      // The program reads the mouse between polls; a button change waits for that.
      ReadMouse(w);
    }
    return true;
  }

  // Polls `w`, then reads the mouse as the program does (int 33h function 3).
  static pc::Registers ReadMouse(host::SdlWindow& w) {
    w.Poll(pc::Pc());
    pc::Registers r;
    r.ax = 3;
    pc::Pc().mouse().Int33(r);
    return r;
  }

  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void PushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
  }
  static void PushButton(uint8_t button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  static void PushKey(SDL_Keycode key, uint16_t mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = mod;
    Push(e);
  }
  static void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    Push(e);
  }

  ScriptedHost host_;
  void SetUp() override { host_.set_grace_polls(1 << 30); }
};

TEST_F(SdlWindowTest, MouseAndKeysReachThePc) {
  int code = RunOnBareMachine(
      host_,
      [&] {
        pc::Machine& m = pc::Pc();
        host::SdlWindow w;
        std::string error;
        ASSERT_TRUE(w.Open(m, &error)) << error;
        ASSERT_NE(w.sdl_window(), nullptr);
        EXPECT_EQ(w.title().rfind("Talvex - pic.pcx", 0), 0u) << w.title();
        const int s = w.layout().scale;

        PushMotion(100 * s, 50 * s);
        ASSERT_TRUE(PollUntil(w, [&] { return m.mouse().x() == 100 && m.mouse().y() == 50; }));

        PushButton(SDL_BUTTON_LEFT, true, 10 * s, 20 * s);
        PushButton(SDL_BUTTON_RIGHT, true, 10 * s, 20 * s);
        ASSERT_TRUE(PollUntil(w, [&] { return m.mouse().buttons() == 3; }));
        EXPECT_EQ(m.mouse().x(), 10);
        EXPECT_EQ(m.mouse().y(), 20);
        PushButton(SDL_BUTTON_LEFT, false, 10 * s, 20 * s);
        ASSERT_TRUE(PollUntil(w, [&] { return m.mouse().buttons() == 2; }));

        // Positions outside the picture are clamped to the screen.
        PushMotion(5000, 5000);
        ASSERT_TRUE(PollUntil(w, [&] { return m.mouse().x() == 639 && m.mouse().y() == 479; }));

        // Losing the focus, or the window being hidden or minimised, lets go of
        // every button.
        for (auto event :
             {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}) {
          PushButton(SDL_BUTTON_LEFT, true, 10 * s, 20 * s);
          ASSERT_TRUE(PollUntil(w, [&] { return m.mouse().buttons() != 0; }));
          SDL_Event e{};
          e.type = SDL_WINDOWEVENT;
          e.window.event = static_cast<uint8_t>(event);
          Push(e);
          ASSERT_TRUE(PollUntil(w, [&] { return m.mouse().buttons() == 0; })) << event;
        }

        PushKey(SDLK_ESCAPE);
        PushKey(SDLK_a);                    // its character comes as text
        PushText("a\xC3\xA9\xE2\x82\xAC");  // "aé€": the euro sign has no code page 437 byte
        PushKey(SDLK_LEFT);
        PushKey(SDLK_RETURN);
        ASSERT_TRUE(PollUntil(w, [&] { return m.keyboard().size() >= 6; }));
        const uint8_t expected[] = {27, 'a', 0x82, 0, 75, 13};
        for (uint8_t b : expected) EXPECT_EQ(m.keyboard().ReadKey(), b);
        EXPECT_TRUE(m.keyboard().empty());
        w.Close();
        EXPECT_FALSE(w.is_open());
      },
      {"pic.pcx"});
  EXPECT_EQ(code, 0);
}

// Key presses as SDL sends them, each followed by the text it types (if
// any): the keyboard buffer gets what a PC BIOS would.
TEST_F(SdlWindowTest, ModifiedKeysReachThePcAsTheBiosBuffersThem) {
  RunOnBareMachine(host_, [&] {
    pc::Machine& m = pc::Pc();
    host::SdlWindow w;
    std::string error;
    ASSERT_TRUE(w.Open(m, &error)) << error;
    PushKey(SDLK_b, KMOD_LALT);
    PushText("b");  // Alt+B: 0, 48, not "b"
    PushKey(SDLK_q, KMOD_RALT);
    PushText("@");               // AltGr+Q on a layout that types "@" with it
    PushKey(SDLK_x, KMOD_LALT);  // Alt+X with no text after it: 0, 45
    PushKey(SDLK_a, KMOD_LCTRL);
    PushKey(SDLK_TAB, KMOD_LSHIFT);
    PushKey(SDLK_1, KMOD_LCTRL);
    PushText("1");  // Ctrl+1 gives nothing, whatever text comes with it
    PushKey(SDLK_RETURN, KMOD_LCTRL);
    PushKey(SDLK_c, KMOD_LSHIFT);
    PushText("C");
    PushKey(SDLK_m, KMOD_LALT);  // the last press's Alt key, with nothing after it
    const uint8_t expected[] = {0, 48, '@', 0, 45, 1, 0, 15, 10, 'C', 0, 50};
    ASSERT_TRUE(PollUntil(w, [&] { return m.keyboard().size() >= sizeof expected; }));
    std::vector<int> got;
    while (!m.keyboard().empty()) got.push_back(m.keyboard().ReadKey());
    EXPECT_EQ(got, std::vector<int>(std::begin(expected), std::end(expected)));
    w.Close();
  });
}

TEST_F(SdlWindowTest, TitleShowsPositionAndDragSize) {
  RunOnBareMachine(
      host_,
      [&] {
        pc::Machine& m = pc::Pc();
        host::SdlWindow w;
        std::string error;
        ASSERT_TRUE(w.Open(m, &error)) << error;
        const int s = w.layout().scale;
        PushButton(SDL_BUTTON_LEFT, true, 10 * s, 20 * s);
        PushMotion(100 * s, 50 * s);
        EXPECT_TRUE(PollUntil(w, [&] { return w.title() == "Talvex - PIC - 100,50 - 91 x 31"; }))
            << w.title();
        // Backwards from the press point the size still counts both corners.
        PushMotion(0, 0);
        EXPECT_TRUE(PollUntil(w, [&] { return w.title() == "Talvex - PIC - 0,0 - 11 x 21"; }))
            << w.title();
        PushButton(SDL_BUTTON_LEFT, false, 0, 0);
        EXPECT_TRUE(PollUntil(w, [&] { return w.title() == "Talvex - PIC - 0,0"; })) << w.title();
        // The program starts a drag only on the left button alone: a right
        // press, then a left one, is no drag, and the title shows no size.
        PushButton(SDL_BUTTON_RIGHT, true, 10 * s, 20 * s);
        PushButton(SDL_BUTTON_LEFT, true, 10 * s, 20 * s);
        PushMotion(100 * s, 50 * s);
        EXPECT_TRUE(PollUntil(w, [&] {
          return m.mouse().buttons() == 3 && w.title() == "Talvex - PIC - 100,50";
        })) << w.title();
        // Letting go of the right button leaves the left alone, still no drag.
        PushButton(SDL_BUTTON_RIGHT, false, 100 * s, 50 * s);
        EXPECT_TRUE(PollUntil(w, [&] { return m.mouse().buttons() == 1; }));
        EXPECT_EQ(w.title(), "Talvex - PIC - 100,50");
      },
      {"PIC"});
}

TEST_F(SdlWindowTest, PointerIsDrawnInTheWindowNotInVideoMemory) {
  RunOnBareMachine(host_, [&] {
    pc::Machine& m = pc::Pc();
    m.vga().SetMode(0x12);
    m.mouse().Post(100, 50, 0);
    pc::Registers show;
    show.ax = 0;
    m.mouse().Int33(show);
    show = {};
    show.ax = 1;
    m.mouse().Int33(show);
    ASSERT_TRUE(m.mouse().pointer_visible());
    host::SdlWindow w;
    std::string error;
    ASSERT_TRUE(w.Open(m, &error)) << error;
    const int s = w.layout().scale;
    auto surface_pixel = [&](int x, int y) {
      SDL_Surface* surface = SDL_GetWindowSurface(w.sdl_window());
      uint32_t px = 0;
      SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGB888);
      SDL_Rect src{x * s, y * s, 1, 1};
      SDL_BlitSurface(surface, &src, one, nullptr);
      px = *static_cast<uint32_t*>(one->pixels) & 0xFFFFFF;
      SDL_FreeSurface(one);
      return px;
    };
    m.mouse().Post(100, 50, 0);
    EXPECT_TRUE(PollUntil(w, [&] { return surface_pixel(101, 52) == 0xFFFFFF; }));
    for (int p = 0; p < 4; ++p)
      for (int i = 0; i < 38400; ++i) ASSERT_EQ(m.vga().plane(p)[i], 0) << p << ":" << i;
    // Moving the pointer away repaints the picture beneath it.
    m.mouse().Post(300, 300, 0);
    EXPECT_TRUE(PollUntil(w, [&] { return surface_pixel(101, 52) == 0; }));
    EXPECT_EQ(surface_pixel(301, 302), 0xFFFFFFu);
  });
}

// The window tells the pacer what waits for the program: with a key,
// Ctrl-Break or a mouse event waiting, or a device doing its own waiting, the
// window never sleeps (window_pacer_test.cpp holds the pacer's rules).
TEST_F(SdlWindowTest, NeverSleepsWhileInputWaitsOrADeviceWaits) {
  struct Case {
    const char* name;
    std::function<void(pc::Machine&)> give;
    bool may_wait = true;
  } cases[] = {
      {"key", [](pc::Machine& m) { m.keyboard().Push(27); }},
      {"Ctrl-Break", [](pc::Machine& m) { m.keyboard().Break(); }},
      {"mouse event", [](pc::Machine& m) { m.mouse().Post(5, 5, 1); }},
      {"device waits", [](pc::Machine&) {}, false},
  };
  for (const Case& c : cases) {
    RunOnBareMachine(host_, [&] {
      pc::Machine& m = pc::Pc();
      host::SdlWindow w;
      std::string error;
      ASSERT_TRUE(w.Open(m, &error)) << error;
      c.give(m);
      const Rescue rescue(500);  // ends a sleep that should not have begun
      for (int i = 0; i < 100; ++i) w.Poll(m, c.may_wait);  // never taking what waits
      EXPECT_EQ(w.pacer().sleeps(), 0) << c.name << ": the window slept";
      w.Close();
    });
  }
  // Nothing waiting, the same polls sleep: the check above can fail.
  RunOnBareMachine(host_, [&] {
    pc::Machine& m = pc::Pc();
    host::SdlWindow w;
    std::string error;
    ASSERT_TRUE(w.Open(m, &error)) << error;
    const Rescue rescue(20);
    for (int i = 0; i < 100 && w.pacer().sleeps() == 0; ++i) w.Poll(m);
    EXPECT_GT(w.pacer().sleeps(), 0);
    w.Close();
  });
}

// Ctrl+C's handler calls WakeWindow: a window asleep with nothing to do wakes.
TEST_F(SdlWindowTest, WakeWindowEndsItsSleep) {
  RunOnBareMachine(host_, [&] {
    pc::Machine& m = pc::Pc();
    host::SdlWindow w;
    std::string error;
    ASSERT_TRUE(w.Open(m, &error)) << error;
    static std::atomic<Clock::rep> woken_at{0};
    woken_at = 0;
    SDL_TimerID wake = SDL_AddTimer(
        100,
        [](Uint32, void*) -> Uint32 {
          // The time first: the window may wake and look before this thread
          // runs on, and must not find it unset and go back to sleep.
          woken_at = Clock::now().time_since_epoch().count();
          host::WakeWindow();
          return 0;
        },
        nullptr);
    const Rescue rescue(5000);
    const auto until = Clock::now() + std::chrono::seconds(20);
    while (woken_at == 0 && Clock::now() < until) w.Poll(m);
    const auto slept_on = Clock::now() - Clock::time_point(Clock::duration(woken_at.load()));
    EXPECT_NE(woken_at, 0);
    EXPECT_LT(slept_on, std::chrono::seconds(2));
    SDL_RemoveTimer(wake);
    w.Close();
  });
}

TEST_F(SdlWindowTest, ClosingTheWindowEndsTheProgramInTextMode) {
  bool after_halt = false;
  int code = RunOnBareMachine(host_, [&] {
    pc::Machine& m = pc::Pc();
    m.vga().SetMode(0x12);
    host::SdlWindow w;
    std::string error;
    ASSERT_TRUE(w.Open(m, &error)) << error;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    PollUntil(w, [] { return false; });
    after_halt = true;
  });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(after_halt);
  EXPECT_TRUE(host_.ended());
  EXPECT_EQ(host_.end().mode, 3);
}

}  // namespace
