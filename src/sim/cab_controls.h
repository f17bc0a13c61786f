// The driver's controls: power controller, brake valve, AWS acknowledgement,
// trip reset, fast-forward while standing, and the pause with its quit.
#pragma once

namespace kx {

// Tenths of a second of real time the brake handle has stood at RELEASE
// since it was last put there; it lives for the whole program run.
struct CabControlsState {
  float release_counter = 0.0f;
};
CabControlsState& cab_controls_state();

// Handles every key typed since the last frame, in the order typed.
void control_keys(int& power_trip, int& power_notch, int max_cont, int& brake_handle, float time_step,
                  float time_factor, int& aws_status, float speed, int& run_state, int& fast_wait);

}  // namespace kx
