// A whole drive as the program makes one, headless: the line-side route
// written to database files, the set-up loading them (catalogues, lists,
// locomotive files), a turn from Alder Street to Fernley, and the lists
// freed. The memory check (valgrind) runs this drive.
#include <gtest/gtest.h>

#include "database/node_list_io.h"
#include "lineside/stations.h"
#include "sim/drive_loop.h"
#include "support/lineside_database.h"
#include "support/temp_folder.h"

namespace kx {
namespace {

using namespace kx::testing;

class DatabaseDriveTest : public WithSimDrive {
 protected:
  DatabaseDriveTest() { write_lineside_database(lines); }

  // The hand on the controls keeps every limit of the route: 30 mph, 20 over
  // the crossovers and past the junction signal, 10 into Fernley.
  static float speed_for(float mileage) {
    if (mileage < 0.8f) return 30.0f;
    if (mileage < 1.45f) return 20.0f;
    if (mileage < 2.35f) return 30.0f;
    if (mileage < 2.55f) return 20.0f;
    if (mileage < 3.0f) return 30.0f;
    return 10.0f;
  }

  TempFolder folder;
  LinesideRoute lines;
  SetUpRecords records;
};

TEST_F(DatabaseDriveTest, ATurnOverListsLoadedFromTheDatabaseFiles) {
  screen.push_keys(kLinesideSetUpKeys);
  ASSERT_EQ(records.load(), 1) << screen.dump();
  EXPECT_EQ(screen.keys_left(), 0u);
  EXPECT_EQ(list_length(records.route.sig_list), lines.signals.size());
  EXPECT_EQ(list_length(records.route.station_list), lines.stations.size());
  EXPECT_EQ(list_length(records.route.speed_list), lines.speeds.size());
  EXPECT_EQ(records.route.start_time, 10 * 3600);

  random.seed(1977);
  start_loaded_drive(sim, records);
  sim.press("1");
  sim.frame_seconds = 0.5f;
  int waited = sim.run_until([](const DriveLoop&) { return station_state().state == kStationRightAway; }, 2000);
  ASSERT_GE(waited, 0) << screen.dump();
  sim.frame_seconds = 0.1f;
  for (int guard = 0; guard < 200000 && sim.loop.run_state == 1 && !(sim.loop.mileage > kFernleyStop); ++guard) {
    sim.loop.brake_level = 0.0f;
    sim.loop.speed = speed_for(sim.loop.mileage);
    sim.frame();
  }
  sim.loop.speed = 0.0f;
  sim.loop.brake_level = 100.0f;
  sim.frames(400);
  EXPECT_EQ(sim.loop.run_state, 0) << screen.dump();
  EXPECT_EQ(screen.text(1, 25, 30), " SUCCESSFUL COMPLETION OF RUN ") << screen.dump();
  finish_drive();
}

}  // namespace
}  // namespace kx
