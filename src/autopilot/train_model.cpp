#include "autopilot/train_model.h"

#include <algorithm>

#include "sim/resistance.h"

namespace kx {

namespace {

// lbs per ton for 1 mph/s: the same constant the equation of motion uses.
constexpr float kLbsPerTonPerMphPerSecond = 102.142f;
// However steep the fall, the plan keeps a little deceleration in hand; the
// brake regulation then makes up the rest with the reserve application.
constexpr float kLeastPlannedDeceleration = 0.05f;

}  // namespace

float TrainModel::full_brake_force(float speed) const {
  return std::max(1.0f, find_braking_res(*loco, loco_count, *train, std::max(speed, 0.0f), 100.0f));
}

float TrainModel::resistance(float speed) const {
  return find_rolling_res(*loco, loco_count, *train, std::max(speed, 0.0f));
}

float TrainModel::deceleration(float lbs) const { return lbs / (train_weight * kLbsPerTonPerMphPerSecond); }

float TrainModel::brake_level_for(float decel, float speed, float gradient_lbs) const {
  const float needed = decel * train_weight * kLbsPerTonPerMphPerSecond - resistance(speed) - gradient_lbs;
  return std::max(0.0f, needed / full_brake_force(speed) * 100.0f);
}

float TrainModel::planned_deceleration(float low, float high, float plan_level, float falling_lbs) const {
  // The brake curves are parabolas opening downwards: over a range of
  // speeds the weakest brake force lies at one end of it.
  const float brake = std::min(full_brake_force(low), full_brake_force(high)) * plan_level / 100.0f;
  const float decel = deceleration(brake + resistance(low) + std::min(falling_lbs, 0.0f));
  return std::max(decel, kLeastPlannedDeceleration);
}

TrainModel train_model_of(const DriveSetup& drive) {
  TrainModel model;
  model.loco = drive.loco;
  model.train = drive.train;
  model.loco_count = drive.loco_count;
  model.train_weight = std::max(drive.train_weight, 1.0f);
  model.air_brakes = drive.air_brakes;
  return model;
}

}  // namespace kx
