#include "support/lineside_database.h"

#include "database/node_list_io.h"
#include "setup/drive_setup.h"
#include "support/database_files.h"
#include "support/sim_fixture.h"
#include "unit/database/catalogue_fixture.h"

namespace kx::testing {

LocoRecord plain_class() {
  LocoRecord loco = sim_test_loco();
  loco.max_locos = 1;
  loco.range_top = loco.range_bottom;
  loco.vacuum_brake = 0;
  loco.eth_index = 0;
  loco.min_load = 4;
  loco.max_load = 12;
  return loco;
}

void write_lineside_database(LinesideRoute& lines) {
  write_records<RouteRecord>("ROUTE", {route_entry("Lineside Test Line", "LSIDE", 0, 4.0f)});
  write_records<SchedRecord>("LSIDE", {sched_entry("1000 Alder Street - Fernley", "LS10", 10 * 3600)});
  write_records<ClassRecord>("CLASS", {class_entry("Class 47 Test", "C47T")});
  LocoRecord loco = plain_class();
  write_loco("C47T", loco, loco.effort);
  save_list(lines.gradients.head(), "LSIDE");
  save_list(lines.speeds.head(), "LSIDE");
  save_list(lines.warnings.head(), "LSIDE");
  save_list(lines.places.head(), "LSIDE");
  save_list(lines.neutrals.head(), "LSIDE");
  save_list(lines.stations.head(), "LS10");
  save_list(lines.timings.head(), "LS10");
  save_list(lines.signals.head(), "LS10");
}

SetUpRecords::~SetUpRecords() { kolm_free(route); }

int SetUpRecords::load() {
  return kolm_load(loco, route, train, loco_numbers, loco_count, power_efficiency, air_brakes, train_weight,
                   double_time_speed, quad_time_speed);
}

void start_loaded_drive(SimDrive& sim, const SetUpRecords& r) {
  sim.loco = r.loco;
  sim.train = r.train;
  sim.route.data = r.route;
  sim.setup = DriveSetup{r.air_brakes,        r.loco_count,       r.loco_numbers, r.double_time_speed,
                         r.quad_time_speed,   r.power_efficiency, r.train_weight};
  sim.starting_line_speed = 0;
  sim.frame_seconds = 0.1f;
  sim.start();
  sim.frame();
}

}  // namespace kx::testing
