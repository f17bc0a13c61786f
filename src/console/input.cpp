#include "console/input.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "platform/file_names.h"
#include "platform/line_editor.h"
#include "platform/platform.h"

namespace kx {

FrameTimerState& frame_timer_state() {
  static FrameTimerState state;
  return state;
}

int readLine(char* buffer, std::size_t size) {
  if (size == 0) return 0;
  std::memset(buffer, 0, size);
  std::string typed;
  int stored = console().read_line(typed, size - 1);
  bool cancelled = typed == kCancelledLine;
  if (!cancelled) std::memcpy(buffer, typed.data(), static_cast<std::size_t>(stored));
  // The curses screen keeps the line the player typed.
  console().print("%s\n", buffer);
  console().refresh_screen();
  return cancelled ? kLineCancelled : stored;
}

// Numbers are converted as scanf would read them (leading blanks skipped, the
// number ends at the first character that cannot belong to it), except that a
// number too large for its type is no valid number rather than wrapped round.
int readInt(int& value) {
  char line[80];
  if (int read = readLine(line, sizeof line); read <= 0) return read;
  char* end = nullptr;
  errno = 0;
  long converted = std::strtol(line, &end, 10);
  if (end == line || errno == ERANGE || converted < std::numeric_limits<int>::min() ||
      converted > std::numeric_limits<int>::max()) {
    return 0;
  }
  value = static_cast<int>(converted);
  return 1;
}

int readFloat(float& value) {
  char line[80];
  if (int read = readLine(line, sizeof line); read <= 0) return read;
  char* end = nullptr;
  errno = 0;
  float converted = std::strtof(line, &end);
  if (end == line) return 0;
  // Beyond the largest float is out of range; a figure too small to hold
  // reads as the nearest float, as it always did.
  if (errno == ERANGE && std::isinf(converted)) return 0;
  value = converted;
  return 1;
}

int giveRand(int n) {
  int r = platform().random.next() & 0x7FFF;
  // 32767, not 32768: the top draw gives n + 1, which is cut back to n.
  int v = static_cast<int>(static_cast<std::int64_t>(r) * (n + 1) / 32767);
  return v > n ? n : v;
}

float giveTime() {
  FrameClock& clock = platform().clock;
  FrameTimerState& timer = frame_timer_state();
  for (;;) {
    TimeOfDay now;
    if (!clock.read(now)) return -1.0f;
    if (timer.old_secs == -1) {
      timer.old_secs = now.secs;
      timer.old_usecs = now.usecs;
    }
    auto elapsed = static_cast<float>(static_cast<double>(now.secs - timer.old_secs) +
                                      static_cast<double>(now.usecs - timer.old_usecs) / 1000000.0);
    if (elapsed > 0.0f) {
      timer.old_secs = now.secs;
      timer.old_usecs = now.usecs;
      return elapsed;
    }
    clock.wait_for_next_tick();  // sleeps; waiting costs no processor time
  }
}

int file_exists(const char* name, const char* extension) {
  std::string path;
  if (!database_file_path(name, extension, path)) return 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return 0;
  std::fclose(file);
  return 1;
}

}  // namespace kx
