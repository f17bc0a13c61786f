// The booked times a train running to time keeps: each timing point, to be
// passed no earlier than booked, and each booked stop but the one it starts
// from, to be stood at no earlier than booked.
//
// A stop's booked arrival is the time of the stopping timing points that
// the stop settles (the train stands beyond them there), and no earlier
// than the station's earliest departure less the shortest dwell, so that
// the train stands there no longer than it must and leaves on time.
#pragma once

#include <climits>
#include <cstddef>
#include <vector>

#include "autopilot/speed_plan.h"
#include "database/drive_records.h"

namespace kx {

struct BookedPoint {
  float mileage = 0.0f;  // the timing point, or the far end of the station
  int time = 0;          // run seconds
  const StationNode* station = nullptr;  // the stop; nullptr for a point passed
};

// What the driver running to time keeps in mind between frames.
struct TimeKeeping {
  bool booked = false;  // points worked out, where the drive began
  std::vector<BookedPoint> points;
  std::size_t next = 0;  // the next point to keep
  RoadGrid road;         // from the train to that point, as last planned
  Easing easing;         // how much time the last plan gave away
  double planned_at = -1.0e9;  // run seconds of the last plan
  std::size_t planned_for = SIZE_MAX;
  bool coasting = false;
};

std::vector<BookedPoint> booked_points(const RouteData& route, float start_mileage);

// Moves on past the points behind the train: a timing point once passed,
// a stop once the train has left it (next_stop is then another station).
void pass_booked_points(TimeKeeping& keeping, float mileage, const StationNode* next_stop);

}  // namespace kx
