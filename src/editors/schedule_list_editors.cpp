// The editors of the lists a schedule record names: stations, timing points
// and signals.
#include "database/node_lists.h"
#include "editors/editor_menu.h"
#include "editors/editor_prompts.h"
#include "editors/editors.h"
#include "editors/list_editor.h"
#include "editors/signal_tools.h"

namespace kx {

namespace {

// ---- stations ----

void stationDisplay(const StationRecord& r) {
  Console& screen = console();
  show_record_line("%s\n", r.name);
  screen.print("Dep: %s, Last: %d, Mintime: %d, Random: %d\n", r.dep, r.last, r.mintime, r.random);
  screen.print("Notify: %3.3f  Platform: %3.3f  Stop: %3.3f  Until: %3.3f\n", r.notify, r.platform, r.stop, r.until);
}

// The marks of a station lie in order: notify < platform < stop < until.
bool below_until(const StationRecord& r, double value) { return value < r.until; }
bool below_stop(const StationRecord& r, double value) { return value < r.stop; }
bool below_platform(const StationRecord& r, double value) { return value < r.platform; }

constexpr Prompt<StationRecord> kStationPrompts[] = {
    text_prompt<StationRecord>("\n Input the station: ", 79, [](StationRecord& r) -> char* { return r.name; }, true),
    text_prompt<StationRecord>("\n Input the departure time (blank if none): ", 9,
                               [](StationRecord& r) -> char* { return r.dep; }, false, true),
    whole_prompt<StationRecord>("\n Input the minimum time in seconds: ", nullptr, "mintime", &StationRecord::mintime),
    whole_prompt<StationRecord>("\n Input the random wait in seconds: ", nullptr, "random", &StationRecord::random),
    menu_prompt<StationRecord>("\n Is this the last station ?\n\n Y - Yes\n N - No\n\n Type ? ", nullptr, kYesNo,
                               &StationRecord::last),
    real_prompt<StationRecord>("\n Input the until distance (end of station): ", nullptr, "until", &StationRecord::until),
    real_prompt<StationRecord>("\n Input the stop distance (allowed range): ", nullptr, "stop", &StationRecord::stop,
                               below_until),
    real_prompt<StationRecord>("\n Input the platform distance: ", nullptr, "platform", &StationRecord::platform,
                               below_stop),
    real_prompt<StationRecord>("\n Input the notify distance: ", nullptr, "notify", &StationRecord::notify,
                               below_platform),
};

// ---- timing points ----

void timingDisplay(const TimingRecord& r) {
  console().print("Distance: %3.2f  Stopped: %d  Time: %d\n", r.distance, r.stopped, r.time);
}

constexpr Prompt<TimingRecord> kTimingPrompts[] = {
    real_prompt<TimingRecord>("\n Input the distance: ", nullptr, "distance", &TimingRecord::distance),
    whole_prompt<TimingRecord>("\n Input the time in seconds: ", nullptr, "time", &TimingRecord::time),
    menu_prompt<TimingRecord>("\n Stopped for this time ?\n\n Y - Yes\n N - No\n\n Type ? ", nullptr, kYesNo,
                              &TimingRecord::stopped),
};

// ---- signals ----

void sigDisplay(const SigRecord& r) {
  Console& screen = console();
  screen.print("Until: %3.2f,  Visible: %3.2f,  Range: %3.2f,  Junc Range: %3.2f\n", r.until, r.visible, r.range,
               r.junc_range);
  screen.print("Type: %d,  Junction: %d, AWS Fitted: %d,  Time: %d\n", r.type, r.junction, r.aws_fitted, r.time);
  screen.print("Speed: %3.2f,  Crossing Speed Slow: %3.2f, Crossing Speed Fast: %3.2f\n", r.change_speed,
               r.crossing_speed_slow, r.crossing_speed_fast);
  show_record_line("Random: %d, Slow Random %d, Random Slow: %d, Random Fast %d, Blockage: %d\n", r.random,
               r.slow_random, r.random_slow, r.random_fast, r.blockage);
}

#define KX_SIGNAL_TYPES                        \
  "\n SIGNAL TYPE\n\n"                         \
  " A - 5 Aspect Colour Light\n"               \
  " B - 4 Aspect Colour Light\n"               \
  " C - 3 Aspect Colour Light\n"               \
  " D - 2 Aspect Colour Light Distant\n"       \
  " E - 2 Aspect Colour Light Home\n"          \
  " F - Upper Quadrant Semaphore Distant\n"    \
  " G - Upper Quadrant Semaphore Home\n"       \
  " H - Lower Quadrant Semaphore Distant\n"    \
  " I - Lower Quadrant Semaphore Home\n"       \
  " J - Terminus Colour Light (R/A)\n"         \
  " K - Terminus Buffer Stops\n"               \
  " L - Terminus 3 Aspect Colour Light (R/2A)\n" \
  " M - Combined Upper Quadrant Semaphore\n"   \
  " N - Combined Lower Quadrant Semaphore\n\n"
#define KX_JUNCTION_TYPES         \
  "\n JUNCTION TYPE\n\n"          \
  " N - No Junction\n"            \
  " S - To Slow line jucntion\n"  \
  " F - To Fast line junction\n"  \
  " B - Both Junctions (S/F)\n"
#define KX_AWS "\n AWS\n\n N - No AWS\n Y - AWS Fitted\n"
#define KX_LEAVE " Q - Leave as before\n"

constexpr Choice kSignalTypeChoices[] = {{'A', 0}, {'B', 1}, {'C', 2},  {'D', 3},  {'E', 4},  {'F', 5},  {'G', 6},
                                   {'H', 7}, {'I', 8}, {'J', 9}, {'K', 10}, {'L', 11}, {'M', 12}, {'N', 13}};
constexpr Choice kJunctionTypes[] = {{'N', 0}, {'S', 1}, {'F', 2}, {'B', 3}};
constexpr Choice kAws[] = {{'N', 0}, {'Y', 1}};

constexpr Prompt<SigRecord> kSigPrompts[] = {
    real_prompt<SigRecord>("\n Input the until distance (location of signal): ", nullptr, "until", &SigRecord::until),
    real_prompt<SigRecord>("\n Input the visible distance (sighting of signal): ", nullptr, "visible", &SigRecord::visible),
    menu_prompt<SigRecord>(KX_SIGNAL_TYPES "\n Type ? ", KX_SIGNAL_TYPES KX_LEAVE "\n Type ? ", kSignalTypeChoices,
                           &SigRecord::type),
    menu_prompt<SigRecord>(KX_JUNCTION_TYPES "\n Type ? ", KX_JUNCTION_TYPES KX_LEAVE "\n Type ? ", kJunctionTypes,
                           &SigRecord::junction),
    menu_prompt<SigRecord>(KX_AWS "\n AWS ? ", KX_AWS KX_LEAVE "\n AWS ? ", kAws, &SigRecord::aws_fitted),
    real_prompt<SigRecord>("\n Input the distance before a change is allowed: ", nullptr, "range", &SigRecord::range),
    real_prompt<SigRecord>("\n Input the junc distance before a change is allowed: ",
                           "\n Input the junction distance before a change is allowed: ", "junc_range", &SigRecord::junc_range),
    real_prompt<SigRecord>("\n Input the maximum speed for a change: ", nullptr, "change_speed", &SigRecord::change_speed),
    real_prompt<SigRecord>("\n Input the maximum speed for a slow crossing change: ",
                           "\n Input the maximum speed for a slow change: ", "crossing_speed_slow", &SigRecord::crossing_speed_slow),
    real_prompt<SigRecord>("\n Input the maximum speed for a fast crossing change: ",
                           "\n Input the maximum speed for a fast change: ", "crossing_speed_fast", &SigRecord::crossing_speed_fast),
    whole_prompt<SigRecord>("\n Input the minimum time for a change (real-time seconds): ", nullptr, "time", &SigRecord::time),
    whole_prompt<SigRecord>("\n Input the random chance for a change: ", nullptr, "random", &SigRecord::random),
    whole_prompt<SigRecord>("\n Input the slow random chance for a change: ", nullptr, "slow_random", &SigRecord::slow_random),
    whole_prompt<SigRecord>("\n Input the random to slow: ", nullptr, "random_slow", &SigRecord::random_slow),
    whole_prompt<SigRecord>("\n Input the random to fast: ", nullptr, "random_fast", &SigRecord::random_fast),
    whole_prompt<SigRecord>("\n Input the serious blockage factor: ", nullptr, "blockage", &SigRecord::blockage),
};

#undef KX_SIGNAL_TYPES
#undef KX_JUNCTION_TYPES
#undef KX_AWS
#undef KX_LEAVE

void sig_extra(ListState<SigNode>& s, int key) {
  if (s.current == nullptr) return;
  finish_screen();
  if (key == 'C') {
    SigNode* copy = copy_signal(*s.current);
    if (copy != nullptr) list_editor::insert_after(s, copy);
  } else if (key == 'T') {
    tweak_signals(s.head);
  }
  start_screen();
}

}  // namespace

void stationEditor(const char* base) {
  static const ListKind<StationNode> kind{
      "station", "prevStation", ".SNB", kWriteFailedOrExists, false,
      make_menu({"station", "SLNPFADZEVGO"}, kQuitLine), stationDisplay, kStationPrompts, stationValid};
  run_list_editor(kind, base, loadStationList, delStationList);
}

void timingEditor(const char* base) {
  static const ListKind<TimingNode> kind{
      "timing", "prevTiming", ".TBK", kWriteFailedOrExists, true,
      make_menu({"timing", "SLNPFADZEVGO"}, kQuitLine), timingDisplay, kTimingPrompts, timingValid};
  run_list_editor(kind, base, loadTimingList, delTimingList);
}

void sigEditor(const char* base) {
  static const ListKind<SigNode> kind{
      "sig", nullptr, ".SGB", kWriteFailedOrExists, false,
      make_menu({"sig", "SLNPFACDZEVTGO", nullptr, false, true}, kQuitLine), sigDisplay, kSigPrompts, sigValid,
      sig_extra};
  run_list_editor(kind, base, loadSigList, delSigList);
}

}  // namespace kx
