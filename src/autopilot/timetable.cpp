#include "autopilot/timetable.h"

#include <algorithm>

namespace kx {

namespace {

// The stopping timing points a stop settles: those beyond the station
// before and not beyond this one's far end.
int stopping_points_time(const TimingNode* timing, float after, float until) {
  int latest = INT_MIN;
  for (; timing != nullptr; timing = timing->next) {
    if (timing->stopped == 1 && timing->distance > after && timing->distance <= until) {
      latest = std::max(latest, timing->time);
    }
  }
  return latest;
}

}  // namespace

std::vector<BookedPoint> booked_points(const RouteData& route, float start_mileage) {
  std::vector<BookedPoint> points;
  const StationNode* first = route.station_list;
  if (first == nullptr) return points;
  // A train that starts short of the first station's announcement stops
  // there too; otherwise it stands there already.
  const bool starts_in_first = start_mileage > first->notify;
  float after = starts_in_first ? first->until : start_mileage;
  for (const StationNode* station = starts_in_first ? first->next : first; station != nullptr;
       station = station->next) {
    const int arrival =
        std::max(stopping_points_time(route.timing_list, after, station->until), station->mintime - station->random);
    points.push_back(BookedPoint{station->until, arrival, station});
    after = station->until;
  }
  for (const TimingNode* timing = route.timing_list; timing != nullptr; timing = timing->next) {
    if (timing->stopped == 0) points.push_back(BookedPoint{timing->distance, timing->time, nullptr});
  }
  std::stable_sort(points.begin(), points.end(),
                   [](const BookedPoint& a, const BookedPoint& b) { return a.mileage < b.mileage; });
  return points;
}

void pass_booked_points(TimeKeeping& keeping, float mileage, const StationNode* next_stop) {
  while (keeping.next < keeping.points.size()) {
    const BookedPoint& point = keeping.points[keeping.next];
    const bool behind = point.station == nullptr ? mileage > point.mileage
                                                 : point.station != next_stop && mileage > point.station->stop;
    if (!behind) return;
    ++keeping.next;
  }
}

}  // namespace kx
