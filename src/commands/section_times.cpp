#include "commands/section_times.h"

namespace kx {

void DepartureWatch::observe(float speed, int run_secs) {
  const bool standing = speed == 0.0f;
  if (standing_ && !standing) moves_.push_back(run_secs);
  standing_ = standing;
}

int DepartureWatch::departure_after(int from) const {
  for (int move : moves_) {
    if (move >= from) return move;
  }
  return INT_MIN;
}

int booked_departure(const StationNode& stop) { return stop.mintime; }

int booked_arrival(const StationNode& stop) { return stop.mintime - stop.random; }

std::vector<SectionRow> section_rows(const std::vector<RunRow>& rows, const StationNode* stations,
                                     const DepartureWatch& departures) {
  std::vector<const StationNode*> stops;
  for (const StationNode* s = stations; s != nullptr; s = s->next) stops.push_back(s);
  std::vector<SectionRow> sections;
  int stations_passed = 0;  // station rows met so far
  int departed_at = INT_MIN;
  for (const RunRow& row : rows) {
    SectionRow section;
    section.stop = stations_passed - 1;
    if (section.stop >= 0) {
      const StationNode& from = *stops[static_cast<std::size_t>(section.stop)];
      const StationNode* here = row.station ? stops[static_cast<std::size_t>(stations_passed)] : nullptr;
      section.booked = (here != nullptr ? booked_arrival(*here) : row.booked) - booked_departure(from);
      if (row.reached() && departed_at != INT_MIN) section.calculated = row.achieved - departed_at;
    }
    if (row.station) {
      ++stations_passed;
      departed_at = row.reached() ? departures.departure_after(row.achieved) : INT_MIN;
    }
    sections.push_back(section);
  }
  return sections;
}

}  // namespace kx
