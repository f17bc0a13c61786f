// The bundle of the four platform services, set up by main() (or a test) and
// reached from everywhere through platform(), as curses' stdscr would be.
#pragma once

#include "platform/console.h"
#include "platform/frame_clock.h"
#include "platform/random.h"
#include "platform/speaker.h"

namespace kx {

struct Platform {
  Console& console;
  FrameClock& clock;
  Speaker& speaker;
  Random& random;
};

// Installs the bundle; the caller keeps the services alive while installed.
void install_platform(Platform* services);
Platform& platform();
// The bundle installed now, or null: for a service that stands in for
// another for a while and then puts it back.
Platform* installed_platform();
inline Console& console() { return platform().console; }

}  // namespace kx
