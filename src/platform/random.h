// The ANSI C linear congruential generator with 15-bit output, so that a seed
// gives the same draws on every machine.
#pragma once

#include <cstdint>

namespace kx {

class Random {
 public:
  static constexpr int kMax = 32767;
  void seed(std::uint32_t value) { state_ = value; }
  int next() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ / 65536u) % 32768u);
  }

 private:
  std::uint32_t state_ = 1;  // unseeded: the C library's own start
};

// The seed the program makes from the time of day at start: hundredths of a
// second in the high bits, the low nine bits of the seconds below them.
inline unsigned seed_from_time_of_day(std::int64_t secs, std::int64_t usecs) {
  return static_cast<unsigned>(((usecs / 10000) << 9) | (secs & 0x1FF));
}

}  // namespace kx
