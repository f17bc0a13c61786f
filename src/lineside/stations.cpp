#include "lineside/stations.h"

#include "lineside/run_events.h"
#include "lineside/yards.h"
#include "platform/platform.h"
#include "console/input.h"

namespace kx {
namespace {

constexpr int kNameRow = 18;
constexpr int kStationMessageRow = 19;
constexpr int kStationMessageCol = 8;
constexpr int kEndOfTurnWait = 10;  // run seconds standing at the last station before the report

// motion sets the speed to exactly 0 when the train stops; any other value,
// rolling back included, is movement.
bool at_rest(float speed) { return speed == 0.0f; }
bool is_last(const StationNode& station) { return station.last == 1; }

void blank_station_rows() {
  console().print_at(kNameRow, 0, "%80s", "");
  console().print_at(kStationMessageRow, 0, "%80s", "");
}

// The guidance figures are rewritten only when the yards change.
void show_yards(StationState& stn, int yards, const char* format) {
  if (yards == stn.last_yards) return;
  console().print_at(kStationMessageRow, kStationMessageCol, format, yards);
  stn.last_yards = yards;
}

// The dwell: arrival + the station's random wait + a uniform share of it,
// now and then five times longer, and never before the earliest departure.
int dwell_end(const StationNode& station, int run_secs) {
  int wait_time = run_secs + station.random + giveRand(station.random);
  if (giveRand(station.random) == 0) wait_time += 5 * giveRand(station.random);
  return wait_time < station.mintime ? station.mintime : wait_time;
}

void come_to_rest(StationState& stn, const StationNode& station, int run_secs) {
  stn.state = kStationStopped;
  Console& screen = console();
  if (is_last(station)) {
    stn.wait_time = run_secs + kEndOfTurnWait;
    screen.print_at(kStationMessageRow, kStationMessageCol, "            End of your turn - please await report           ");
    return;
  }
  stn.wait_time = dwell_end(station, run_secs);
  screen.print_at(kStationMessageRow, kStationMessageCol, "            Stopped in Station. Due to depart %s            ",
                  station.dep);
  if (station.mintime == 0) screen.print_at(kNameRow, 0, "%s", station.name);
}

void in_range(StationState& stn, const StationNode& station, const float& mileage, float speed, int run_secs,
              std::uint32_t& events) {
  if (at_rest(speed)) {
    come_to_rest(stn, station, run_secs);
    return;
  }
  show_yards(stn, yards_to(station.until, mileage),
             "Approaching end of platform - Far end of platform in %d Yards  ");
  if (mileage > station.until) events |= EV_STATION_OVERRUN;
}

void stopped(StationState& stn, const StationNode& station, float speed, int run_secs, std::uint32_t& events) {
  if (!at_rest(speed)) {
    events |= EV_NO_RIGHT_AWAY;
  } else if (is_last(station)) {
    if (run_secs > stn.wait_time) events |= EV_END_OF_RUN;
  } else if (run_secs > station.mintime && run_secs > stn.wait_time) {
    stn.state = kStationRightAway;
    console().print_at(kStationMessageRow, kStationMessageCol, "                Right Away - Proceed when ready              ");
  }
}

StationNode* depart(StationState& stn, StationNode* station) {
  if (station->next == nullptr) {
    stn.state = kStationListEnded;
    return station;
  }
  stn.state = kStationApproaching;
  station = station->next;
  blank_station_rows();
  console().print_at(kNameRow, 30, "Next Scheduled Stop");
  console().print_at(kStationMessageRow, 0, "%s", station->name);
  return station;
}

}  // namespace

StationState& station_state() {
  static StationState state;
  return state;
}

StationNode* updateStation(const float& mileage, StationNode* station, int run_secs, float speed,
                           std::uint32_t& events, int first_frame) {
  StationState& stn = station_state();
  if (first_frame == 1) {
    // A run begins as if the train stood in the first station's stopping range.
    stn = StationState{};
    stn.state = kStationInRange;
  }
  if (station == nullptr || !(mileage > station->notify)) return station;

  switch (stn.state) {
    case kStationApproaching:
      stn.state = kStationAnnounced;
      blank_station_rows();
      console().print_at(kNameRow, 0, "%s", station->name);
      break;
    case kStationAnnounced:
      if (mileage > station->platform) {
        stn.wrong_stop = 0;
        stn.state = kStationRunningIn;
      } else {
        show_yards(stn, yards_to(station->until, mileage),
                   "               Far end of platform in %d Yards               ");
      }
      break;
    case kStationRunningIn:
      if (mileage > station->stop) {
        stn.state = kStationInRange;
      } else {
        show_yards(stn, yards_to(station->until, mileage),
                   "   Running into platform - Far end of platform in %d Yards   ");
        // Stopping short of the range is reported once per station.
        if (at_rest(speed) && stn.wrong_stop == 0) {
          stn.wrong_stop = 1;
          events |= EV_WRONG_STOP;
        }
      }
      break;
    case kStationInRange: in_range(stn, *station, mileage, speed, run_secs, events); break;
    case kStationStopped: stopped(stn, *station, speed, run_secs, events); break;
    case kStationRightAway:
      if (!at_rest(speed)) return depart(stn, station);
      break;
    default: break;  // kStationListEnded: nothing more to do
  }
  return station;
}

}  // namespace kx
