#include "tools/runtime_command.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "autopilot/clear_signals.h"
#include "autopilot/headless.h"
#include "autopilot/pilot_run.h"
#include "autopilot/run_trace.h"
#include "tools/data_commands.h"
#include "tools/pilot_options.h"

namespace kx {

namespace {

struct RuntimeOptions {
  PilotCommandOptions drive;
  bool random_signals = false;
  unsigned seed = 1;
  bool csv = false;
  bool to_time = false;
  std::string trace;  // file for the drive frame by frame; empty for none
};

// The calculator lets time run faster at speed, as a player would: the
// physics is the same, only the frames fewer.
constexpr float kDoubleTimeSpeed = 20.0f;
constexpr float kQuadTimeSpeed = 80.0f;

struct Margin {
  int seconds;
  double percent;  // of the booked time from the start; 0 when nothing is booked
};

Margin margin_of(const RunRow& row) {
  const int seconds = row.booked - row.achieved;
  return {seconds, row.booked > 0 ? 100.0 * seconds / row.booked : 0.0};
}

void print_csv(const PilotDrive& drive, const PilotOutcome& outcome) {
  const int start = drive.records.route.start_time;
  std::printf("mileage,name,booked_secs,booked_clock,achieved_secs,achieved_clock,margin_secs,margin_percent\n");
  auto row_line = [start](const RunRow& row) {
    std::string name = row.name;
    for (char& c : name) c = c == ',' || c == '"' ? ' ' : c;
    std::printf("%.2f,%s,%d,%s,", static_cast<double>(row.mileage), name.c_str(), row.booked,
                clock_text(start + row.booked).c_str());
    if (!row.reached()) {
      std::printf(",,,\n");
      return;
    }
    const Margin margin = margin_of(row);
    std::printf("%d,%s,%d,%.1f\n", row.achieved, clock_text(start + row.achieved).c_str(), margin.seconds,
                margin.percent);
  };
  for (const RunRow& row : outcome.rows) row_line(row);
  if (!outcome.rows.empty()) {
    RunRow total = outcome.rows.back();
    total.name = "TOTAL";
    row_line(total);
  }
}

void print_table(const PilotDrive& drive, const PilotOutcome& outcome, bool random_signals, Driving driving) {
  const DriveRecords& r = drive.records;
  const int start = r.route.start_time;
  std::printf("Route:    %s\nSchedule: %s (starts %s)\n", drive.route_name.c_str(), drive.schedule_name.c_str(),
              clock_text(start).c_str());
  std::printf("Train:    %d x %s, %.1f tons, %d mph, %s brakes, power %.0f%%\n", r.loco_count,
              drive.class_name.c_str(), static_cast<double>(r.train_weight), r.train.max_train_speed,
              r.air_brakes == 1 ? "air" : "vacuum", static_cast<double>(r.power_efficiency * 100.0f));
  std::printf("Signals:  %s\n", random_signals ? "random, as in a drive" : "every signal clear");
  std::printf("Driving:  %s\n\n", driving_name(driving));
  std::printf("%6s  %-28s %6s %8s  %6s %8s  %6s %6s\n", "Miles", "Station / timing point", "Booked", "", "Run", "",
              "Margin", "%");
  auto row_line = [start](const RunRow& row, const char* name) {
    std::printf("%6.2f  %-28.28s %6d %8s  ", static_cast<double>(row.mileage), name, row.booked,
                clock_text(start + row.booked).c_str());
    if (!row.reached()) {
      std::printf("%6s %8s  %6s %6s\n", "-", "", "-", "");
      return;
    }
    const Margin margin = margin_of(row);
    std::printf("%6d %8s  %6d %6.1f\n", row.achieved, clock_text(start + row.achieved).c_str(), margin.seconds,
                margin.percent);
  };
  for (const RunRow& row : outcome.rows) row_line(row, row.name.c_str());
  if (!outcome.rows.empty()) row_line(outcome.rows.back(), "TOTAL");
  std::printf("\n");
  if (outcome.reported) {
    std::printf("Outcome:  run report, rating %.1f%%\n", static_cast<double>(outcome.rating));
    for (const std::string& line : outcome.report_lines) std::printf("          %s\n", line.c_str());
  } else if (outcome.dismissed) {
    std::printf("Outcome:  dismissed: %s\n", outcome.reason.c_str());
  } else {
    std::printf("Outcome:  the drive did not end (given up after %d run seconds)\n", outcome.run_secs);
  }
}

int run_runtime(RuntimeOptions& options) {
  if (!apply_brake_choice(options.drive)) {
    std::cerr << "kolmatrax-data runtime: --brakes must be air or vacuum\n";
    return kExitUsage;
  }
  std::ofstream trace;  // opened here, where a name given relative to the working folder means it
  if (!options.trace.empty()) {
    trace.open(options.trace, std::ios::trunc);
    if (!trace.is_open()) {
      std::cerr << "kolmatrax-data runtime: cannot write " << options.trace << "\n";
      return kExitUsage;
    }
  }
  InDatabaseFolder folder(options.drive.db);
  if (!folder.entered()) {
    std::cerr << "kolmatrax-data runtime: cannot open the database folder " << options.drive.db << "\n";
    return kExitUsage;
  }
  HeadlessPlatform platform(options.seed);
  DriveChoice& choice = options.drive.choice;
  choice.restrictions = options.random_signals;
  choice.double_time_speed = kDoubleTimeSpeed;
  choice.quad_time_speed = kQuadTimeSpeed;
  auto drive = std::make_unique<PilotDrive>();
  std::string error;
  if (!load_pilot_drive(choice, *drive, error)) {
    std::cerr << "kolmatrax-data runtime: " << error << "\n";
    return kExitUsage;
  }
  if (!options.random_signals) clear_every_signal(drive->records.route.sig_list);
  PilotRunOptions run;
  run.driving = options.to_time ? Driving::kToTime : Driving::kFastest;
  if (trace.is_open()) {
    write_trace_header(trace);
    run.after_frame = [&trace](const DriveLoop& loop) { write_trace_frame(trace, loop); };
  }
  const PilotOutcome outcome = run_pilot_drive(drive->setup(), platform.screen, platform.clock, run);
  if (trace.is_open() && !trace.flush()) {
    std::cerr << "kolmatrax-data runtime: cannot write " << options.trace << "\n";
    return kExitUsage;
  }
  if (options.csv) {
    print_csv(*drive, outcome);
  } else {
    print_table(*drive, outcome, options.random_signals, run.driving);
  }
  return outcome.reported ? kExitSuccess : kExitFindings;
}

}  // namespace

void add_runtime_command(CLI::App& app, int& status) {
  auto options = std::make_shared<RuntimeOptions>();
  CLI::App* command = app.add_subcommand(
      "runtime", "drive a schedule with the autopilot and table the time achieved at each station and timing point");
  add_drive_choice_options(*command, options->drive, true);
  command->add_flag("--random-signals", options->random_signals,
                    "drive with the normal random signals (and restrictions) instead of every signal clear");
  command->add_option("--seed", options->seed, "seed of the random generator (default 1)");
  command->add_flag("--csv", options->csv, "print the table as CSV");
  command->add_flag("--to-time", options->to_time,
                    "drive to time, as the demonstration drive does, instead of as fast as the rules allow");
  command->add_option("--trace", options->trace,
                      "write the drive frame by frame as CSV to this file (seconds, miles, mph, limit, notch, "
                      "brake level, gradient)")
      ->option_text("FILE");
  command->callback([options, &status] { status = run_runtime(*options); });
}

}  // namespace kx
