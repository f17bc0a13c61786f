// Whole sessions recorded on a small database, for the replay tests: the
// database written by the record encoders into the working folder, and a
// session played by a scripted player on the virtual platform, written down
// as the program's own --record would write it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/scripted_player.h"

namespace kx::testing {

// Two routes of one schedule each, and one class:
//   "Terminus Line" (KXTRM): level, 90 mph; the train starts standing at the
//     only station, the last, so the turn ends as soon as it has stopped there.
//   "Bank Line" (KXBNK): a 1 in 30 bank rising from the start; a train left
//     without power and brakes rolls back down it.
// Class "Class 47 Test" (C47T): one locomotive, air brakes, no heating.
void write_replay_database();

struct RecordedSession {
  std::string run_ends;  // the report and dismissal screens, as the replay tool prints them
  bool all_moves_made = false;
  std::string last_screen;
};

// Plays a whole session (program start to finish) with these moves and
// records it in path. The time of day at start (and so the seed) is
// start_secs. With autopilot, the autopilot drives the drives, as
// kolmatrax --autopilot --record does.
RecordedSession record_session(const std::string& path, const std::vector<PlayerMove>& moves,
                               std::int64_t start_secs, bool autopilot = false);

// The moves of a whole drive set-up on the replay database, from the main
// menu to the start of the drive; second_route picks the Bank Line.
std::vector<PlayerMove> set_up_moves(bool second_route);

}  // namespace kx::testing
