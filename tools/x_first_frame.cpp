// Starts a command and reports how long it takes until its window shows a
// non-black pixel at a given point: the time from start to picture on screen.
//
//   x_first_frame NAME X Y -- command args...
//
// NAME is part of the window's title; X, Y are relative to the window. Prints
// the milliseconds on standard output and the child's pid on standard error,
// then leaves the child running (the caller ends it).

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "x_window_search.h"

namespace {

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6 || std::strcmp(argv[4], "--") != 0) {
    std::fprintf(stderr, "usage: x_first_frame NAME X Y -- command args...\n");
    return 2;
  }
  const char* name = argv[1];
  int px = std::atoi(argv[2]), py = std::atoi(argv[3]);
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "no display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    // The child's output goes nowhere, so that a caller reading ours doesn't
    // wait for the child to end.
    int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
    }
    execvp(argv[5], argv + 5);
    _exit(127);
  }
  std::fprintf(stderr, "%d\n", pid);
  auto deadline = start + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    Window w = FindNamedWindow(d, DefaultRootWindow(d), name, 3);
    if (w) {
      XWindowAttributes a;
      bool got = XGetWindowAttributes(d, w, &a);
      if (got && a.map_state == IsViewable && px < a.width && py < a.height) {
        // Read the screen where the window is: what is actually shown.
        int rx = 0, ry = 0;
        Window child;
        XTranslateCoordinates(d, w, DefaultRootWindow(d), px, py, &rx, &ry, &child);
        XImage* img = XGetImage(d, DefaultRootWindow(d), rx, ry, 1, 1, AllPlanes, ZPixmap);
        if (img) {
          unsigned long pixel = XGetPixel(img, 0, 0) & 0xFFFFFF;
          XDestroyImage(img);
          if (pixel != 0) {
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            std::printf("%.1f\n", ms);
            return 0;
          }
        }
      }
    }
    int status;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "command ended before showing a picture\n");
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  kill(pid, SIGKILL);
  return 1;
}
