// The line-side route as a database in the working folder, and the drive
// set-up over it with the first choice everywhere:
//
//   ROUTE.rou  "Lineside Test Line", files LSIDE (.gra .spd .wng .plc .ntl .sch)
//   LSIDE.sch  "1000 Alder Street - Fernley", files LS10 (.stn .tmg .sgl)
//   CLASS.cls  "Class 47 Test", files C47T (.lmd .tef)
#pragma once

#include <array>

#include "database/drive_records.h"
#include "database/records.h"
#include "support/lineside_route.h"
#include "support/sim_fixture.h"

namespace kx::testing {

// A class the set-up asks nothing about: one locomotive with one number,
// air brakes only, no heating, 4 to 12 coaches; the physics of the sim tests.
LocoRecord plain_class();

void write_lineside_database(LinesideRoute& lines);

// Route, schedule and class; power E; a Mark 3 rake; full load; double time
// from 30 mph, quadruple never; the key that starts the drive.
inline constexpr const char* kLinesideSetUpKeys = "qqq" "e" "dRqq" "b" "bd" "x";

// The records a set-up fills, as main() keeps them; the lists are freed at
// the end of the object's life.
struct SetUpRecords {
  ~SetUpRecords();
  // kolm_load with whatever keys the console holds.
  int load();

  LocoRecord loco{};
  RouteData route;
  TrainRecord train{};
  std::array<int, 4> loco_numbers{};
  int loco_count = 0;
  float power_efficiency = 0.0f;
  int air_brakes = -1;
  float train_weight = 0.0f;
  float double_time_speed = 0.0f;
  float quad_time_speed = 0.0f;
};

// Points the stepped drive at what the set-up loaded (the lists stay the
// set-up's) and starts it: line speeds from the route, 0.1 s frames.
void start_loaded_drive(SimDrive& sim, const SetUpRecords& records);

}  // namespace kx::testing
