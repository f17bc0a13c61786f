#include "autopilot/train_model.h"

#include <algorithm>

#include "sim/motion.h"
#include "sim/resistance.h"
#include "sim/traction.h"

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

float TrainModel::braking_deceleration(float speed, float level, float falling_lbs) const {
  const float brake = full_brake_force(speed) * level / 100.0f;
  return std::max(deceleration(brake + resistance(speed) + std::min(falling_lbs, 0.0f)), kLeastPlannedDeceleration);
}

float TrainModel::planned_deceleration(float low, float high, float plan_level, float falling_lbs) const {
  // The brake force varies with the speed (the curves are parabolas), so
  // the deceleration that gives the true distance from high to low is found
  // from the distance itself: s = integral of v / a(v) dv, by Simpson's rule.
  auto decel_at = [&](float speed) { return braking_deceleration(speed, plan_level, falling_lbs); };
  if (high - low < 1.0f) return decel_at(high);
  constexpr int kSteps = 8;  // even, for Simpson's rule
  const float step = (high - low) / kSteps;
  float sum = 0.0f;
  for (int i = 0; i <= kSteps; ++i) {
    const float speed = low + step * static_cast<float>(i);
    const float weight = i == 0 || i == kSteps ? 1.0f : i % 2 == 1 ? 4.0f : 2.0f;
    sum += weight * speed / decel_at(speed);
  }
  const float integral = sum * step / 3.0f;
  return (high * high - low * low) / (2.0f * integral);
}

float TrainModel::effort(int notch, float speed) const {
  if (notch <= 0) return 0.0f;
  const float heating = static_cast<float>(train->eth_load);
  const float drag = eth_drag(train->eth_load, 80.0f * heating, speed) / static_cast<float>(loco_count);
  const float curve = curve_effort(loco->effort, speed);
  float per_loco = (curve - drag) / static_cast<float>(available_notch(*loco, speed)) * static_cast<float>(notch);
  if (loco->overload_trip == 0) per_loco = std::min(per_loco, loco->max_te);
  per_loco = std::min(per_loco * power_efficiency, curve * power_efficiency);
  return std::max(per_loco, 0.0f) * static_cast<float>(loco_count);
}

int TrainModel::full_notch(float speed) const {
  return std::min(available_notch(*loco, std::max(speed, 0.0f)), loco->max_cont);
}

float TrainModel::acceleration(int notch, float speed, float gradient_lbs) const {
  return deceleration(effort(notch, speed) - resistance(speed) - gradient_lbs);
}

float TrainModel::gradient_force(int gradient) const { return gradient_force_of(gradient, train_weight); }

TrainModel train_model_of(const DriveSetup& drive) {
  TrainModel model;
  model.loco = drive.loco;
  model.train = drive.train;
  model.loco_count = drive.loco_count;
  model.train_weight = std::max(drive.train_weight, 1.0f);
  model.air_brakes = drive.air_brakes;
  model.power_efficiency = drive.power_efficiency;
  return model;
}

}  // namespace kx
