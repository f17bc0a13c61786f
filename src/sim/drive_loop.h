// One drive: the loop's variables, its start, one frame, and its end.
//
// driver() is start_drive(), then run_frame() while run_state is 1, then
// finish_drive(). Tests step the same functions frame by frame.
#pragma once

#include <array>

#include "database/records.h"
#include "lineside/signal_pair.h"
#include "database/drive_records.h"
#include "sim/run_events.h"

namespace kx {

// What the set-up hands to the drive; read only while it runs. The three
// records stay owned by the caller and must outlive the drive.
struct DriveSetup {
  int air_brakes = 1;  // 1 air-braked stock, 0 vacuum
  int loco_count = 1;
  std::array<int, 4> loco_numbers{};
  float double_time_speed = 500.0f;  // mph; 500 = never
  float quad_time_speed = 500.0f;
  float power_efficiency = 1.0f;
  float train_weight = 0.0f;  // tons, locomotives included
  const RouteData* route = nullptr;
  const LocoRecord* loco = nullptr;
  const TrainRecord* train = nullptr;
};

// Every variable of a run. The per-frame modules get them by reference.
struct DriveLoop {
  DriveSetup drive;

  float speed = 0.0f;      // mph, negative while rolling back
  // Miles from the route's origin. Kept in double: on a long route a frame's
  // step at walking pace is far below the spacing of floats of 300 miles or
  // so and would be lost. The line side is handed it as a float.
  double mileage = 0.15f;
  int power_notch = 0;
  int power_trip = 0;
  int brake_handle = BRAKE_RUNNING;
  float brake_level = 100.0f;  // percent; the train starts with its brakes on
  int aws_status = kAwsNone;
  EventWord events = EV_RUN_START;
  double run_time = -60.0;  // s after the booked start; double, as mileage, so a long turn keeps its seconds
  int run_secs = 0;         // run_time truncated
  int clock = 0;            // s since midnight
  float time_step = 0.0f;   // simulated s of the frame
  float time_factor = 1.0f;
  int fast_wait = 0;
  int line_speed = 0;  // mph
  int running_line = LINE_FAST;
  int requested_line = LINE_FAST;
  int minutes_late = 0;
  int pws_limit = 150;  // mph; 150 = no restriction
  int run_state = 1;    // 1 running, anything else over
  int first_frame = 1;
  int hst = 0;          // train allowed 125 mph or more
  int ac_electric = 0;  // subject to neutral sections

  float tractive_effort = 0.0f;  // the four forces, lbs
  float rolling_res = 0.0f;
  float braking_res = 0.0f;
  float gradient_force = 0.0f;

  // The record of each line-side list that applies where the train is.
  GradNode* current_grad = nullptr;
  SpeedNode* current_speed = nullptr;
  WarnNode* current_warn = nullptr;
  PlaceNode* current_place = nullptr;
  NeutralNode* current_neutral = nullptr;
  StationNode* current_station = nullptr;
  TimingNode* current_timing = nullptr;
  SignalPair signal_pair;
};

// Sets the variables, puts the terminal in key mode and draws the cab.
void start_drive(DriveLoop& loop, const DriveSetup& drive);
// One frame in its fixed order, ending with one refresh.
void run_frame(DriveLoop& loop);
// Back to the menu colours and line mode.
void finish_drive();

// Watches every drive of the program run from outside it, as a tool that
// draws a replayed drive's speed curve does. Told of each drive's start and
// of each frame after it has run; it only looks.
class DriveWatcher {
 public:
  virtual ~DriveWatcher() = default;
  virtual void drive_started(const DriveLoop& loop) = 0;
  virtual void frame_run(const DriveLoop& loop) = 0;
};

// The watcher of the drives from now on; nullptr for none.
void watch_drives(DriveWatcher* watcher);

void driver(int air_brakes, int loco_count, const std::array<int, 4>& loco_numbers, float double_time_speed,
            float quad_time_speed, float power_efficiency, float train_weight, const RouteData& route,
            const LocoRecord& loco, const TrainRecord& train);

}  // namespace kx
