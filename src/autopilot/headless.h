// The platform of a drive nobody watches: a virtual cab screen, a clock that
// moves one frame at a time, no sound and a seeded random generator. It is
// installed for its lifetime and puts back whatever was installed before.
#pragma once

#include "platform/frame_clock.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/speaker.h"
#include "platform/virtual_console.h"

namespace kx {

class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(unsigned seed);
  ~HeadlessPlatform();
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  VirtualConsole screen;
  ManualClock clock;
  SilentSpeaker speaker;
  Random random;

 private:
  Platform services_;
  Platform* previous_;
};

}  // namespace kx
