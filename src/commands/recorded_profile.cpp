#include "commands/recorded_profile.h"

#include <algorithm>
#include <cstdio>

namespace kx {

float drawn_length(const RouteData& route) {
  float length = static_cast<float>(route.route_length);
  for (const StationNode* s = route.station_list; s != nullptr; s = s->next) length = std::max(length, s->until);
  return length;
}

void RecordedDrives::drive_started(const DriveLoop& loop) {
  const DriveSetup& drive = loop.drive;
  RouteProfile profile = profile_of(*drive.route, drawn_length(*drive.route));
  // The recording names no route or class; the drive's number and its train tell them apart.
  char train[64];
  std::snprintf(train, sizeof train, "%d loco%s, %.0f tons", drive.loco_count, drive.loco_count == 1 ? "" : "s",
                static_cast<double>(drive.train_weight));
  profile.title = "Drive " + std::to_string(drives_.size() + 1) + " of " + source_ + " - " + train;
  trace_run(profile, loop.mileage, loop.speed);
  drives_.push_back(std::move(profile));
}

void RecordedDrives::frame_run(const DriveLoop& loop) {
  if (!drives_.empty()) trace_run(drives_.back(), loop.mileage, loop.speed);
}

}  // namespace kx
