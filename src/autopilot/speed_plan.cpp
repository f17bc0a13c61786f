#include "autopilot/speed_plan.h"

#include <algorithm>
#include <cmath>

#include "autopilot/pilot_frame.h"

namespace kx {

namespace {

constexpr float kSecondsPerHour = 3600.0f;
// The lowest speed a driver coasts down to before he brakes, and the
// slowest he eases to between booked points (slower than that he would be
// crawling).
constexpr float kLowestBrakeOn = 20.0f;
constexpr float kSlowestEasing = 10.0f;
// How hard the driver brakes to come down to a lower speed: gently, or,
// when even that leaves him early, as firmly as a normal stop.
constexpr float kGentleEaseDown = 0.1f;
constexpr float kFirmEaseDown = 0.5f;
constexpr float kMostEasing = 3.0f;
// Once coasting, the train coasts on this far below the coasting curve.
constexpr float kCoastingSlack = 3.0f;
// A train the plan has run to a stand mid-way (coasting up a bank, say)
// is taken to crawl on rather than to stand for ever.
constexpr float kCrawl = 1.0f;
constexpr int kSearchSteps = 11;

float speed_after(float speed, float acceleration, float miles) {
  return std::sqrt(std::max(0.0f, speed * speed + kBrakingConstant * acceleration * miles));
}

// Over the eased speed the driver lets the train slow by itself, or where it
// would not (down a bank) brakes it gently.
float eased_down(const TrainModel& model, float speed, float cruise, float gradient, float miles, float rate) {
  const float braked = -std::min((speed - cruise) / kEaseDownSeconds, rate);
  const float coasting = model.acceleration(0, speed, gradient);
  if (coasting <= braked) return speed_after(speed, coasting, miles);
  return std::max(cruise, speed_after(speed, braked, miles));
}

// The speed at the end of the cell, and whether the train coasts through it.
float next_speed(const TrainModel& model, const RoadGrid& road, int cell, float speed, const Easing& easing,
                 bool& coasting) {
  const float upper = road.brake_curve[static_cast<std::size_t>(cell + 1)];
  const float cruise = std::min(upper, easing.cap);
  const float gradient = road.gradient_lbs[static_cast<std::size_t>(cell)];
  coasting = coasting_point(road, road.miles_of(cell), speed, coasting);
  if (speed > upper + 0.3f) return upper;  // braking along the curve
  if (speed > cruise) {
    return std::min(upper, eased_down(model, speed, cruise, gradient, road.cell, easing.ease_down_rate));
  }
  if (coasting) return std::min(upper, speed_after(speed, model.acceleration(0, speed, gradient), road.cell));
  const float powered = speed_after(speed, model.acceleration(model.full_notch(speed), speed, gradient), road.cell);
  return std::min(powered, cruise);
}

// Along the steps of easing: first coasting further (braking from lower
// speeds), then holding lower speeds as well, and at the last braking
// harder to come down to them.
Easing easing_at(float step, float top) {
  const float lowest_brake_on = std::min(top, kLowestBrakeOn);
  if (step <= 1.0f) return Easing{1000.0f, top - step * (top - lowest_brake_on), kGentleEaseDown};
  const float slowest = std::min(top, kSlowestEasing);
  if (step <= 2.0f) return Easing{top - (step - 1.0f) * (top - slowest), lowest_brake_on, kGentleEaseDown};
  const float rate = kGentleEaseDown + (step - 2.0f) * (kFirmEaseDown - kGentleEaseDown);
  return Easing{slowest, lowest_brake_on, rate};
}

}  // namespace

int RoadGrid::cell_of(float miles) const {
  if (limit.empty()) return 0;
  const int index = static_cast<int>(std::floor((miles - start) / cell));
  return std::clamp(index, 0, static_cast<int>(limit.size()) - 1);
}

namespace {

// Stretches of the grid that fall: first and last cell, and the pull.
struct Fall {
  int from;
  int to;
  float lbs;
};

std::vector<Fall> falls_of(const RoadGrid& road) {
  std::vector<Fall> falls;
  for (int i = 0; i < static_cast<int>(road.gradient_lbs.size()); ++i) {
    const float lbs = road.gradient_lbs[static_cast<std::size_t>(i)];
    if (lbs >= 0.0f) continue;
    if (!falls.empty() && falls.back().to == i - 1 && falls.back().lbs == lbs) {
      falls.back().to = i;
    } else {
      falls.push_back(Fall{i, i, lbs});
    }
  }
  return falls;
}

// The steepest fall from cell over the next reach cells, as the driver
// reckons his braking: on the worst of the road ahead.
float steepest_fall_from(const std::vector<Fall>& falls, int cell, int reach) {
  float steepest = 0.0f;
  for (const Fall& fall : falls) {
    if (fall.to >= cell && fall.from <= cell + reach) steepest = std::min(steepest, fall.lbs);
  }
  return steepest;
}

}  // namespace

void shape_brake_curve(const TrainModel& model, RoadGrid& road, float plan_level) {
  const int cells = static_cast<int>(road.limit.size());
  road.brake_curve.assign(road.limit.size(), 0.0f);
  road.coast_brake_on = -1.0f;
  const std::vector<Fall> falls = falls_of(road);
  // Cells run on at one limit for miles: its braking is worked out once.
  float level_decel_limit = -1.0f;
  float level_decel = 0.0f;
  for (int i = cells - 1; i >= 0; --i) {
    const auto at = static_cast<std::size_t>(i);
    if (road.stand_cell >= 0 && i >= road.stand_cell) continue;  // the train stands there: 0
    float speed = road.limit[at];
    if (i + 1 < cells) {
      if (speed != level_decel_limit) {
        level_decel = model.planned_deceleration(0.0f, speed, plan_level, 0.0f);
        level_decel_limit = speed;
      }
      const auto reach = static_cast<int>((speed * speed / (kBrakingConstant * level_decel) + 1.0f) / road.cell);
      const float after = road.brake_curve[at + 1];
      const float decel = model.braking_deceleration(after, plan_level, steepest_fall_from(falls, i, reach));
      speed = std::min(speed, speed_after(after, decel, road.cell));
    }
    road.brake_curve[at] = speed;
  }
}

void shape_coast_curve(const TrainModel& model, RoadGrid& road, float brake_on) {
  // The search for an easing tries many caps with one brake_on.
  if (brake_on == road.coast_brake_on) return;
  road.coast_brake_on = brake_on;
  const int cells = static_cast<int>(road.brake_curve.size());
  road.coast_curve.assign(road.brake_curve.begin(), road.brake_curve.end());
  for (int i = cells - 2; i >= 0; --i) {
    const auto at = static_cast<std::size_t>(i);
    if (road.brake_curve[at] <= brake_on) continue;  // braking from here, or slower
    const float after = road.coast_curve[at + 1];
    // Backwards along a coast: the speed a cell earlier that coasts to after.
    // Never from below brake_on: down a bank the coast would otherwise
    // begin at a walking pace.
    const float before = speed_after(after, -model.acceleration(0, after, road.gradient_lbs[at]), road.cell);
    road.coast_curve[at] = std::min(std::max(before, brake_on), road.brake_curve[at]);
  }
}

float planned_seconds(const TrainModel& model, RoadGrid& road, float speed, const Easing& easing) {
  shape_coast_curve(model, road, easing.brake_on);
  float seconds = 0.0f;
  bool coasting = false;
  const int last = std::min(road.end_cell, static_cast<int>(road.limit.size()) - 1);
  for (int cell = 0; cell < last; ++cell) {
    float next = next_speed(model, road, cell, speed, easing, coasting);
    if (next < kCrawl && (road.stand_cell < 0 || cell + 1 < road.stand_cell)) next = kCrawl;
    const float mean = (speed + next) / 2.0f;
    seconds += mean > 0.05f ? road.cell * kSecondsPerHour / mean : kSecondsPerHour;
    speed = next;
  }
  return seconds;
}

Easing easing_for(const TrainModel& model, RoadGrid& road, float speed, float seconds_wanted) {
  if (road.limit.empty() || planned_seconds(model, road, speed, Easing{}) >= seconds_wanted) return Easing{};
  const int last = std::min(road.end_cell + 1, static_cast<int>(road.limit.size()));
  const float top = *std::max_element(road.limit.begin(), road.limit.begin() + last);
  float quick = 0.0f;
  float slow = kMostEasing;
  if (planned_seconds(model, road, speed, easing_at(slow, top)) >= seconds_wanted) {
    for (int i = 0; i < kSearchSteps; ++i) {
      const float middle = (quick + slow) / 2.0f;
      (planned_seconds(model, road, speed, easing_at(middle, top)) >= seconds_wanted ? slow : quick) = middle;
    }
  }
  const Easing easing = easing_at(slow, top);
  shape_coast_curve(model, road, easing.brake_on);
  return easing;
}

bool coasting_point(const RoadGrid& road, float miles, float speed, bool coasting) {
  if (road.coast_curve.empty()) return false;
  const auto at = static_cast<std::size_t>(road.cell_of(miles));
  const float coast = road.coast_curve[at];
  if (coast >= road.brake_curve[at] - 0.5f) return false;  // nothing to coast down to here
  return speed >= coast - (coasting ? kCoastingSlack : 0.0f);
}

}  // namespace kx
