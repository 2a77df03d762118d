// How long a program takes to show its windows on an X display, for comparing start-up with other
// programs that cannot measure themselves:
//   vellumo_window_shown CLASS COUNT -- PROGRAM [ARGUMENTS...]
// starts PROGRAM and prints "shown_ms=N" once COUNT top-level windows whose WM_CLASS names CLASS
// (either part, any case) are mapped, then ends it. Without a window manager the top-level windows
// are the root window's children, so their mapping is heard on the root window.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool Names(Display* display, Window window, const char* wanted) {
  XClassHint hint{};
  if (XGetClassHint(display, window, &hint) == 0) return false;
  const bool named = (hint.res_name != nullptr && strcasecmp(hint.res_name, wanted) == 0) ||
                     (hint.res_class != nullptr && strcasecmp(hint.res_class, wanted) == 0);
  XFree(hint.res_name);
  XFree(hint.res_class);
  return named;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
    std::fprintf(stderr, "usage: %s CLASS COUNT -- PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  const char* wanted = argv[1];
  const int count = std::atoi(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no display\n");
    return 2;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[4], argv + 4);
    _exit(127);
  }
  int shown = 0;
  const int fd = ConnectionNumber(display);
  while (shown < count) {
    if (XPending(display) == 0) {
      // Gives up after a minute, or when the program has ended without showing its windows.
      fd_set ready;
      FD_ZERO(&ready);
      FD_SET(fd, &ready);
      timeval wait{0, 100000};
      select(fd + 1, &ready, nullptr, nullptr, &wait);
      if (waitpid(child, nullptr, WNOHANG) == child ||
          std::chrono::steady_clock::now() - started > std::chrono::minutes(1)) {
        std::fprintf(stderr, "%s showed %d of %d windows\n", argv[4], shown, count);
        kill(child, SIGKILL);
        return 1;
      }
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != MapNotify || event.xmap.override_redirect) continue;
    if (Names(display, event.xmap.window, wanted)) ++shown;
  }
  const auto ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
  std::printf("shown_ms=%.0f\n", ms.count());
  std::fflush(stdout);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  return 0;
}
