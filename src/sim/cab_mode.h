// Who is at the controls, shown on the cab's row 1, which no instrument
// uses: the autopilot's demonstration drive and a replay say so, and the
// pause says which keys end it.
#pragma once

namespace kx {

struct CabModeState {
  bool autopilot = false;  // the autopilot drives
  bool replay = false;     // a recorded session is being played back
};
// Set once by the program's start from its command line.
CabModeState& cab_mode_state();

inline constexpr int kModeRow = 1;

// The mode of the session on row 1 (nothing for a driver at the controls).
void draw_mode_line();
// Row 1 while the drive is paused.
void draw_pause_line();

}  // namespace kx
