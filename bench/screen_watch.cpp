// The screen as a user sees it, for the page's benchmark on a slow machine: how often a part of
// the X screen changes (the frames that reached it), and how long after a click through XTest a
// part of it first changes. It reads commands on standard input, one a line, and answers each
// with one line:
//   frames X Y WIDTH HEIGHT MS       ->  "frames N polls P ms T": changes of that part over MS
//   click CX CY X Y WIDTH HEIGHT MS  ->  "latency L" (milliseconds from the press to the first
//                                        changed pixels of that part), or "latency none" after MS
//   move X Y                         ->  "moved"
// The part is read with the shared-memory extension as fast as the server answers, a
// millisecond's pause between reads so that the watcher does not take a whole core.
//   screen_watch   (on $DISPLAY)

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One part of the root window, read again and again into shared memory.
class ScreenPart {
 public:
  ScreenPart(Display* display, int x, int y, int width, int height)
      : display_(display), x_(x), y_(y) {
    const int screen = DefaultScreen(display);
    image_ = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                             ZPixmap, nullptr, &info_, width, height);
    info_.shmid = shmget(IPC_PRIVATE, image_->bytes_per_line * image_->height, IPC_CREAT | 0600);
    info_.shmaddr = image_->data = static_cast<char*>(shmat(info_.shmid, nullptr, 0));
    info_.readOnly = False;
    XShmAttach(display, &info_);
    XSync(display, False);
    shmctl(info_.shmid, IPC_RMID, nullptr);  // gone once both ends have let go
  }
  ~ScreenPart() {
    XShmDetach(display_, &info_);
    XDestroyImage(image_);
    shmdt(info_.shmaddr);
  }
  ScreenPart(const ScreenPart&) = delete;
  ScreenPart& operator=(const ScreenPart&) = delete;

  // Reads the part; true where it differs from the last read.
  bool ReadChanged() {
    XShmGetImage(display_, DefaultRootWindow(display_), image_, x_, y_, AllPlanes);
    const std::size_t size = static_cast<std::size_t>(image_->bytes_per_line) * image_->height;
    const bool changed = last_.size() != size || std::memcmp(last_.data(), image_->data, size) != 0;
    if (changed)
      last_.assign(image_->data, image_->data + size);
    return changed;
  }

 private:
  Display* display_;
  int x_, y_;
  XShmSegmentInfo info_{};
  XImage* image_;
  std::vector<char> last_;
};

void Pause() {
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string Frames(Display* display, int x, int y, int width, int height, double ms) {
  ScreenPart part(display, x, y, width, height);
  part.ReadChanged();
  long frames = 0, polls = 0;
  const Clock::time_point start = Clock::now();
  while (MsSince(start) < ms) {
    frames += part.ReadChanged();
    ++polls;
    Pause();
  }
  std::ostringstream out;
  out << "frames " << frames << " polls " << polls << " ms " << MsSince(start);
  return out.str();
}

std::string Click(Display* display, int cx, int cy, int x, int y, int width, int height,
                  double ms) {
  ScreenPart part(display, x, y, width, height);
  XTestFakeMotionEvent(display, DefaultScreen(display), cx, cy, CurrentTime);
  XSync(display, False);
  part.ReadChanged();
  const Clock::time_point pressed = Clock::now();
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
  while (MsSince(pressed) < ms) {
    if (part.ReadChanged()) {
      char line[64];
      std::snprintf(line, sizeof line, "latency %.2f", MsSince(pressed));
      return line;
    }
    Pause();
  }
  return "latency none";
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display || !XShmQueryExtension(display)) {
    std::cerr << "screen_watch: no X display with the shared-memory extension\n";
    return 1;
  }
  int event, error, major, minor;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    std::cerr << "screen_watch: the X server has no XTest\n";
    return 1;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    int a[6] = {};
    double ms = 0;
    if (command == "frames" && in >> a[0] >> a[1] >> a[2] >> a[3] >> ms) {
      std::cout << Frames(display, a[0], a[1], a[2], a[3], ms) << std::endl;
    } else if (command == "click" && in >> a[0] >> a[1] >> a[2] >> a[3] >> a[4] >> a[5] >> ms) {
      std::cout << Click(display, a[0], a[1], a[2], a[3], a[4], a[5], ms) << std::endl;
    } else if (command == "move" && in >> a[0] >> a[1]) {
      XTestFakeMotionEvent(display, DefaultScreen(display), a[0], a[1], CurrentTime);
      XSync(display, False);
      std::cout << "moved" << std::endl;
    } else {
      std::cout << "unknown " << line << std::endl;
    }
  }
  XCloseDisplay(display);
  return 0;
}
