// The time of day for the frame timer and the random seed.
#pragma once

#include <cstdint>

namespace kx {

struct TimeOfDay {
  std::int64_t secs = 0;
  std::int64_t usecs = 0;
};

// The PC timer ticks 1193182/65536 times a second (about 18.2 Hz); the frame
// timer reads time in whole ticks, so a drive runs at about 18.2 frames a
// second, the rate the per-frame counts and chances are made for.
inline constexpr double kTickSeconds = 65536.0 / 1193182.0;

class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // The frame timer's time, in whole ticks; false when it cannot be read.
  virtual bool read(TimeOfDay& now) = 0;
  // The wall-clock time of day, for seeding the random generator.
  virtual bool wall_time(TimeOfDay& now) = 0;
  // Waits until read() will give a later time: the real clock sleeps, it
  // never spins.
  virtual void wait_for_next_tick() = 0;
};

// The machine's clock. The frame timer counts ticks of the monotonic clock,
// so that a change of the system time can never freeze or race a drive.
class RealClock final : public FrameClock {
 public:
  bool read(TimeOfDay& now) override;
  bool wall_time(TimeOfDay& now) override;
  void wait_for_next_tick() override;
};

// A clock for tests: time moves only when told to; waiting for a tick moves
// it on by one tick, so nothing in a test ever hangs.
class ManualClock final : public FrameClock {
 public:
  bool read(TimeOfDay& now) override;
  bool wall_time(TimeOfDay& now) override;
  void wait_for_next_tick() override;

  void set(std::int64_t secs, std::int64_t usecs);
  void advance_seconds(double seconds);
  void set_failing(bool failing) { failing_ = failing; }
  int waits() const { return waits_; }

 private:
  TimeOfDay now_{1000, 0};
  bool failing_ = false;
  int waits_ = 0;
};

}  // namespace kx
