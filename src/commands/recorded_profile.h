// The drives of a recorded session as route profiles: each drive's speed
// curve, frame by frame as the replay runs it, over the line speeds, height,
// stations and signals of the route it was driven on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "autopilot/run_log.h"
#include "commands/route_profile.h"
#include "commands/section_times.h"
#include "database/catalogue_select.h"
#include "platform/random.h"
#include "sim/drive_loop.h"
#include "sim/pws.h"

namespace kx {

// What it takes to drive a recorded drive's train again: the choices as the
// player made them, the train as formed, the random generator and the
// temporary restrictions as they stood when the drive started; and the
// times the drive made at its stations and timing points.
struct RecordedTrain {
  CatalogueChoices chosen;
  DriveSetup setup;  // its pointers are the replay's, gone once the drive is over
  LocoRecord loco{};
  TrainRecord train;
  Random random;
  PwsState restrictions;
  std::optional<RunLog> times;
  DepartureWatch departures;
};

// Watches the drives of a replay (see watch_drives) and keeps one profile a
// drive, in the order they were driven.
class RecordedDrives final : public DriveWatcher {
 public:
  // source names the recording in the profiles' titles.
  explicit RecordedDrives(std::string source) : source_(std::move(source)) {}

  void drive_started(const DriveLoop& loop) override;
  void frame_run(const DriveLoop& loop) override;

  const std::vector<RouteProfile>& drives() const { return drives_; }
  const std::vector<RecordedTrain>& trains() const { return trains_; }

 private:
  std::string source_;
  std::vector<RouteProfile> drives_;
  std::vector<RecordedTrain> trains_;
};

// Miles to draw of a route: its length in the catalogue, or as far as its
// last station when that lies beyond.
float drawn_length(const RouteData& route);

}  // namespace kx
