/*
 * Draws a route's gradients, heights and line speeds as a terminal chart, and optionally as an SVG
 * file, with a speed trace laid over them. Without --recording, the callback picks a database
 * folder and loads the chosen drive. It then adds the route's heights table and, when a schedule,
 * a class or --to-time was given, runs the autopilot headless and traces each frame into the
 * profile. With --recording, it replays the recording instead: a RecordedDrives watcher collects
 * one profile per drive, and the chosen one is drawn from the replay's finish hook, optionally
 * beside the careful driver's run and a table of times. Paths given on the command line are made
 * absolute before the working folder changes.
 */
#include "commands/profile_command.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <unistd.h>

#include "autopilot/clear_signals.h"
#include "autopilot/headless.h"
#include "autopilot/pilot_run.h"
#include "shell/database_folder.h"
#include "commands/data_commands.h"
#include "commands/drive_compare.h"
#include "commands/pilot_options.h"
#include "commands/recorded_profile.h"
#include "commands/replay_command.h"
#include "commands/route_profile.h"
#include "datatext/heights_table.h"

namespace kx {

namespace {

constexpr const char* kProfileCommand = "kolmatrax-data profile";

// drive_number counts from 1; drive_number and compare are accepted only together with recording,
// as the option wiring requires.
struct ProfileOptions {
  PilotCommandOptions drive;
  std::string svg;
  bool plain = false;
  bool color = false;
  std::string recording;
  int drive_number = 1;
  bool to_time = false;
  bool compare = false;
};

// The chart on standard output, and the SVG file when one was asked for.
int draw(const RouteProfile& profile, const ProfileOptions& options) {
  if (!options.svg.empty()) {
    std::ofstream out(options.svg, std::ios::trunc);
    out << profile_svg(profile);
    out.close();  // a close that fails (a full disc) loses the file too
    if (!out) {
      std::cerr << kProfileCommand << ": cannot write " << options.svg << "\n";
      return kExitUsage;
    }
  }
  // Colour codes only for a terminal: a chart sent to a file or a pipe reads
  // as plain text, unless --color asks for them.
  const bool colours = options.color || (!options.plain && isatty(STDOUT_FILENO) == 1);
  std::cout << profile_chart(profile, colours);
  std::cout.flush();
  return kExitSuccess;
}

// Names given on the command line, made absolute before the working folder
// moves into the database folder.
std::string absolute_path(const std::string& path) {
  // An empty name (no --svg, no --recording) stays empty, so callers' emptiness checks still mean
  // "not given"; a name that cannot be resolved is kept as typed.
  if (path.empty()) return path;
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.string();
}

int run_profile(ProfileOptions& options, bool with_run) {
  if (!apply_brake_choice(options.drive)) {
    std::cerr << kProfileCommand << ": --brakes must be air or vacuum\n";
    return kExitUsage;
  }
  // Resolved before the folder change below, so a relative --svg is written where the command was
  // run.
  options.svg = absolute_path(options.svg);
  InDatabaseFolder folder(options.drive.db);
  // On a problem, the folder object still moves back on leaving this function if it was entered.
  if (const std::string problem = folder.problem(); !problem.empty()) {
    std::cerr << kProfileCommand << ": " << problem << "\n";
    return kExitUsage;
  }
  HeadlessPlatform platform(1);
  DriveChoice& choice = options.drive.choice;
  choice.double_time_speed = 20.0f;
  choice.quad_time_speed = 80.0f;
  auto drive = std::make_unique<PilotDrive>();
  std::string error;
  if (!load_pilot_drive(choice, *drive, error)) {
    std::cerr << kProfileCommand << ": " << error << "\n";
    return kExitUsage;
  }
  RouteProfile profile = profile_of(drive->records.route, drive->route_distance);
  HeightsTable heights;
  // Heights are read relative to ".", which is now the database folder.
  if (!read_route_heights(".", drive->gradients_file, heights, error)) {
    std::cerr << kProfileCommand << ": " << error << "\n";
    return kExitUsage;
  }
  add_heights_table(profile, drive->records.route.grad_list, heights);
  profile.title = drive->route_name;
  // The subtitle and the "To time" title describe a run, so a profile of the route alone keeps
  // just the route name.
  if (with_run) profile.subtitle = drive->schedule_name + " - " + drive->class_name;
  if (with_run && options.to_time) profile.title = "To time: " + profile.title;
  if (with_run) {
    clear_every_signal(drive->records.route.sig_list);
    PilotRunOptions run;
    run.driving = options.to_time ? Driving::kToTime : Driving::kFastest;
    // Each frame appends the train's mileage and speed to profile's run trace, which draw then
    // plots; the lambda holds profile by reference.
    run.after_frame = [&profile](const DriveLoop& loop) { trace_run(profile, loop.mileage, loop.speed); };
    run_pilot_drive(drive->setup(), platform.screen, platform.clock, run);
  }
  return draw(profile, options);
}

// The chosen drive of a replayed recording, once the replay has ended: in
// full, or up to where the replay stopped (its line on standard error says
// where and why, and its status stands).
int draw_recorded(const RecordedDrives& recorded, const ProfileOptions& options, int replay_status) {
  const auto& drives = recorded.drives();
  // CLI11 has already checked that drive_number is positive, so only the upper bound is tested
  // here; a recording with no drives fails for any number.
  if (options.drive_number > static_cast<int>(drives.size())) {
    std::cerr << kProfileCommand << ": the recording holds " << drives.size() << " drive" << (drives.size() == 1 ? "" : "s")
              << ", not drive " << options.drive_number << "\n";
    return kExitUsage;
  }
  const auto chosen = static_cast<std::size_t>(options.drive_number - 1);
  if (!options.compare) {
    const int status = draw(drives[chosen], options);
    // A failed draw wins; otherwise the replay's own status passes through, so a replay that went
    // out of step still ends with kExitFindings.
    return status != kExitSuccess ? status : replay_status;
  }
  // A copy, so the comparison can add the careful driver's run without changing the recorded
  // drives.
  RouteProfile profile = drives[chosen];
  DriveComparison comparison;
  std::string error;
  reset_program_run_state();  // the careful driver starts as a fresh program would
  if (!compare_recorded_drive(recorded.trains()[chosen], profile, comparison, error)) {
    std::cerr << kProfileCommand << ": " << error << "\n";
    return kExitUsage;
  }
  const int status = draw(profile, options);
  if (status != kExitSuccess) return status;
  std::cout << "\n" << comparison_table(comparison);
  return replay_status;
}

// db_given decides whether the program options name a folder; without it, enter_database_folder
// makes kolmatrax's own choice.
int run_recorded_profile(ProfileOptions& options, bool db_given) {
  const std::string recording = absolute_path(options.recording);
  options.svg = absolute_path(options.svg);
  // The replay reads the database the program would: --db, or the same choice
  // as kolmatrax makes without it.
  ProgramOptions program;
  if (db_given) program.database_folder = options.drive.db;
  // Any result other than kRunProgram is returned as the command's status, and nothing is
  // replayed.
  if (int entered = enter_database_folder(program, kProfileCommand); entered != kRunProgram) return entered;
  // Titles name the recording by its file name only.
  RecordedDrives recorded(std::filesystem::path(recording).filename().string());
  // A stream with no buffer is in a failed state, so everything the replay writes about drive ends
  // is dropped.
  std::ostream run_ends(nullptr);  // the replay's report screens are not wanted here
  ReplayUse use;
  use.command = kProfileCommand;
  use.say_clean_end = false;
  use.drives = &recorded;
  // finish runs at a clean end and also from the replay's stop handler, which exits the process
  // with its result, so drawing must happen here rather than after replay_headless returns.
  use.finish = [&](int status) {
    watch_drives(nullptr);
    return draw_recorded(recorded, options, status);
  };
  return replay_headless(recording, run_ends, std::cerr, use);
}

}  // namespace

void add_profile_command(CLI::App& app, int& status) {
  // Shared, so the options outlive this function for the callback that CLI11 runs after parsing.
  auto options = std::make_shared<ProfileOptions>();
  CLI::App* command = app.add_subcommand("profile", "Draw a route's profile and a run's speed");
  command->footer(
      "Draws the gradients, heights, line speeds, stations, neutral sections and\n"
      "signals; with --sched or --class the speed of the calculated run, with\n"
      "--recording a recorded drive's, and with --compare beside it the careful\n"
      "driver's and a table of where the time went.");
  add_drive_choice_options(*command, options->drive, true);
  command->add_option("--svg", options->svg, "also write the picture as SVG to this file");
  CLI::Option* plain = command->add_flag("--plain", options->plain, "no colours in the chart, even on a terminal");
  command->add_flag("--color", options->color, "colours in the chart even when not on a terminal")->excludes(plain);
  command->add_flag("--to-time", options->to_time,
                    "draw the run driven to time, as the demonstration drive does, instead of as fast as the rules "
                    "allow");
  CLI::Option* recording =
      command->add_option("--recording", options->recording,
                          "draw the speed of a drive recorded with kolmatrax --record FILE, over the line speeds of "
                          "its route (the recording is replayed on the database)")
          ->option_text("FILE");
  command->add_option("--drive", options->drive_number, "with --recording: which drive of the session (default 1)")
      ->check(CLI::PositiveNumber)
      ->needs(recording);
  command->add_flag("--compare", options->compare,
                    "with --recording: also draw the careful driver's drive to time of the same train, and print "
                    "the running times of both, section by section, beside the booked ones")
      ->needs(recording);
  // A recording brings its own route, schedule and train, so every choosing option is refused
  // beside it; --db stays allowed.
  for (const char* chosen :
       {"--route", "--sched", "--class", "--locos", "--rake", "--brakes", "--load", "--efficiency", "--to-time"}) {
    recording->excludes(command->get_option(chosen));
  }
  command->callback([options, command, &status] {
    if (!options->recording.empty()) {
      status = run_recorded_profile(*options, command->count("--db") > 0);
      return;
    }
    // Only the calculated profile takes kolmatrax's usual folder here; the recorded path leaves
    // that choice to enter_database_folder.
    if (command->count("--db") == 0) options->drive.db = usual_database_folder();
    // A route alone draws just the route; any of these three options asks for a run as well.
    const bool with_run =
        command->count("--sched") > 0 || command->count("--class") > 0 || command->count("--to-time") > 0;
    status = run_profile(*options, with_run);
  });
}

}  // namespace kx
