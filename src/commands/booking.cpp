#include "commands/booking.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace kx {

namespace {

// The booked time at the end of a section: rounded up, never down, so that
// the margin is kept whatever the rounding.
int booked_end(int departure, int running, double margin) {
  const double due = departure + running * (1.0 + margin);
  return static_cast<int>(std::ceil(due / kBookingStep - 1e-9)) * kBookingStep;
}

std::string where(const RunRow& row) {
  char text[32];
  std::snprintf(text, sizeof text, " at %.2f miles", static_cast<double>(row.mileage));
  return (row.station ? row.name : std::string("the timing point")) + text;
}

}  // namespace

bool book_times(const std::vector<RunRow>& rows, const std::vector<SectionRow>& sections,
                const StationNode* stations, double margin, BookedTimes& booked, std::string& error) {
  std::vector<const StationNode*> stops;
  for (const StationNode* s = stations; s != nullptr; s = s->next) stops.push_back(s);
  booked = {};
  booked.departures.assign(stops.size(), 0);
  if (!stops.empty()) booked.departures[0] = stops.front()->mintime;
  std::size_t station = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RunRow& row = rows[i];
    const SectionRow& section = sections[i];
    const bool first_station = row.station && station == 0;
    if (!first_station && !section.timed()) {
      error = where(row) + (section.stop < 0 ? " lies before the first station's departure"
                                             : " was not reached by the calculator's drive");
      return false;
    }
    if (first_station) {
      ++station;
      continue;
    }
    const int end = booked_end(booked.departures[static_cast<std::size_t>(section.stop)], section.calculated, margin);
    if (row.station) {
      booked.departures[station] = end + stops[station]->random;
      ++station;
    } else {
      booked.timings.push_back(end);
    }
  }
  return true;
}

std::string departure_text(int clock_seconds) {
  clock_seconds %= 86400;
  char text[16];
  if (clock_seconds % 60 == 0) {
    std::snprintf(text, sizeof text, "%02d:%02d", clock_seconds / 3600, clock_seconds / 60 % 60);
  } else {
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", clock_seconds / 3600, clock_seconds / 60 % 60,
                  clock_seconds % 60);
  }
  return text;
}

void apply_booking(const BookedTimes& booked, int start_time, StationNode* stations, TimingNode* timings) {
  std::size_t i = 0;
  for (StationNode* s = stations; s != nullptr && i < booked.departures.size(); s = s->next, ++i) {
    s->mintime = booked.departures[i];
    const std::string dep = s->last == 1 ? "" : departure_text(start_time + s->mintime);
    std::fill(std::begin(s->dep), std::end(s->dep), '\0');
    dep.copy(s->dep, sizeof s->dep - 1);
  }
  i = 0;
  for (TimingNode* t = timings; t != nullptr && i < booked.timings.size(); t = t->next, ++i) t->time = booked.timings[i];
}

}  // namespace kx
