// A test's platform: virtual console, manual clock, recording speaker and a
// fixed seed, installed for the life of the object.
#pragma once

#include <gtest/gtest.h>

#include "platform/frame_clock.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/speaker.h"
#include "platform/virtual_console.h"
#include "console/input.h"

namespace kx::testing {

class VirtualPlatform {
 public:
  VirtualPlatform() : services_{screen, clock, speaker, random} {
    install_platform(&services_);
    frame_timer_state() = FrameTimerState{};
  }
  ~VirtualPlatform() { install_platform(nullptr); }
  VirtualPlatform(const VirtualPlatform&) = delete;
  VirtualPlatform& operator=(const VirtualPlatform&) = delete;

  VirtualConsole screen;
  ManualClock clock;
  RecordingSpeaker speaker;
  Random random;

 private:
  Platform services_;
};

// A gtest fixture holding a VirtualPlatform.
class WithVirtualPlatform : public ::testing::Test {
 protected:
  VirtualPlatform platform_;
  VirtualConsole& screen = platform_.screen;
  ManualClock& clock = platform_.clock;
  RecordingSpeaker& speaker = platform_.speaker;
  Random& random = platform_.random;
};

// giveRand(n) worked out from the generator's raw draws, independently of
// the program's own reckoning.
inline int draw(Random& generator, int n) {
  long long v = static_cast<long long>(generator.next() & 0x7FFF) * (n + 1) / 32767;
  return static_cast<int>(v > n ? n : v);
}

}  // namespace kx::testing
