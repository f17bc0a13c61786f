#include "sim/cab_display.h"

#include "database/loco_record.h"
#include "lineside/yards.h"
#include "platform/platform.h"
#include "sim/cab_mode.h"
#include "sim/run_events.h"

namespace kx {

CabDisplayState& cab_display_state() {
  static CabDisplayState state;
  return state;
}

namespace {

constexpr int kBellFrames = 5;

void show_brake_handle(int brake_handle) {
  static constexpr const char* kPositions[] = {"RELEASE  ", "RUNNING  ", "1ST APP  ", "SERVICE  ", "EMERGENCY"};
  if (brake_handle >= BRAKE_RELEASE && brake_handle <= BRAKE_EMERGENCY) {
    console().print_at(3, 18, "%s", kPositions[brake_handle]);
  } else {
    console().print_at(3, 18, "Incorrect brake handle");
  }
}

// Air brakes read 75 lbs released and 0 at full application; vacuum brakes
// 22 inches released.
void show_brake_gauge(int air_brakes, float brake_level) {
  if (air_brakes == 1) {
    console().print_at(3, 64, "%2d lbs", static_cast<int>(75.0f - 75.0f * brake_level / 100.0f));
  } else {
    console().print_at(3, 64, "%2d ins", static_cast<int>(22.0f - 22.0f * brake_level / 100.0f));
  }
}

void show_aws(int aws_status, int first_frame, CabDisplayState& shown) {
  Console& screen = console();
  Speaker& speaker = platform().speaker;
  switch (aws_status) {
    case kAwsNone:
    case kAwsClear:
      // Both mean clear: the magnet flips between them so that every clear
      // indication is a change and rings the bell.
      screen.print_at(2, 64, "CLEAR    ");
      if (first_frame == 0) {
        shown.aws_sound_count = 0;
        speaker.tone(kAwsBellHz);
      }
      break;
    case kAwsCaution:
      screen.set_attr(kAwsCautionColour);
      screen.print_at(2, 64, " CAUTION ");
      screen.set_attr(kCabColour);
      speaker.tone(kAwsHornHz);
      // The horn replaces a bell still ringing; the bell's timer must not
      // silence the horn.
      shown.aws_sound_count = kBellFrames;
      break;
    case kAwsCancelled:
      screen.print_at(2, 64, "CANCELLED");
      speaker.off();
      break;
    case kAwsTripped:
      // The horn, if sounding, goes on until the AWS is reset.
      screen.set_attr(kAlertColour);
      screen.print_at(2, 64, "TRIPPED");
      screen.set_attr(kCabColour);
      screen.print("  ");
      break;
    default:
      break;
  }
}

void show_clock(int clock) {
  console().print_at(7, 13, "%d%d:%d%d:%d%d", clock / 36000, (clock / 3600) % 10, (clock / 600) % 6,
                     (clock / 60) % 10, (clock / 10) % 6, clock % 10);
}

}  // namespace

void draw_cab_header(std::span<const int, 4> n, int max_speed) {
  int count = 0;
  while (count < 4 && n[count] != 0) ++count;
  Console& screen = console();
  screen.set_attr(kAlertColour);
  switch (count) {
    case 0:
      screen.print_at(0, 28, " (MAX SPEED %3d MPH) ", max_speed);
      break;
    case 1:
      screen.print_at(0, 25, " %6d (MAX SPEED %3d MPH) ", n[0], max_speed);
      break;
    case 2:
      screen.print_at(0, 20, " %6d + %6d (MAX SPEED %3d MPH) ", n[0], n[1], max_speed);
      break;
    case 3:
      screen.print_at(0, 16, " %6d + %6d + %6d (MAX SPEED %3d MPH) ", n[0], n[1], n[2], max_speed);
      break;
    default:
      screen.print_at(0, 11, " %6d + %6d + %6d + %6d (MAX SPEED %3d MPH) ", n[0], n[1], n[2], n[3], max_speed);
      break;
  }
  screen.set_attr(kCabColour);
}

void draw_screen(const LocoRecord& loco, std::span<const int, 4> loco_numbers) {
  Console& screen = console();
  screen.clear_screen();  // blue, in the cab colour the caller set
  draw_cab_header(loco_numbers, loco.max_speed);
  screen.print_at(2, 3, "POWER SETTING:");
  screen.print_at(2, 59, "AWS:");
  screen.print_at(3, 3, "BRAKE HANDLE :");
  screen.print_at(3, 51, "BRAKE GAUGE:");
  screen.print_at(5, 5, "COMMENTS:");
  screen.set_attr(kInstrumentBand);
  screen.print_at(6, 0, "%80s", "");
  screen.print_at(7, 0, "   TIME NOW:                    SPEED:     MPH          MILEAGE:                ");
  screen.print_at(8, 0, "%80s", "");
  screen.set_attr(kCabColour);
  screen.print_at(9, 3, "GRADIENT  :");
  screen.print_at(10, 3, "LINE SPEED:");
  draw_mode_line();
}

void display(int first_frame, int power_notch, int air_brakes, float brake_level, int brake_handle, int aws_status,
             int speed, int clock, float mileage, int route_length) {
  CabDisplayState& shown = cab_display_state();
  Console& screen = console();
  if (first_frame == 1) shown = CabDisplayState{};
  if (power_notch != shown.power_state) {
    screen.print_at(2, 18, "%d", power_notch);
    shown.power_state = power_notch;
  }
  if (brake_handle != shown.brake_hstate) {
    show_brake_handle(brake_handle);
    shown.brake_hstate = brake_handle;
  }
  if (brake_level != shown.brake_state) {
    show_brake_gauge(air_brakes, brake_level);
    shown.brake_state = brake_level;
  }
  if (shown.aws_sound_count < kBellFrames) {
    ++shown.aws_sound_count;
    if (shown.aws_sound_count == kBellFrames) platform().speaker.off();
  }
  if (aws_status != shown.aws_state) {
    show_aws(aws_status, first_frame, shown);
    shown.aws_state = aws_status;
  }
  if (speed != shown.speed_state) {
    screen.set_attr(kInstrumentBand);
    screen.print_at(7, 39, "%3d", speed);
    screen.set_attr(kCabColour);
    shown.speed_state = speed;
  }
  if (mileage != shown.distance_state) {
    screen.set_attr(kInstrumentBand);
    screen.print_at(7, 65, "%3.2f (%d) ", static_cast<double>(mileage),
                    whole_figure(static_cast<float>(route_length) - mileage));
    screen.set_attr(kCabColour);
    shown.distance_state = mileage;
  }
  if (clock != shown.clock_state) {
    screen.set_attr(kInstrumentBand);
    show_clock(clock);
    screen.set_attr(kCabColour);
    shown.clock_state = clock;
  }
}

}  // namespace kx
