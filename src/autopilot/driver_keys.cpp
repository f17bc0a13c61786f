#include "autopilot/driver_keys.h"

#include <algorithm>

#include "sim/run_events.h"

namespace kx {

namespace {

void press_times(Autopilot& pilot, char key, int times) {
  for (int i = 0; i < times; ++i) press(pilot, key);
}

}  // namespace

void press(Autopilot& pilot, char key) {
  if (pilot.key_count < pilot.keys.size()) pilot.keys[pilot.key_count++] = key;
}

void set_notch(Autopilot& pilot, const DriveLoop& loop, int notch) {
  if (notch == loop.power_notch) return;
  pilot.notch_moved_at = loop.run_time;
  if (notch > 0 && loop.power_trip == 1) press(pilot, 'O');
  if (notch <= 9) {
    press(pilot, static_cast<char>('0' + notch));
  } else if (notch > loop.power_notch) {
    press_times(pilot, '.', notch - loop.power_notch);
  } else {
    press_times(pilot, ',', loop.power_notch - notch);
  }
}

void set_handle(Autopilot& pilot, const DriveLoop& loop, int handle) {
  if (handle == BRAKE_RELEASE && loop.brake_level <= 0.0f) handle = BRAKE_RUNNING;
  if (handle > loop.brake_handle) press_times(pilot, 'W', handle - loop.brake_handle);
  if (handle < loop.brake_handle) press_times(pilot, 'Q', loop.brake_handle - handle);
}

int handle_for(float level, const DriveLoop& loop) {
  // The application moves by up to 30 % a second at SERVICE and RELEASE.
  const float frame_move = 30.0f * loop.time_step;
  const float below = std::max(1.0f, frame_move * 0.6f);
  const float above = std::max(1.5f, frame_move * 0.6f);
  if (loop.brake_level < level - below) return BRAKE_SERVICE;
  if (loop.brake_level > level + above) return BRAKE_RELEASE;
  return BRAKE_RUNNING;
}

}  // namespace kx
