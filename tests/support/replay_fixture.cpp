#include "support/replay_fixture.h"

#include "platform/platform.h"
#include "platform/recording_services.h"
#include "platform/speaker.h"
#include "shell/lifecycle.h"
#include "support/database_files.h"
#include "support/lineside_lists.h"
#include "commands/replay_command.h"
#include "unit/database/catalogue_fixture.h"
#include "unit/setup/setup_classes.h"

namespace kx::testing {
namespace {

void write_route(const char* files, int gradient, const char* place_name) {
  write_records<GradRecord>(files, {GradRecord{gradient, 400.0f}});
  write_records<SpeedRecord>(files, {SpeedRecord{90, 90, 0, 0, 0, 2, 100, 400.0f}});
  write_records<WarnRecord>(files, {WarnRecord{0, 0, 0, 400.0f, 400.0f, 400.0f, 400.0f}});
  PlaceRecord place{};
  set_text(place.name, place_name);
  place.until = 400.0f;
  write_records<PlaceRecord>(files, {place});
  write_records<NeutralRecord>(files, {NeutralRecord{400.0f}});
}

// The only station is the last; the train starts within its stopping range
// when stop_until reaches past 0.15 miles.
void write_schedule(const char* files, float stop_from, float stop_until) {
  StationRecord station{};
  set_text(station.name, "                              Fernley");
  station.last = 1;
  station.random = 10;
  station.platform = stop_from - 0.05f;
  station.stop = stop_from;
  station.until = stop_until;
  write_records<StationRecord>(files, {station});
  write_records<TimingRecord>(files, {TimingRecord{0, 0, 400.0f}});
  SigRecord signal{};
  signal.until = 400.0f;
  signal.visible = 399.0f;
  signal.type = 10;
  signal.blockage = 100;
  write_records<SigRecord>(files, {signal});
}

EffortTable falling_effort(float max_te) {
  EffortTable effort{};
  for (std::size_t mph = 0; mph < effort.size(); ++mph) {
    effort[mph] = mph < 10 ? max_te : max_te * 10.0f / static_cast<float>(mph);
  }
  return effort;
}

}  // namespace

void write_replay_database() {
  write_records<RouteRecord>("ROUTE", {route_entry("Terminus Line", "KXTRM", 0, 30.0f),
                                       route_entry("Bank Line", "KXBNK", 0, 30.0f)});
  write_route("KXTRM", 0, "Fernley");
  write_records<SchedRecord>("KXTRM", {sched_entry("0700 Fernley", "KXT07", 7 * 3600)});
  write_schedule("KXT07", 0.1f, 0.3f);
  write_route("KXBNK", 30, "Bank Foot");
  write_records<SchedRecord>("KXBNK", {sched_entry("0815 Bank Top", "KXB08", 8 * 3600 + 15 * 60)});
  write_schedule("KXB08", 20.0f, 20.3f);
  write_records<ClassRecord>("CLASS", {class_entry("Class 47 Test", "C47T")});
  LocoRecord loco = hauled_class();
  loco.max_speed = 100;
  loco.eth_index = 0;
  loco.max_te = 60000.0f;
  loco.red_te = 50000.0f;
  loco.up_yellow_te = 40000.0f;
  loco.yellow_te = 25000.0f;
  loco.max_cont = 8;
  loco.notch_at_0 = 4;
  loco.max_cont_at = 20.0f;
  write_loco("C47T", loco, falling_effort(loco.max_te));
}

std::vector<PlayerMove> set_up_moves(bool second_route) {
  std::vector<PlayerMove> moves = {{0, "d"}};
  if (second_route) moves.push_back({0, "n"});
  // Route, schedule, class; power E; a Mark 3 rake; load, double and
  // quadruple time speeds; the train details.
  for (const char* keys : {"q", "q", "q", "e", "d", "R", "q", "q", "b", "b", "d", "x"}) moves.push_back({0, keys});
  return moves;
}

RecordedSession record_session(const std::string& path, const std::vector<PlayerMove>& moves,
                               std::int64_t start_secs, bool autopilot) {
  VirtualConsole screen;
  ScriptedPlayer player(screen, moves);
  ManualClock clock;
  clock.set(start_secs, 270000);
  SilentSpeaker speaker;
  Random random;
  RecordingWriter recording;
  std::string error;
  RecordedSession session;
  if (!recording.open(path, error)) {
    session.last_screen = error;
    return session;
  }
  if (autopilot) recording.note_autopilot();
  RecordingConsole recorded_screen(player, recording);
  RecordingClock recorded_clock(clock, recording);
  Platform services{recorded_screen, recorded_clock, speaker, random};
  // Nothing may point at this session's services once it is over, even when
  // the player's moves ran out and the test ends with an exception.
  struct Installed {
    Installed(Platform& services, RecordingWriter& recording) {
      install_platform(&services);
      watch_database_files(&recording);
    }
    ~Installed() {
      watch_database_files(nullptr);
      install_platform(nullptr);
    }
  } installed(services, recording);
  reset_program_run_state();
  try {
    ProgramOptions options;
    options.autopilot = autopilot;
    start_kolm();
    kolm_main(options);
    finish_kolm();
  } catch (const ScriptEnded&) {
    // The player had no move left where the program waited: the test fails
    // on all_moves_made with the screen where it stopped.
    session.last_screen = "the player's moves ran out here:\n" + screen.dump();
    return session;
  }
  recording.finish();
  session.run_ends = player.run_ends();
  session.all_moves_made = player.all_moves_made();
  session.last_screen = "the last screen:\n" + screen.dump();
  return session;
}

}  // namespace kx::testing
