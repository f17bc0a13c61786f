// Booked station stops: announcement, running in, the stop and its dwell,
// the right-away and, at the last station, the end of the turn.
#pragma once

#include <cstdint>

#include "database/records.h"

namespace kx {

enum StationStage : int {
  kStationApproaching = 0,  // the current station is ahead
  kStationAnnounced = 1,    // name shown; short of the platform
  kStationRunningIn = 2,    // on the platform; short of the stopping range
  kStationInRange = 3,      // in the stopping range (where every run starts)
  kStationStopped = 4,      // at rest, waiting for the right-away (or the report)
  kStationRightAway = 5,    // right-away given; waiting for the train to move
  // The right-away was given at the final record of a list that does not
  // mark it as the last station: there is no further stop to look for, and
  // the module does nothing more this run.
  kStationListEnded = 6,
};

struct StationState {
  int state = kStationInRange;
  int wait_time = 0;   // run second after which the right-away may come
  int wrong_stop = 0;  // a stop short of the range has been reported here
  int last_yards = 0;  // yards figure last written on row 19
};
StationState& station_state();

// Returns the current station: the same one, or the next once the train has
// left after the right-away.
StationNode* updateStation(const float& mileage, StationNode* station, int run_secs, float speed,
                           std::uint32_t& events, int first_frame);

}  // namespace kx
