// Running to time: how long the train takes to a booked point, and how
// much a driver eases and coasts to get there on time rather than early.
//
// The road ahead is cut into short cells, each with the speed the train may
// run at and the gradient under it. From the far end backwards come the
// braking curve (the highest speed from which the train can still slow for
// everything ahead at the planned application) and the coasting curve (the
// speed from which, power off, it coasts down to where it would brake at
// the speed the driver means to brake from). From the train forwards comes
// the run the careful driver makes: full power up to the speed he holds,
// coasting from the coasting curve, braking along the braking curve. Its
// time is what the plan is.
#pragma once

#include <vector>

#include "autopilot/train_model.h"

namespace kx {

struct RoadGrid {
  float start = 0.0f;               // miles of the first cell's start
  float cell = 0.01f;               // miles
  std::vector<float> limit;         // mph the train may run at, margin off
  std::vector<float> gradient_lbs;  // positive on a rising gradient
  std::vector<float> brake_curve;   // mph; filled by shape_brake_curve
  std::vector<float> coast_curve;   // mph; filled by shape_coast_curve
  float coast_brake_on = -1.0f;     // the brake_on coast_curve was shaped for; -1 before
  int end_cell = 0;                 // the booked point: the plan's time runs to its start
  int stand_cell = -1;              // where the train must stand, if in reach

  float miles_of(int cell_index) const { return start + cell * static_cast<float>(cell_index); }
  int cell_of(float miles) const;   // clamped to the grid
};

// How a driver loses time he has in hand: coasting to where he brakes from
// brake_on (mph; at or above the top speed he does not coast), and holding
// no more than cap.
struct Easing {
  float cap = 1000.0f;       // mph
  float brake_on = 1000.0f;  // mph
  // Easing down to cap where the train would not slow by itself, the
  // driver brakes no harder than this (mph/s).
  float ease_down_rate = 0.1f;
  bool eases() const { return cap < 999.0f || brake_on < 999.0f; }
};

// ... and no harder than brings the speed down to cap over so many seconds.
inline constexpr float kEaseDownSeconds = 10.0f;

void shape_brake_curve(const TrainModel& model, RoadGrid& road, float plan_level);
void shape_coast_curve(const TrainModel& model, RoadGrid& road, float brake_on);

// Seconds from the start of the grid at speed to the start of the end cell;
// the coasting curve is shaped for the easing on the way.
float planned_seconds(const TrainModel& model, RoadGrid& road, float speed, const Easing& easing);

// The least easing with which the run takes at least seconds_wanted (the
// fastest run when even that is too slow, the gentlest the plan knows when
// every run is too quick). The road is left shaped for it.
Easing easing_for(const TrainModel& model, RoadGrid& road, float speed, float seconds_wanted);

// Whether a train at speed coasts at miles: at or over the coasting curve.
// Once coasting it goes on a little below it, so that power and coasting do
// not take turns.
bool coasting_point(const RoadGrid& road, float miles, float speed, bool coasting);

}  // namespace kx
