// Loaded with LD_PRELOAD into a program under test, this makes every fsync
// slow, so that an end-to-end test can send a signal while a save is on its
// way to the disc. It leaves a mark file (named by KOLMATRAX_SLOW_FSYNC_MARK)
// when an fsync begins, then waits KOLMATRAX_SLOW_FSYNC_SECONDS (3 when not
// set) before the real fsync. Without the mark variable it changes nothing.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

namespace {

using FsyncFunction = int (*)(int);

void sleep_through_signals(double seconds) {
  timespec left{static_cast<time_t>(seconds), static_cast<long>((seconds - static_cast<time_t>(seconds)) * 1e9)};
  while (nanosleep(&left, &left) != 0) {
  }
}

}  // namespace

extern "C" int fsync(int fd) {
  static auto real_fsync = reinterpret_cast<FsyncFunction>(dlsym(RTLD_NEXT, "fsync"));
  if (const char* mark = std::getenv("KOLMATRAX_SLOW_FSYNC_MARK"); mark != nullptr) {
    const int made = ::open(mark, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (made >= 0) ::close(made);
    const char* seconds = std::getenv("KOLMATRAX_SLOW_FSYNC_SECONDS");
    sleep_through_signals(seconds != nullptr ? std::atof(seconds) : 3.0);
  }
  return real_fsync(fd);
}
