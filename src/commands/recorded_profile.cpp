/*
 * Follows a replay through its watcher hooks. When a drive starts, it builds that drive's route
 * profile, titles it from the catalogue choices, records the temporary restrictions in force, and
 * saves what it takes to drive the same train again. Each later frame extends the newest drive's
 * speed trace and its station times. drives_ and trains_ grow together, one entry each per drive.
 */
#include "commands/recorded_profile.h"

#include <algorithm>
#include <cstdio>

#include "database/catalogue_select.h"
#include "platform/platform.h"
#include "sim/pws.h"

namespace kx {

float drawn_length(const RouteData& route) {
  float length = static_cast<float>(route.route_length);
  // A station's until may lie beyond route_length; the drawn length stretches to cover it.
  for (const StationNode* s = route.station_list; s != nullptr; s = s->next) length = std::max(length, s->until);
  return length;
}

void RecordedDrives::drive_started(const DriveLoop& loop) {
  const DriveSetup& drive = loop.drive;
  RouteProfile profile = profile_of(*drive.route, drawn_length(*drive.route));
  // The set-up has just chosen them from the catalogues, as the player did.
  const CatalogueChoices& chosen = catalogue_choices();
  char train[64];
  std::snprintf(train, sizeof train, "%d loco%s, %.0f tons", drive.loco_count, drive.loco_count == 1 ? "" : "s",
                static_cast<double>(drive.train_weight));
  profile.title = "Drive " + std::to_string(drives_.size() + 1) + " of " + source_ + " - " + chosen.route;
  profile.subtitle = chosen.schedule + " - " + chosen.loco_class + ", " + train;
  profile.run_name = "recorded run";
  // The restrictions were drawn for this drive before it started.
  const PwsState& pws = pws_state();
  for (int i = 0; i < kMaxPws; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    // A slot whose at is below kNoPws holds a restriction; the other slots are skipped.
    if (pws.at[slot] < kNoPws) profile.restrictions.push_back({pws.at[slot], pws.until[slot], pws.pws_speed[slot]});
  }
  trace_run(profile, loop.mileage, loop.speed);
  drives_.push_back(std::move(profile));
  RecordedTrain& recorded = trains_.emplace_back();
  recorded.chosen = chosen;
  recorded.setup = drive;
  recorded.loco = *drive.loco;
  recorded.train = *drive.train;
  recorded.random = platform().random;
  recorded.restrictions = pws;
  recorded.times.emplace(drive.route->station_list, drive.route->timing_list);
}

void RecordedDrives::frame_run(const DriveLoop& loop) {
  // A frame that arrives before any drive has started is ignored, since there is no profile yet to
  // extend.
  if (drives_.empty()) return;
  trace_run(drives_.back(), loop.mileage, loop.speed);
  RecordedTrain& recorded = trains_.back();
  recorded.times->observe(static_cast<float>(loop.mileage), loop.speed, loop.run_secs);
  recorded.departures.observe(loop.speed, loop.run_secs);
}

}  // namespace kx
