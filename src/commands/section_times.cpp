#include "commands/section_times.h"

#include <cstdio>

#include "autopilot/pilot_setup.h"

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

std::string running_text(int seconds) {
  const int size = seconds < 0 ? -seconds : seconds;
  char text[16];
  std::snprintf(text, sizeof text, "%s%d:%02d", seconds < 0 ? "-" : "", size / 60, size % 60);
  return text;
}

std::string nearest_place(const PlaceNode* places, float mileage) {
  std::string nearest;
  float best = 1e9f;
  float from = 0.0f;
  for (const PlaceNode* place = places; place != nullptr; place = place->next) {
    const std::string name = trimmed(place->name);
    const float away = mileage < from ? from - mileage : mileage > place->until ? mileage - place->until : 0.0f;
    if (!name.empty() && away < best) {
      best = away;
      nearest = name;
    }
    from = place->until;
  }
  return nearest;
}

std::string row_name(const RunRow& row, const PlaceNode* places) {
  if (row.station) return row.name;
  const std::string place = nearest_place(places, row.mileage);
  return place.empty() ? row.name : "TP " + place;
}

}  // namespace kx
