// Running times section by section, as timetables are made: a train may not
// leave a station before its booked departure, so every station and timing
// point is timed from the departure from the stop before it. The booked
// running time runs from that stop's booked departure (its earliest
// departure, `mintime`) to the point's booked time (at a station: its booked
// arrival, the booked departure less the dwell allowed there, `random`);
// the calculated running time from the calculator's departure from that
// stop to the moment it reached the point.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "autopilot/run_log.h"
#include "database/records.h"

namespace kx {

// Watches a drive for the moments the train moves off from a stand.
class DepartureWatch {
 public:
  // After each frame.
  void observe(float speed, int run_secs);
  // The first move off at or after run second from; INT_MIN when none.
  int departure_after(int from) const;

 private:
  bool standing_ = true;  // a drive starts standing in the first station
  std::vector<int> moves_;
};

struct SectionRow {
  int stop = -1;             // the stop the section starts from (its place in the station list); -1: none
  int booked = 0;            // booked running seconds
  int calculated = INT_MIN;  // calculated running seconds; INT_MIN when not reached
  bool timed() const { return stop >= 0 && calculated != INT_MIN; }
  // How much longer the booked time is, in per cent of the calculated one.
  double margin_percent() const { return calculated > 0 ? 100.0 * (booked - calculated) / calculated : 0.0; }
};

// The booked departure from a stop and the booked arrival at it.
int booked_departure(const StationNode& stop);
int booked_arrival(const StationNode& stop);

// The stop each row's section starts from: the last station whose far end
// lies behind it (none for the first station), by the rows' order of
// mileage, with the booked and calculated running times.
std::vector<SectionRow> section_rows(const std::vector<RunRow>& rows, const StationNode* stations,
                                     const DepartureWatch& departures);

// "m:ss" of a running time ("-m:ss" below nought).
std::string running_text(int seconds);

// The place a driver sees named at a mileage: the place whose stretch holds
// it, or the nearest named one.
std::string nearest_place(const PlaceNode* places, float mileage);

// A row's name in a table: a station by its name, a timing point ("TP") by
// the place nearest to it.
std::string row_name(const RunRow& row, const PlaceNode* places);

}  // namespace kx
