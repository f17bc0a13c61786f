#include "autopilot/demo_drive.h"

#include "autopilot/autopilot.h"
#include "autopilot/pilot_console.h"
#include "platform/platform.h"

namespace kx {

void pilot_driver(const DriveRecords& r) {
  Platform& outer = platform();
  PilotConsole cab(outer.console);
  Platform services{cab, outer.clock, outer.speaker, outer.random};
  install_platform(&services);
  const DriveSetup drive{r.air_brakes,       r.loco_count,   r.loco_numbers, r.double_time_speed,
                         r.quad_time_speed,  r.power_efficiency, r.train_weight, &r.route,
                         &r.loco,            &r.train};
  DriveLoop loop;
  Autopilot pilot;
  start_drive(loop, drive);
  autopilot_start(pilot, loop.drive, Driving::kToTime);  // a demonstration keeps time
  while (loop.run_state == 1) {
    cab.push_pilot_keys(autopilot_keys(pilot, loop, cab.mirror()));
    run_frame(loop);
  }
  finish_drive();
  install_platform(&outer);
}

}  // namespace kx
