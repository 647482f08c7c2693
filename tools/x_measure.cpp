// Starts a program showing a picture and measures it without disturbing it:
// it only waits for X events (DAMAGE reports of the window's drawing) and
// reads the program's CPU time and context switches from /proc.
//
//   x_measure [--drag] NAME X Y IDLE_SECONDS -- command args...
//
// NAME is part of the window's title; (X, Y) a window pixel that the picture
// turns from black. Prints "key value" lines on standard output:
//   start_ms        fork to the probe pixel's first non-black colour
//   idle_cpu_pct    CPU over IDLE_SECONDS while idle, percent of one core
//   idle_wakeups    context switches a second while idle
// and with --drag (Talvex: its window magnifier, a drag, its rubber band and
// the dialog, Ctrl+C):
//   magnifier_cpu_pct, magnifier_wakeups   idle with the window magnifier on
//   drag_us         CPU per pointer motion over 2000 motions 1 ms apart
//   band_ms         median time from a motion to the band's new edge on screen
//   dialog_cpu_pct, dialog_wakeups   the same as idle, with the dialog open
//   peak_kb         peak resident memory (at the end, dialog open)
//   ctrlc_ms, ctrlc_code   SIGINT while idle to the end of the process
// Without --drag: peak_kb, then the program is ended with SIGTERM.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "x_window_search.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDragMotions = 2000;
constexpr int kBandSteps = 31;

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

double MsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// CPU time of all the process's threads in nanoseconds, and their context
// switches (each one a wake-up or a preemption).
struct Usage {
  double cpu_ns = 0;
  double switches = 0;
};

Usage ReadUsage(pid_t pid) {
  Usage u;
  std::string dir = "/proc/" + std::to_string(pid) + "/task";
  DIR* d = opendir(dir.c_str());
  if (!d) return u;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    std::ifstream sched(dir + "/" + e->d_name + "/schedstat");
    double ns = 0;
    if (sched >> ns) u.cpu_ns += ns;
    std::ifstream status(dir + "/" + e->d_name + "/status");
    std::string line;
    while (std::getline(status, line))
      if (line.find("ctxt_switches:") != std::string::npos)
        u.switches += std::atof(line.c_str() + line.find(':') + 1);
  }
  closedir(d);
  return u;
}

long PeakKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Reports idle CPU and wake-ups of `pid` over `seconds`, under `prefix`.
void MeasureIdle(pid_t pid, double seconds, const char* prefix) {
  Usage a = ReadUsage(pid);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  Usage b = ReadUsage(pid);
  std::printf("%s_cpu_pct %.4f\n", prefix, (b.cpu_ns - a.cpu_ns) / 1e9 / seconds * 100);
  std::printf("%s_wakeups %.2f\n", prefix, (b.switches - a.switches) / seconds);
}

class Probe {
 public:
  Probe(Display* d, int damage_event) : d_(d), damage_event_(damage_event) {}

  // Waits for the window named `name` to show a non-black pixel at (x, y);
  // returns false when `pid` ends first or after a minute.
  bool WaitFirstFrame(const char* name, int x, int y, pid_t pid) {
    auto until = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < until) {
      if (!window_) {
        window_ = FindNamedWindow(d_, DefaultRootWindow(d_), name, 2);
        if (window_) {
          damage_ = XDamageCreate(d_, window_, XDamageReportNonEmpty);
          XSync(d_, False);
        }
      }
      if (window_ && Pixel(x, y) > 0) return true;
      int status;
      if (waitpid(pid, &status, WNOHANG) == pid) return false;
      WaitEvents(100);
    }
    return false;
  }

  // Returns the window pixel at (x, y), -1 when it can't be read (not mapped).
  long Pixel(int x, int y) {
    XImage* img = XGetImage(d_, window_, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return -1;
    long p = static_cast<long>(XGetPixel(img, 0, 0) & 0xFFFFFF);
    XDestroyImage(img);
    return p;
  }

  // Waits up to `ms` for X events (new windows, drawing); handles them all.
  void WaitEvents(int ms) {
    if (!XPending(d_)) {
      pollfd p{ConnectionNumber(d_), POLLIN, 0};
      poll(&p, 1, ms);
    }
    while (XPending(d_)) {
      XEvent e;
      XNextEvent(d_, &e);
      if (e.type == damage_event_ + XDamageNotify)
        XDamageSubtract(d_, reinterpret_cast<XDamageNotifyEvent*>(&e)->damage, None, None);
    }
  }

  // Returns the root position of window pixel (x, y).
  void ToRoot(int x, int y, int* rx, int* ry) {
    Window child;
    XTranslateCoordinates(d_, window_, DefaultRootWindow(d_), x, y, rx, ry, &child);
  }

  void MoveTo(int x, int y) {
    int rx, ry;
    ToRoot(x, y, &rx, &ry);
    XTestFakeMotionEvent(d_, -1, rx, ry, CurrentTime);
    XFlush(d_);
  }

  void Button(bool down) {
    XTestFakeButtonEvent(d_, 1, down, CurrentTime);
    XFlush(d_);
  }

  // Turns the mouse wheel one step up (X button 4).
  void WheelUp() {
    XTestFakeButtonEvent(d_, 4, True, CurrentTime);
    XTestFakeButtonEvent(d_, 4, False, CurrentTime);
    XFlush(d_);
  }

 private:
  Display* d_;
  int damage_event_;
  Window window_ = 0;
  Damage damage_ = 0;
};

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Starts `command` with its output going nowhere, so that a caller reading
// ours doesn't wait for the child to end; returns its process id.
pid_t Start(char** command) {
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
    }
    execvp(command[0], command);
    _exit(127);
  }
  return pid;
}

