#include "autopilot/running_to_time.h"

#include <algorithm>
#include <cmath>

#include "autopilot/pilot_frame.h"
#include "autopilot/road_ahead.h"
#include "sim/pws.h"

namespace kx {

namespace {

// A fresh plan every so often: every couple of seconds near the point, less
// often when it is far off and a plan's small errors have time to even out.
constexpr double kSoonestReplan = 2.0;
constexpr double kLatestReplan = 10.0;
constexpr double kReplansToGo = 20.0;
// Cells of a hundredth of a mile, longer on a long way to the point.
constexpr float kShortestCell = 0.01f;
constexpr float kCellsToGo = 400.0f;
// A restriction's end is not listed; the plan takes each as this long.
constexpr float kRestrictionMiles = 0.25f;
// A new plan's speed is taken only when it differs by more than this from
// the last, so that the speed held does not wander with every plan.
constexpr float kEasingStep = 1.0f;

float cell_middle(const RoadGrid& road, int cell) { return road.miles_of(cell) + road.cell / 2.0f; }

void fill_limits(RoadGrid& road, const Autopilot& pilot, const DriveLoop& loop) {
  const float train_max = running_speed_under(pilot.drive->train->max_train_speed);
  const SpeedNode* section = pilot.speed_section;
  int running = loop.running_line;
  int requested = pilot.route_set_line;
  float limit = running_speed_under(limit_in_force(pilot, loop));
  for (std::size_t i = 0; i < road.limit.size(); ++i) {
    const float at = cell_middle(road, static_cast<int>(i));
    while (section != nullptr && section->next != nullptr && at > section->until) {
      section = section->next;
      running = line_entering(*section, requested, running);
      limit = std::min(running_speed_under(limit_on(*section, running, loop.hst)), train_max);
    }
    road.limit[i] = limit;
  }
  const PwsState& pws = pws_state();
  for (std::size_t r = 0; r < pws.at.size(); ++r) {
    const float grid_end = road.miles_of(static_cast<int>(road.limit.size()));
    if (pws.at[r] >= kNoPws || pws.at[r] < road.start || pws.at[r] > grid_end) continue;
    const int from = road.cell_of(pws.at[r]);
    const int to = road.cell_of(pws.at[r] + kRestrictionMiles);
    for (int i = from; i <= to; ++i) {
      float& cell = road.limit[static_cast<std::size_t>(i)];
      cell = std::min(cell, running_speed_under(pws.pws_speed[r]));
    }
  }
}

void fill_gradients(RoadGrid& road, const Autopilot& pilot) {
  const GradNode* section = pilot.gradient;
  for (std::size_t i = 0; i < road.gradient_lbs.size(); ++i) {
    const float at = cell_middle(road, static_cast<int>(i));
    while (section != nullptr && section->next != nullptr && at > section->until) section = section->next;
    road.gradient_lbs[i] = section == nullptr ? 0.0f : pilot.model.gradient_force(section->gradient);
  }
}

// Past a point that is only passed, the plan looks on as far as the train
// could need to brake from its top speed.
float braking_reach(const Autopilot& pilot) {
  const float top = running_speed_under(pilot.drive->train->max_train_speed);
  const float decel = pilot.model.planned_deceleration(0.0f, top, kPlannedBrakeLevel, 0.0f);
  return std::clamp(top * top / (kBrakingConstant * decel) + 0.3f, 0.3f, 6.0f);
}

RoadGrid road_to(const Autopilot& pilot, const DriveLoop& loop, const BookedPoint& point) {
  const auto from = static_cast<float>(loop.mileage);
  RoadGrid road;
  road.start = from;
  road.cell = std::max(kShortestCell, (point.mileage - from) / kCellsToGo);
  float end = point.mileage;
  float to = end + braking_reach(pilot);
  const StationNode* stop = point.station != nullptr ? point.station : pilot.station;
  if (stop != nullptr && !pilot.right_away) {
    const float stand = stopping_point(*stop, from);
    if (point.station != nullptr) end = stand;
    to = point.station != nullptr ? stand : std::min(to, stand);
  }
  const int cells = std::max(2, static_cast<int>(std::ceil((to - from) / road.cell)) + 1);
  road.limit.assign(static_cast<std::size_t>(cells), 0.0f);
  road.gradient_lbs.assign(static_cast<std::size_t>(cells), 0.0f);
  fill_limits(road, pilot, loop);
  fill_gradients(road, pilot);
  road.end_cell = std::max(1, road.cell_of(end));
  if (stop != nullptr && !pilot.right_away && stopping_point(*stop, from) <= to + 0.001f) road.stand_cell = cells - 1;
  shape_brake_curve(pilot.model, road, kPlannedBrakeLevel);
  return road;
}

}  // namespace

void keep_time(Autopilot& pilot, const DriveLoop& loop) {
  TimeKeeping& keeping = pilot.timekeeping;
  if (!keeping.booked) {
    keeping.points = booked_points(*pilot.drive->route, static_cast<float>(loop.mileage));
    keeping.booked = true;
  }
  pass_booked_points(keeping, static_cast<float>(loop.mileage), pilot.station);
  if (keeping.next >= keeping.points.size()) {
    keeping.easing = Easing{};
    return;
  }
  if (loop.speed <= 0.0f) {  // standing: a fresh plan as soon as it moves
    keeping.planned_at = -1.0e9;
    return;
  }
  const BookedPoint& point = keeping.points[keeping.next];
  const double to_go = point.time - loop.run_time;
  const double replan = std::clamp(to_go / kReplansToGo, kSoonestReplan, kLatestReplan);
  if (loop.run_time - keeping.planned_at < replan && keeping.planned_for == keeping.next) return;
  keeping.road = road_to(pilot, loop, point);
  const float wanted = static_cast<float>(point.time + kAimSeconds - loop.run_time);
  Easing easing = easing_for(pilot.model, keeping.road, loop.speed, wanted);
  const Easing& last = keeping.easing;
  if (easing.eases() && last.eases() && keeping.planned_for == keeping.next &&
      std::fabs(easing.cap - last.cap) <= kEasingStep) {
    easing.cap = last.cap;
  }
  keeping.easing = easing;
  keeping.planned_at = loop.run_time;
  keeping.planned_for = keeping.next;
}

float eased_speed(const Autopilot& pilot) {
  return pilot.driving == Driving::kToTime ? pilot.timekeeping.easing.cap : 1000.0f;
}

bool coasting_to_time(Autopilot& pilot, float mileage, float speed) {
  TimeKeeping& keeping = pilot.timekeeping;
  if (pilot.driving != Driving::kToTime) return false;
  keeping.coasting = coasting_point(keeping.road, mileage, speed, keeping.coasting);
  return keeping.coasting;
}

}  // namespace kx
