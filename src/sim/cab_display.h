// The cab screen: its fixed frame, drawn once per drive, and the
// instruments, rewritten only when their values change.
#pragma once

#include <span>

namespace kx {

struct LocoRecord;

// What display last showed; values that never occur force a full redraw.
struct CabDisplayState {
  int power_state = -1;
  int brake_hstate = -1;
  float brake_state = -1.0f;
  int speed_state = -1;
  int clock_state = -1;
  int aws_state = -1;
  float distance_state = -1.0f;
  int aws_sound_count = 5;  // frames since the AWS bell started; 5 = silent
};
CabDisplayState& cab_display_state();

// The caller sets the cab colour (0x13) first; clearing paints it blue.
void draw_screen(const LocoRecord& loco, std::span<const int, 4> loco_numbers);
// The header of row 0 alone, from the running numbers and maximum speed.
void draw_cab_header(std::span<const int, 4> loco_numbers, int max_speed);

void display(int first_frame, int power_notch, int air_brakes, float brake_level, int brake_handle, int aws_status,
             int speed, int clock, float mileage, int route_length);

}  // namespace kx