// Idle with the window magnifier on (one wheel step), then off again (three
// more: 4x, 8x, 16x, off).
void MeasureMagnifier(Probe& probe, pid_t pid, int px, int py, double idle) {
  probe.MoveTo(px, py);
  probe.WheelUp();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  MeasureIdle(pid, idle, "magnifier");
  for (int i = 0; i < 3; ++i) probe.WheelUp();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

// A drag from (x0, y0): 2000 motions 1 ms apart over the picture, the button
// held, then the motion to the band's new right edge on screen, probed half
// way down the band, away from the arrow. The button stays down.
void MeasureDrag(Probe& probe, pid_t pid, int x0, int y0) {
  probe.MoveTo(x0, y0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  probe.Button(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Usage before = ReadUsage(pid);
  for (int i = 0; i < kDragMotions; ++i) {
    probe.MoveTo(300 + (i % 100), 250 + (i % 37));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Usage after = ReadUsage(pid);
  std::printf("drag_us %.1f\n", (after.cpu_ns - before.cpu_ns) / 1e3 / kDragMotions);

  std::vector<double> band;
  int x = 300, y = 250;
  probe.MoveTo(x, y);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (int i = 0; i < kBandSteps; ++i) {
    const int nx = x + 3, ey = (y0 + y) / 2;
    probe.WaitEvents(0);
    const long was = probe.Pixel(nx, ey);
    const auto t = Clock::now();
    probe.MoveTo(nx, y);
    while (probe.Pixel(nx, ey) == was && MsSince(t) < 1000) probe.WaitEvents(1000);
    band.push_back(MsSince(t));
    x = nx;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::printf("band_ms %.2f\n", Median(band));
}

// Ctrl+C in the terminal: SIGINT while idle in the dialog; the time to the
// end and the exit code.
void MeasureCtrlC(pid_t pid) {
  const auto t = Clock::now();
  kill(pid, SIGINT);
  int status = 0;
  waitpid(pid, &status, 0);
  std::printf("ctrlc_ms %.2f\n", MsSince(t));
  std::printf("ctrlc_code %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

}  // namespace

int main(int argc, char** argv) {
  int a = 1;
  bool drag = argc > 1 && std::strcmp(argv[1], "--drag") == 0;
  if (drag) ++a;
  if (argc < a + 6 || std::strcmp(argv[a + 4], "--") != 0) {
    std::fprintf(stderr, "usage: x_measure [--drag] NAME X Y IDLE_SECONDS -- command args...\n");
    return 2;
  }
  const char* name = argv[a];
  const int px = std::atoi(argv[a + 1]), py = std::atoi(argv[a + 2]);
  const double idle = std::atof(argv[a + 3]);
  char** command = argv + a + 5;

  Display* d = XOpenDisplay(nullptr);
  int damage_event, damage_error, xtest_event, xtest_error, major, minor;
  if (!d || !XDamageQueryExtension(d, &damage_event, &damage_error) ||
      !XTestQueryExtension(d, &xtest_event, &xtest_error, &major, &minor)) {
    std::fprintf(stderr, "x_measure: no display with DAMAGE and XTEST\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);

  const auto start = Clock::now();
  const pid_t pid = Start(command);
  Probe probe(d, damage_event);
  auto finish = [&](int code) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return code;
  };
  if (!probe.WaitFirstFrame(name, px, py, pid)) {
    std::fprintf(stderr, "x_measure: no picture from %s\n", command[0]);
    return finish(1);
  }
  std::printf("start_ms %.2f\n", MsSince(start));
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::seconds(1));  // start-up's own work settles
  MeasureIdle(pid, idle, "idle");

  if (!drag) {
    std::printf("peak_kb %ld\n", PeakKb(pid));
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return 0;
  }

  MeasureMagnifier(probe, pid, px, py, idle);
  MeasureDrag(probe, pid, 100, 100);
  probe.Button(false);  // the dialog opens
  std::this_thread::sleep_for(std::chrono::seconds(1));
  MeasureIdle(pid, idle, "dialog");
  std::printf("peak_kb %ld\n", PeakKb(pid));

  MeasureCtrlC(pid);
  XCloseDisplay(d);
  return 0;
}
