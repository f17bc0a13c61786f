// The careful driver. Before every frame it looks at the cab (speed, brake
// gauge, AWS, the signal in sight and the messages) and at the road it knows
// (the route's and schedule's lists ahead, the restrictions listed before
// the drive), and answers with the driver's keys for that frame: notch
// digits, ',' and '.', Q and W, the space bar, O. It never touches the
// loop's variables, and never looks at the signaller's side of the signals.
//
// It drives one of two ways. Fastest: as fast as the rules allow, the way
// booked times are made. To time: as a driver keeps the timetable, never
// passing a timing point, leaving a station or arriving early, easing and
// coasting where he has time in hand; the demonstration drive is driven so.
// Either way, at the speed it runs at it holds the speed with part power.
//
//   Autopilot pilot;
//   autopilot_start(pilot, loop.drive, Driving::kToTime);
//   while (loop.run_state == 1) { push(autopilot_keys(pilot, loop, cab)); run_frame(loop); }
#pragma once

#include <array>
#include <string_view>

#include "autopilot/timetable.h"
#include "autopilot/train_model.h"
#include "platform/virtual_console.h"
#include "sim/drive_loop.h"

namespace kx {

enum class Driving { kFastest, kToTime };

// "fastest" or "to time", as the tools name them.
const char* driving_name(Driving driving);

struct Autopilot {
  const DriveSetup* drive = nullptr;
  Driving driving = Driving::kFastest;
  TrainModel model;
  bool ac_electric = false;

  // Where the train is on the road it knows.
  const GradNode* gradient = nullptr;       // section the train is in
  const SpeedNode* speed_section = nullptr;  // section the train is in
  const NeutralNode* neutral = nullptr;      // next neutral section
  const SigNode* signal = nullptr;           // next signal to pass
  const SigNode* stop_signal = nullptr;      // where the authority ends
  const StationNode* station = nullptr;      // next booked stop
  bool first_station = true;                 // the train may start inside it
  bool right_away = false;                   // given at the station stood at

  int route_set_line = 1;  // the line the route is set for, as far as the cab told
  const SigNode* crossover_noted = nullptr;
  int notch_cap = 99;      // held down after the power ran into the upper sectors
  float notch_cap_speed = 0.0f;
  double notch_moved_at = -1.0e9;  // run seconds of the last change of notch
  bool braking_to_hold = false;    // braking to hold the speed down a bank
  TimeKeeping timekeeping;         // running to time

  std::array<char, 32> keys{};
  std::size_t key_count = 0;
};

void autopilot_start(Autopilot& pilot, const DriveSetup& drive, Driving driving = Driving::kFastest);

// The keys for the next frame, from the loop as the last frame left it and
// the cab screen as last shown. Valid until the next call.
std::string_view autopilot_keys(Autopilot& pilot, const DriveLoop& loop, const VirtualConsole& cab);

// Margins the careful driver keeps.
inline constexpr float kSpeedMargin = 2.0f;         // mph under any limit
inline constexpr float kSignalStandOff = 0.02f;     // miles short of a signal at danger (35 yards)
inline constexpr float kPlannedBrakeLevel = 60.0f;  // percent: the rest is the reserve

// The speed the driver runs at under a limit (a limit of 0 breaks the data
// rules; such a section is crept through rather than stopped short of).
float running_speed_under(int limit);
// The limit in force where the train is, as the cab shows it.
int limit_in_force(const Autopilot& pilot, const DriveLoop& loop);
// Where in a platform the train is brought to a stand.
float stopping_point(const StationNode& station, float mileage);

}  // namespace kx
