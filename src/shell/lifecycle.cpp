#include "shell/lifecycle.h"

#include "platform/platform.h"
#include "autopilot/demo_drive.h"
#include "setup/drive_setup.h"
#include "console/screen.h"
#include "shell/help.h"
#include "shell/run_history.h"
#include "sim/cab_mode.h"
#include "sim/drive_loop.h"

namespace kx {

unsigned random_seed_from(long secs, long usecs) { return seed_from_time_of_day(secs, usecs); }

void start_kolm() {
  finish_screen();
  TimeOfDay now;
  if (platform().clock.wall_time(now)) {
    platform().random.seed(random_seed_from(static_cast<long>(now.secs), static_cast<long>(now.usecs)));
  } else {
    console().print("PANIC: Gettime failed !!\n");
    console().refresh_screen();
  }
}

void finish_kolm() {
  Console& screen = console();
  screen.set_attr(kMenuColour);
  screen.clear_screen();
  screen.refresh_screen();
}

void draw_main_menu() {
  kolm_header();
  Console& screen = console();
  screen.set_attr(kMenuColour);
  screen.print_at(11, 24, "D - Drive a Train");
  screen.print_at(12, 24, "H - Help and Information");
  screen.print_at(15, 22, "F - Finish Playing Kolmatrax");
  screen.refresh_screen();
}

namespace {

void show_farewell() {
  kolm_header();
  console().print_at(15, 15, "Thank you for playing KOLMATRAX - Press a Key");
  console().refresh_screen();
  console().read_key();
}

// One drive: the set-up, the drive if the set-up succeeded, and the freeing
// of the lists the set-up loaded, whatever happened.
void drive_a_train(DriveRecords& r, bool autopilot) {
  if (kolm_load(r.loco, r.route, r.train, r.loco_numbers, r.loco_count, r.power_efficiency, r.air_brakes,
                r.train_weight, r.double_time_speed, r.quad_time_speed) == 1) {
    if (autopilot) {
      pilot_driver(r);
    } else {
      driver(r.air_brakes, r.loco_count, r.loco_numbers, r.double_time_speed, r.quad_time_speed,
             r.power_efficiency, r.train_weight, r.route, r.loco, r.train);
      if (RunHistory* history = kept_history()) history->drive_ended(r);
    }
  }
  kolm_free(r.route);
}

}  // namespace

void kolm_main(const ProgramOptions& options) {
  cab_mode_state() = CabModeState{options.autopilot, !options.replay_file.empty()};
  DriveRecords drive_records;  // kept for the whole program run
  bool playing = true;
  while (playing) {
    bool drive = false;
    start_screen();
    draw_main_menu();
    switch (read_valid("dD hH fF")) {
      case 'd':
      case 'D':
        drive = true;
        break;
      case 'h':
      case 'H':
        kolm_help();
        break;
      default:
        show_farewell();
        playing = false;
        break;
    }
    finish_screen();
    if (drive) drive_a_train(drive_records, options.autopilot);
  }
}

}  // namespace kx
