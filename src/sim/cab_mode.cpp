#include "sim/cab_mode.h"

#include "platform/platform.h"

namespace kx {

namespace {

constexpr int kModeColour = 0x70;  // black on light grey: no instrument uses it

void show_on_mode_row(const char* text) {
  Console& screen = console();
  const int colour = screen.current_attr();
  screen.set_attr(kCabColour);
  screen.print_at(kModeRow, 0, "%80s", "");
  if (text != nullptr) {
    screen.set_attr(kModeColour);
    screen.print_at(kModeRow, 3, "%s", text);
  }
  screen.set_attr(colour);
}

}  // namespace

CabModeState& cab_mode_state() {
  static CabModeState state;
  return state;
}

void draw_mode_line() {
  const CabModeState& mode = cab_mode_state();
  if (mode.replay) {
    show_on_mode_row(mode.autopilot ? " REPLAY OF AN AUTOPILOT DRIVE - any key stops it "
                                    : " REPLAY - any key stops it ");
  } else if (mode.autopilot) {
    show_on_mode_row(" AUTOPILOT DRIVING - P pauses ");
  } else {
    show_on_mode_row(nullptr);
  }
}

void draw_pause_line() { show_on_mode_row(" PAUSED - R resumes, X (capital) ends the drive "); }

}  // namespace kx
