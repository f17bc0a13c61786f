#include "tools/profile_command.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "autopilot/clear_signals.h"
#include "autopilot/headless.h"
#include "autopilot/pilot_run.h"
#include "tools/data_commands.h"
#include "tools/pilot_options.h"
#include "tools/route_profile.h"

namespace kx {

namespace {

struct ProfileOptions {
  PilotCommandOptions drive;
  std::string svg;
  bool plain = false;
};

int run_profile(ProfileOptions& options, bool with_run) {
  if (!apply_brake_choice(options.drive)) {
    std::cerr << "kolmatrax-data profile: --brakes must be air or vacuum\n";
    return kExitUsage;
  }
  // The picture is written where the user asked, not in the database folder.
  if (!options.svg.empty()) options.svg = std::filesystem::absolute(options.svg).string();
  InDatabaseFolder folder(options.drive.db);
  if (!folder.entered()) {
    std::cerr << "kolmatrax-data profile: cannot open the database folder " << options.drive.db << "\n";
    return kExitUsage;
  }
  HeadlessPlatform platform(1);
  DriveChoice& choice = options.drive.choice;
  choice.double_time_speed = 20.0f;
  choice.quad_time_speed = 80.0f;
  auto drive = std::make_unique<PilotDrive>();
  std::string error;
  if (!load_pilot_drive(choice, *drive, error)) {
    std::cerr << "kolmatrax-data profile: " << error << "\n";
    return kExitUsage;
  }
  RouteProfile profile = profile_of(drive->records.route, drive->route_distance);
  profile.title = drive->route_name + (with_run ? " - " + drive->schedule_name + " - " + drive->class_name : "");
  if (with_run) {
    clear_every_signal(drive->records.route.sig_list);
    PilotRunOptions run;
    float last = -1.0f;
    run.after_frame = [&profile, &last](const DriveLoop& loop) {
      if (loop.mileage - last >= 0.01f || loop.speed == 0.0f) {
        profile.run.emplace_back(loop.mileage, loop.speed);
        last = loop.mileage;
      }
    };
    run_pilot_drive(drive->setup(), platform.screen, platform.clock, run);
  }
  if (!options.svg.empty()) {
    std::ofstream out(options.svg, std::ios::trunc);
    out << profile_svg(profile);
    if (!out.flush()) {
      std::cerr << "kolmatrax-data profile: cannot write " << options.svg << "\n";
      return kExitUsage;
    }
  }
  std::cout << profile_chart(profile, !options.plain);
  return kExitSuccess;
}

}  // namespace

void add_profile_command(CLI::App& app, int& status) {
  auto options = std::make_shared<ProfileOptions>();
  CLI::App* command = app.add_subcommand(
      "profile", "draw a route's gradients, line speeds, stations, neutral sections and signals, and with a "
                 "schedule or class the speed of the calculated run");
  add_drive_choice_options(*command, options->drive, true);
  command->add_option("--svg", options->svg, "also write the picture as SVG to this file");
  command->add_flag("--plain", options->plain, "no colours in the terminal chart");
  command->callback([options, command, &status] {
    const bool with_run = command->count("--sched") > 0 || command->count("--class") > 0;
    status = run_profile(*options, with_run);
  });
}

}  // namespace kx
