#include "sim/traction.h"

#include "platform/platform.h"

namespace kx {

TractionState& traction_state() {
  static TractionState state;
  return state;
}

namespace {

constexpr int kPowerRow = 5;
constexpr int kPowerColumn = 15;
constexpr float kNoEffort = 0.1f;  // lbs; less than this is no effort at all

enum PowerMessage : int {
  kRedSector = 0,
  kUpperYellowSector = 1,
  kYellowSector = 2,
  kGreenSector = 3,
  kNoPower = 4,
  kOverloadTrip = 5,
  kOverspeedTrip = 6,
};

// Writes a message of the power status field in its colour and pads it to
// the field's 32 characters in the cab colour.
void show_power_message(int colour, const char* text, const char* padding) {
  Console& screen = console();
  screen.set_attr(colour);
  screen.print_at(kPowerRow, kPowerColumn, "%s", text);
  screen.set_attr(kCabColour);
  screen.print("%s", padding);
}

bool traction_type_shows_power(int loco_type) {
  return loco_type >= 0 && loco_type <= 16 && loco_type != kSteamEngine;
}

void report_traction_type(int loco_type) {
  Console& screen = console();
  screen.print(loco_type == kSteamEngine ? "NOT IMPLEMENTED !!!!!!" : "INVALID TYPE !!!!!!!  ");
  screen.refresh_screen();
}

// The sector the output falls in, shown only when it changes. Entering the
// red sector with the controller beyond what the speed can use is needless
// use of excessive power.
void show_power_sector(const LocoData& loco, float effort, int power_notch, int notch_available, int power_trip,
                       EventWord& events) {
  TractionState& traction = traction_state();
  int sector = effort > loco.red_te         ? kRedSector
               : effort > loco.up_yellow_te ? kUpperYellowSector
               : effort > loco.yellow_te    ? kYellowSector
               : effort > kNoEffort         ? kGreenSector
                                            : kNoPower;
  if (sector == traction.state) return;
  switch (sector) {
    case kRedSector:
      show_power_message(kCabRed, "RED SECTOR POWER OUTPUT", "         ");
      if (power_notch > notch_available) events |= EV_HIGH_POWER;
      break;
    case kUpperYellowSector:
      show_power_message(kCabBrown, "UPPER YELLOW SECTOR POWER OUTPUT", "");
      break;
    case kYellowSector:
      show_power_message(kCabBrown, "YELLOW SECTOR POWER OUTPUT", "      ");
      break;
    case kGreenSector:
      show_power_message(kCabGreen, "GREEN SECTOR POWER OUTPUT", "       ");
      break;
    default:
      // A trip message stays until the driver resets the trip.
      if (power_trip != 0) return;
      show_power_message(kCabColour, "NO POWER OUTPUT                 ", "");
      break;
  }
  traction.state = sector;
}

void trip_power(int& power_trip, int& power_notch, float& effort) {
  power_trip = 1;
  power_notch = 0;
  effort = 0.0f;
}

// Above the upper yellow threshold the count rises, below it falls, both
// with the cube of the distance from the threshold in sector widths.
void count_overload(const LocoData& loco, float time_step, int& power_trip, int& power_notch, float& effort,
                    EventWord& events) {
  TractionState& traction = traction_state();
  float x = (effort - loco.up_yellow_te) / (loco.red_te - loco.up_yellow_te);
  traction.overload_count += x * x * x * time_step;
  if (traction.overload_count < 0.0f) traction.overload_count = 0.0f;
  if (!(traction.overload_count > loco.trip_count)) return;
  trip_power(power_trip, power_notch, effort);
  if (traction.state == kOverloadTrip) return;
  show_power_message(kAlertColour, "POWER OVERLOAD TRIP", "             ");
  traction.state = kOverloadTrip;
  events |= EV_OVERLOAD_TRIP;
}

void check_overspeed(const LocoData& loco, float speed, int& power_trip, int& power_notch, float& effort,
                     EventWord& events) {
  if (!(speed > static_cast<float>(loco.trip_speed))) return;
  trip_power(power_trip, power_notch, effort);
  TractionState& traction = traction_state();
  if (traction.state == kOverspeedTrip) return;
  show_power_message(kAlertColour, "OVERSPEED TRIP", "                  ");
  traction.state = kOverspeedTrip;
  events |= EV_OVERSPEED_TRIP;
}

}  // namespace

// Linear interpolation between the whole-mph entries. Rolling back at 1 mph
// or more uses the standing effort. From 199 mph on, beyond the table, the
// last entry applies.
float curve_effort(const EffortTable& effort, float speed) {
  constexpr int kLast = static_cast<int>(kEffortEntries) - 1;
  if (speed >= static_cast<float>(kLast)) return effort[kLast];
  if (!(speed > -1.0f)) return effort[0];  // rolling back, or a figure a damaged file made
  int whole = static_cast<int>(speed);
  float fraction = speed - static_cast<float>(whole);
  if (whole < 0) {
    whole = 0;
    fraction = 0.0f;
  }
  auto at = static_cast<std::size_t>(whole);
  return effort[at] - fraction * (effort[at] - effort[at + 1]);
}

// The notch that gives its full effect at this speed. A class whose top
// notch is reached at 0 mph (max_cont_at 0) has notch_at_0 available when
// standing and max_cont as soon as it moves. The effort is shared out per
// available notch, so it is never taken below 1 (class data hold 1..9).
int available_notch(const LocoData& loco, float speed) {
  int notch = 0;
  if (speed < 0.0f) {
    notch = loco.notch_at_0;
  } else if (speed > loco.max_cont_at) {
    notch = loco.max_cont;
  } else if (loco.max_cont_at == 0.0f) {
    notch = loco.notch_at_0;
  } else {
    notch = loco.notch_at_0 +
            static_cast<int>(static_cast<float>(loco.max_cont - loco.notch_at_0) / loco.max_cont_at * speed);
  }
  return notch < 1 ? 1 : notch;
}

// Electric train heating takes its power from the traction: 2513.4 lbs mph
// is 5 kW per unit of ETH index, with a ceiling of 80 lbs per unit at low
// speed.
float eth_drag(int eth_load, float eth_max, float speed) {
  if (speed < 0.5f) return eth_max;
  float drag = static_cast<float>(eth_load) * 2513.4f / speed;
  return drag > eth_max ? eth_max : drag;
}

float find_te(int first_frame, const LocoRecord& loco, int loco_count, const TrainRecord& train,
              float power_efficiency, float speed, int& power_trip, int& power_notch, EventWord& events,
              float time_step) {
  TractionState& traction = traction_state();
  if (first_frame == 1) traction = TractionState{-1, 0.0f, 80.0f * static_cast<float>(train.eth_load)};
  float drag_per_loco = eth_drag(train.eth_load, traction.eth_max, speed) / static_cast<float>(loco_count);
  float curve = curve_effort(loco.effort, speed);
  float ceiling = curve * power_efficiency;
  int notch_available = available_notch(loco, speed);
  // A notch above the available one asks for more than the curve gives; the
  // ceiling below takes it back.
  float effort = (curve - drag_per_loco) / static_cast<float>(notch_available) * static_cast<float>(power_notch);
  if (loco.overload_trip == 0 && effort > loco.max_te) effort = loco.max_te;
  effort *= power_efficiency;
  if (effort < kNoEffort) effort = 0.0f;  // the heating never drives the train backwards
  if (traction_type_shows_power(loco.loco_type)) {
    show_power_sector(loco, effort, power_notch, notch_available, power_trip, events);
    if (loco.overload_trip == 1) count_overload(loco, time_step, power_trip, power_notch, effort, events);
  } else {
    report_traction_type(loco.loco_type);
  }
  check_overspeed(loco, speed, power_trip, power_notch, effort, events);
  if (effort > ceiling) effort = ceiling;
  return effort * static_cast<float>(loco_count);
}

}  // namespace kx
