#include "autopilot/headless.h"

#include "console/input.h"

namespace kx {

HeadlessPlatform::HeadlessPlatform(unsigned seed)
    : services_{screen, clock, speaker, random}, previous_(installed_platform()) {
  random.seed(seed);
  install_platform(&services_);
  frame_timer_state() = FrameTimerState{};
}

HeadlessPlatform::~HeadlessPlatform() { install_platform(previous_); }

}  // namespace kx
