// Times a program's startup from outside: starts it, waits for the X server
// to map a top-level window of the started process, prints the microseconds
// in between and ends the program.
//
//   startup_timer [--icon] PROGRAM [ARGUMENTS...]
//
// --icon prints a second line, the sizes of the window icon the window
// carries when it is mapped ("icon 16x16 32x32"; "icon none").
// The program's output is discarded. The map is taken from the server's own notification, not by polling, so the
// figure is not rounded to a polling period. The window is known by its
// _NET_WM_PID property.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The process id a window carries, or 0.
long WindowPid(Display* display, Window window) {
  const Atom property = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                         &after, &data) == Success &&
      data != nullptr) {
    if (format == 32 && items == 1) pid = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return pid;
}

// The sizes in the window's _NET_WM_ICON: width, height and that many
// pixels, for each image in turn.
std::string IconSizes(Display* display, Window window) {
  const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string sizes;
  if (XGetWindowProperty(display, window, property, 0, 1L << 24, False, XA_CARDINAL, &type, &format,
                         &items, &after, &data) == Success &&
      data != nullptr) {
    // Xlib hands 32-bit items over as longs.
    const long* values = reinterpret_cast<const long*>(data);
    for (unsigned long at = 0; format == 32 && at + 2 <= items;) {
      const auto width = static_cast<unsigned long>(values[at]);
      const auto height = static_cast<unsigned long>(values[at + 1]);
      char size[48];
      std::snprintf(size, sizeof size, " %lux%lu", width, height);
      sizes += size;
      at += 2 + width * height;
    }
    XFree(data);
  }
  return sizes.empty() ? " none" : sizes;
}

}  // namespace

int main(int argc, char** argv) {
  const bool showIcon = argc > 1 && std::strcmp(argv[1], "--icon") == 0;
  char** command = argv + (showIcon ? 2 : 1);
  if (*command == nullptr) {
    std::fprintf(stderr, "usage: %s [--icon] PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "startup_timer: cannot open the display\n");
    return 2;
  }
  const Window root = XDefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    // The program's own output would mix with the figure.
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execv(command[0], command);
    std::_Exit(127);
  }

  // Waits for the map, and gives up when the program ends first or takes
  // longer than half a minute.
  int status = 1;
  for (bool waiting = true; waiting;) {
    while (waiting && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != MapNotify || event.xmap.event != root) continue;
      if (WindowPid(display, event.xmap.window) != child) continue;
      const auto shown = std::chrono::steady_clock::now();
      std::printf("%lld\n", static_cast<long long>(
                                std::chrono::duration_cast<std::chrono::microseconds>(shown - start).count()));
      // Read after the timing: a property the program set before mapping the
      // window is there when the map is.
      if (showIcon) std::printf("icon%s\n", IconSizes(display, event.xmap.window).c_str());
      status = 0;
      waiting = false;
    }
    if (!waiting) break;
    if (waitpid(child, nullptr, WNOHANG) == child) {
      std::fprintf(stderr, "startup_timer: %s ended before showing a window\n", command[0]);
      XCloseDisplay(display);
      return 1;
    }
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
      std::fprintf(stderr, "startup_timer: %s showed no window within 30 s\n", command[0]);
      break;
    }
    pollfd connection{XConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, 10);
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  return status;
}
