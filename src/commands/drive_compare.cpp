#include "commands/drive_compare.h"

#include <climits>
#include <cstdio>

#include "autopilot/headless.h"
#include "autopilot/pilot_run.h"
#include "autopilot/pilot_setup.h"
#include "commands/section_times.h"

namespace kx {

namespace {

// The careful driver's train: the recorded one, on the records loaded again.
void take_recorded_train(const RecordedTrain& recorded, DriveRecords& r) {
  const DriveSetup& s = recorded.setup;
  r.air_brakes = s.air_brakes;
  r.loco_count = s.loco_count;
  r.loco_numbers = s.loco_numbers;
  r.double_time_speed = s.double_time_speed;
  r.quad_time_speed = s.quad_time_speed;
  r.power_efficiency = s.power_efficiency;
  r.train_weight = s.train_weight;
  r.train = recorded.train;
}

std::string end_of(const PilotOutcome& outcome) {
  char text[96];
  if (outcome.reported) {
    std::snprintf(text, sizeof text, "run report, rating %.1f%%", static_cast<double>(outcome.rating));
    return text;
  }
  if (outcome.dismissed) return "dismissed: " + outcome.reason;
  return outcome.gave_up ? "given up, far behind time" : "no end";
}

std::string cell(int seconds) { return seconds == INT_MIN ? "-" : running_text(seconds); }

std::string difference(const CompareRow& row) {
  if (row.player == INT_MIN || row.careful == INT_MIN) return "";
  const int lost = row.player - row.careful;
  return lost > 0 ? "+" + running_text(lost) : running_text(lost);
}

}  // namespace

bool compare_recorded_drive(const RecordedTrain& recorded, RouteProfile& profile, DriveComparison& comparison,
                            std::string& error) {
  HeadlessPlatform platform(1);
  DriveChoice choice;
  choice.route = std::to_string(recorded.chosen.route_at);
  choice.schedule = std::to_string(recorded.chosen.schedule_at);
  choice.loco_class = std::to_string(recorded.chosen.class_at);
  choice.locos = recorded.setup.loco_count;
  PilotDrive drive;
  if (!load_pilot_drive(choice, drive, error)) return false;
  if (drive.class_name != recorded.chosen.loco_class || drive.schedule_name != recorded.chosen.schedule) {
    error = "the database no longer holds the recorded drive's schedule and class where it did";
    return false;
  }
  take_recorded_train(recorded, drive.records);
  // The line side's chances as the recorded drive met them.
  platform.random = recorded.random;
  pws_state() = recorded.restrictions;

  PilotRunOptions run;
  run.driving = Driving::kToTime;
  DepartureWatch careful_departures;
  profile.model_run.clear();
  run.after_frame = [&](const DriveLoop& loop) {
    trace_model_run(profile, loop.mileage, loop.speed);
    careful_departures.observe(loop.speed, loop.run_secs);
  };
  const PilotOutcome careful = run_pilot_drive(drive.setup(), platform.screen, platform.clock, run);
  profile.model_name = "careful driver, to time";

  const StationNode* stations = drive.records.route.station_list;
  const std::vector<RunRow>& player_rows = recorded.times->rows();
  const std::vector<SectionRow> player = section_rows(player_rows, stations, recorded.departures);
  const std::vector<SectionRow> model = section_rows(careful.rows, stations, careful_departures);
  comparison.rows.clear();
  for (std::size_t i = 0; i < careful.rows.size() && i < player_rows.size(); ++i) {
    // The timing list's closing record lies far beyond the route's end.
    if (careful.rows[i].mileage > profile.length) continue;
    CompareRow row;
    row.name = row_name(careful.rows[i], drive.records.route.place_list);
    row.mileage = careful.rows[i].mileage;
    if (model[i].stop >= 0) row.booked = model[i].booked;
    row.careful = model[i].timed() ? model[i].calculated : INT_MIN;
    row.player = player[i].timed() ? player[i].calculated : INT_MIN;
    comparison.rows.push_back(row);
  }
  comparison.careful_end = end_of(careful);
  return true;
}

std::string comparison_table(const DriveComparison& comparison) {
  std::string out;
  char line[128];
  std::snprintf(line, sizeof line, "%6s  %-28s %7s %7s %7s %8s\n", "Miles", "Station / timing point", "Booked",
                "Careful", "You", "You lost");
  out += line;
  for (const CompareRow& row : comparison.rows) {
    std::snprintf(line, sizeof line, "%6.2f  %-28.28s %7s %7s %7s %8s\n", static_cast<double>(row.mileage),
                  row.name.c_str(), row.booked == INT_MIN ? "" : running_text(row.booked).c_str(),
                  cell(row.careful).c_str(), cell(row.player).c_str(), difference(row).c_str());
    out += line;
  }
  out += "\nRunning times from the departure from the stop before (at a station, to the\n"
         "train coming to rest there): booked, the careful driver's drive to time of the\n"
         "same train, and yours. You lost: your time less the careful driver's (- where\n"
         "you gained). The careful driver's drive ended with the " +
         comparison.careful_end + ".\n";
  return out;
}

}  // namespace kx
