#include "platform/frame_clock.h"

#include <cerrno>
#include <cmath>
#include <ctime>

namespace kx {
namespace {

constexpr double kTicksPerSecond = 1193182.0 / 65536.0;

TimeOfDay from_seconds(double seconds) {
  TimeOfDay t;
  t.secs = static_cast<std::int64_t>(std::floor(seconds));
  t.usecs = static_cast<std::int64_t>((seconds - static_cast<double>(t.secs)) * 1e6);
  return t;
}

bool monotonic_seconds(double& seconds) {
  timespec ts{};
  if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0) return false;
  seconds = static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
  return true;
}

}  // namespace

bool RealClock::read(TimeOfDay& now) {
  double seconds = 0;
  if (!monotonic_seconds(seconds)) return false;
  double ticks = std::floor(seconds * kTicksPerSecond);
  now = from_seconds(ticks * kTickSeconds);
  return true;
}

bool RealClock::wall_time(TimeOfDay& now) {
  timespec ts{};
  if (clock_gettime(CLOCK_REALTIME, &ts) != 0) return false;
  now.secs = ts.tv_sec;
  now.usecs = ts.tv_nsec / 1000;
  return true;
}

void RealClock::wait_for_next_tick() {
  double seconds = 0;
  if (!monotonic_seconds(seconds)) return;
  double next_tick = (std::floor(seconds * kTicksPerSecond) + 1.0) * kTickSeconds;
  double wait = next_tick - seconds + 1e-6;
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(wait);
  ts.tv_nsec = static_cast<long>((wait - static_cast<double>(ts.tv_sec)) * 1e9);
  // A signal cuts the sleep short; the caller reads the clock again anyway.
  nanosleep(&ts, nullptr);
}

bool ManualClock::read(TimeOfDay& now) {
  if (failing_) return false;
  now = now_;
  return true;
}

bool ManualClock::wall_time(TimeOfDay& now) { return read(now); }

void ManualClock::wait_for_next_tick() {
  ++waits_;
  advance_seconds(kTickSeconds);
}

void ManualClock::set(std::int64_t secs, std::int64_t usecs) { now_ = {secs, usecs}; }

void ManualClock::advance_seconds(double seconds) {
  std::int64_t total = now_.secs * 1000000 + now_.usecs + std::llround(seconds * 1e6);
  now_.secs = total / 1000000;
  now_.usecs = total % 1000000;
}

}  // namespace kx
