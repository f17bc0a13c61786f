#include "sim/cab_controls.h"

#include <cstring>

#include "platform/platform.h"
#include "console/screen.h"
#include "sim/cab_mode.h"
#include "sim/run_events.h"

namespace kx {

CabControlsState& cab_controls_state() {
  static CabControlsState state;
  return state;
}

namespace {

// The notch of a digit key, or of the same key shifted on a US keyboard;
// -1 for any other key.
int notch_of_key(int key) {
  if (key >= '1' && key <= '9') return key - '0';
  static constexpr char kShifted[] = "!@#$%^&*(";
  if (key > 0 && key < 0x80) {
    const char* found = std::strchr(kShifted, key);
    if (found != nullptr) return static_cast<int>(found - kShifted) + 1;
  }
  return -1;
}

// The pause waits for the driver: X (capital only) gives up the drive
// without a report, R carries on. Row 1 says so meanwhile.
void pause_drive(int& run_state) {
  draw_pause_line();
  for (;;) {
    int key = console().read_key();
    if (key == 'X') {
      run_state = 0;
      platform().speaker.off();
      return;
    }
    if (key == 'R' || key == 'r') {
      draw_mode_line();
      return;
    }
  }
}

struct Controls {
  int& power_trip;
  int& power_notch;
  int max_cont;
  int& brake_handle;
  int& aws_status;
  float speed;
  int& run_state;
  int& fast_wait;
};

void act_on_key(int key, Controls& cab) {
  int notch = notch_of_key(key);
  if (notch > 0) {
    if (cab.power_trip == 0 && notch <= cab.max_cont) cab.power_notch = notch;
    return;
  }
  switch (key) {
    case '0':
    case ')':
      cab.power_notch = 0;  // shutting off is allowed even while tripped
      break;
    case ',':
    case '<':
      if (cab.power_notch > 0) --cab.power_notch;
      break;
    case '.':
    case '>':
      if (cab.power_notch < cab.max_cont && cab.power_trip == 0) ++cab.power_notch;
      break;
    case 'W':
    case 'w':
      if (cab.brake_handle < BRAKE_EMERGENCY) ++cab.brake_handle;
      break;
    case 'Q':
    case 'q':
      if (cab.brake_handle > BRAKE_RELEASE) {
        --cab.brake_handle;
        if (cab.brake_handle == BRAKE_RELEASE) cab_controls_state().release_counter = 0.0f;
      }
      break;
    case ' ':
      // A tripped AWS can be reset only once the train has stopped.
      if (cab.aws_status == kAwsCaution || (cab.aws_status == kAwsTripped && cab.speed == 0.0f)) {
        cab.aws_status = kAwsCancelled;
      }
      break;
    case 'O':
    case 'o':
      cab.power_trip = 0;
      break;
    case 'F':
    case 'f':
      cab.fast_wait = 2;
      break;
    case 'P':
    case 'p':
      pause_drive(cab.run_state);
      break;
    default:
      break;
  }
}

}  // namespace

void control_keys(int& power_trip, int& power_notch, int max_cont, int& brake_handle, float time_step,
                  float time_factor, int& aws_status, float speed, int& run_state, int& fast_wait) {
  --fast_wait;
  Controls cab{power_trip, power_notch, max_cont, brake_handle, aws_status, speed, run_state, fast_wait};
  while (keys_pressed()) act_on_key(console().read_key(), cab);
  // The RELEASE position is spring-loaded: the handle returns to RUNNING
  // after half a second of real time, whatever the time acceleration.
  if (brake_handle == BRAKE_RELEASE) {
    float& release_counter = cab_controls_state().release_counter;
    release_counter += (time_step / time_factor) * 10.0f;
    if (release_counter > 5.0f) brake_handle = BRAKE_RUNNING;
  }
}

}  // namespace kx
