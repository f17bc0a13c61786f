// The drives of a recorded session as route profiles: each drive's speed
// curve, frame by frame as the replay runs it, over the line speeds, height,
// stations and signals of the route it was driven on.
#pragma once

#include <string>
#include <vector>

#include "sim/drive_loop.h"
#include "commands/route_profile.h"

namespace kx {

// Watches the drives of a replay (see watch_drives) and keeps one profile a
// drive, in the order they were driven.
class RecordedDrives final : public DriveWatcher {
 public:
  // source names the recording in the profiles' titles.
  explicit RecordedDrives(std::string source) : source_(std::move(source)) {}

  void drive_started(const DriveLoop& loop) override;
  void frame_run(const DriveLoop& loop) override;

  const std::vector<RouteProfile>& drives() const { return drives_; }

 private:
  std::string source_;
  std::vector<RouteProfile> drives_;
};

// Miles to draw of a route: its length in the catalogue, or as far as its
// last station when that lies beyond.
float drawn_length(const RouteData& route);

}  // namespace kx
