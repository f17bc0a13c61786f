// The drive set-up: every choice a drive needs, in a fixed order, and the
// loading of everything the chosen route, schedule and class name.
#pragma once

#include <array>

#include "database/records.h"
#include "database/drive_records.h"

namespace kx {

// Everything a drive needs, as the set-up fills it and the driving loop
// reads it. The main loop keeps one set for the whole program run; each
// set-up overwrites it.
struct DriveRecords {
  LocoRecord loco{};
  RouteData route;
  TrainRecord train;
  std::array<int, 4> loco_numbers{};
  int loco_count = 1;
  float power_efficiency = 1.0f;
  int air_brakes = 1;
  float train_weight = 0.0f;
  float double_time_speed = 500.0f;
  float quad_time_speed = 500.0f;
};

// Leads the player from the route selection to the train details screen and
// fills every drive record in place. 1 when the drive can start; 0 when a
// catalogue or list failed to load (the lists already loaded stay in route,
// for kolm_free).
int kolm_load(LocoRecord& loco, RouteData& route, TrainRecord& train, std::array<int, 4>& loco_numbers,
              int& loco_count, float& power_efficiency, int& air_brakes, float& train_weight,
              float& double_time_speed, float& quad_time_speed);

// Frees the eight line-side lists of route (gradients, speeds, warnings,
// places, neutral sections, stations, timing points, signals) and leaves
// their heads null.
void kolm_free(RouteData& route);

}  // namespace kx
