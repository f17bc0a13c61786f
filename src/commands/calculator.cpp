#include "commands/calculator.h"

#include "autopilot/clear_signals.h"
#include "autopilot/headless.h"

namespace kx {

namespace {

// The calculator lets time run faster at speed, as a player would: the
// physics is the same, only the frames fewer.
constexpr float kDoubleTimeSpeed = 20.0f;
constexpr float kQuadTimeSpeed = 80.0f;

}  // namespace

bool run_calculator(PilotCommandOptions& options, bool random_signals, unsigned seed, PilotDrive& drive,
                    CalculatorRun& run, std::string& error, Driving driving,
                    const std::function<void(const DriveLoop&)>& trace) {
  HeadlessPlatform platform(seed);
  DriveChoice& choice = options.choice;
  choice.restrictions = random_signals;
  choice.double_time_speed = kDoubleTimeSpeed;
  choice.quad_time_speed = kQuadTimeSpeed;
  if (!load_pilot_drive(choice, drive, error)) return false;
  if (!random_signals) clear_every_signal(drive.records.route.sig_list);
  PilotRunOptions watching;
  watching.driving = driving;
  watching.after_frame = [&run, &trace](const DriveLoop& loop) {
    run.departures.observe(loop.speed, loop.run_secs);
    if (trace) trace(loop);
  };
  run.outcome = run_pilot_drive(drive.setup(), platform.screen, platform.clock, watching);
  run.sections = section_rows(run.outcome.rows, drive.records.route.station_list, run.departures);
  return true;
}

}  // namespace kx
