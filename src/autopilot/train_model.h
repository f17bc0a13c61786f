// What a driver knows of his own train: how hard its brakes pull at each
// speed, what holds it back, how fast the brake application builds, and so
// how far it needs to slow down. The autopilot plans with it; the figures
// come from the same resistance and brake formulas the simulation runs on.
#pragma once

#include "sim/drive_loop.h"

namespace kx {

struct TrainModel {
  const LocoRecord* loco = nullptr;
  const TrainRecord* train = nullptr;
  int loco_count = 1;
  float train_weight = 1.0f;  // tons
  int air_brakes = 1;
  float power_efficiency = 1.0f;

  // lbs of brake force at full application; never below a token 1 lb, so
  // that the planning never divides by nothing.
  float full_brake_force(float speed) const;
  float resistance(float speed) const;  // rolling and air resistance, lbs
  // mph per second given by a net retarding force of lbs.
  float deceleration(float lbs) const;
  // Percent of full brake application that gives a deceleration of
  // decel mph/s at speed under a gradient force of gradient_lbs (positive
  // on a rising gradient); 0..100 and beyond 100 when the brakes cannot.
  float brake_level_for(float decel, float speed, float gradient_lbs) const;
  // Percent per second at which SERVICE builds the application.
  float service_rate() const { return air_brakes == 1 ? 30.0f : 20.0f; }
  // Deceleration the planning counts on when slowing from high to low at
  // plan_level percent, under the steepest falling gradient force ahead
  // (lbs, 0 or negative): the constant rate that takes the same distance as
  // the brakes do at that application; never below a crawl.
  float planned_deceleration(float low, float high, float plan_level, float falling_lbs) const;
  // ... and the deceleration at one speed.
  float braking_deceleration(float speed, float level, float falling_lbs) const;

  // lbs the consist gives on notch at speed, heating taken off, as the
  // power controller works it out.
  float effort(int notch, float speed) const;
  // The highest notch the controller gives in full at speed: beyond it more
  // power is needless, and the judge says so.
  int full_notch(float speed) const;
  // mph per second at speed on notch under a gradient force (lbs, positive
  // on a rising gradient), the brakes off.
  float acceleration(int notch, float speed, float gradient_lbs) const;
  float gradient_force(int gradient) const;
};

TrainModel train_model_of(const DriveSetup& drive);

}  // namespace kx
