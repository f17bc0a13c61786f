#include "autopilot/pilot_frame.h"

#include <algorithm>
#include <cmath>

#include "autopilot/cab_reading.h"
#include "autopilot/driver_keys.h"
#include "autopilot/road_ahead.h"
#include "autopilot/running_to_time.h"
#include "autopilot/speed_holding.h"
#include "autopilot/speed_plan.h"
#include "lineside/neutral_sections.h"
#include "sim/run_events.h"

namespace kx {

namespace {

// The power goes off a few seconds before a neutral section starts.
constexpr float kNeutralShutOffSeconds = 3.0f;
// The brakes are regulated to stop this far short of a stopping point, so
// that the lag of the application never carries the train past it.
constexpr float kStopAim = 0.006f;
// Near a stop the train is eased up to the point: a notch or two, and only
// once it has slowed well below what the braking curve allows.
constexpr float kEaseDistance = 0.25f;
constexpr float kEaseShortfall = 3.0f;
// Below this speed a stop is finished by where the train would come to rest.
constexpr float kFinishSpeed = 20.0f;
// The power goes off this far under the braking curve, before the brakes go on.
constexpr float kShutOffUnderCurve = 1.0f;
// Within this of the speed to run at, the power holds it.
constexpr float kHoldBand = 1.5f;
// Holding the speed down a bank: the brake goes on this far over the speed
// held and is regulated to bring it back over so many seconds.
constexpr float kHoldBrakeOver = 1.0f;
constexpr float kHoldBrakeSeconds = 10.0f;

bool power_forbidden(const Autopilot& pilot, const FrameView& view) {
  if (!pilot.ac_electric || pilot.neutral == nullptr) return false;
  const float shut_off = pilot.neutral->until - kNeutralLength - view.speed * kNeutralShutOffSeconds / kMphSecondsPerMile -
                         0.005f;
  return view.mileage > shut_off;
}

// The highest notch the driver uses now: never past the notch the
// controller gives in full at this speed (more only earns a rebuke for
// needless power), and on a class with an overload trip notched up by
// steps, held a notch down after the output ran into the upper sectors.
int top_notch(Autopilot& pilot, const FrameView& view) {
  const LocoRecord& loco = *pilot.drive->loco;
  if (view.speed > pilot.notch_cap_speed + 5.0f && pilot.notch_cap < loco.max_cont) {
    ++pilot.notch_cap;
    pilot.notch_cap_speed = view.speed;
  }
  if (loco.overload_trip == 1 && power_sector_high(view.cab) && view.loop.power_notch > 1) {
    pilot.notch_cap = std::min(pilot.notch_cap, view.loop.power_notch - 1);
    pilot.notch_cap_speed = view.speed;
  }
  return std::min(pilot.model.full_notch(view.speed), pilot.notch_cap);
}

int holding_notch_now(Autopilot& pilot, const FrameView& view, float target) {
  const float ahead = std::max(view.speed, 0.0f) * kHoldHorizon / kMphSecondsPerMile;
  HoldSituation hold;
  hold.speed = view.speed;
  hold.target = target;
  hold.notch = view.loop.power_notch;
  hold.top_notch = top_notch(pilot, view);
  hold.gradient_lbs = mean_gradient_force(pilot.gradient, view.mileage, view.mileage + ahead, pilot.model.train_weight);
  hold.seconds_since_change = view.loop.run_time - pilot.notch_moved_at;
  return holding_notch(pilot.model, hold);
}

// Braking from above the speed it should run at: to the point that binds,
// or, over the limit in force, back to the speed held.
void brake_down(Autopilot& pilot, const FrameView& view, const Binding& binding, float target, bool stopping) {
  float decel = (view.speed - target) / 2.0f;
  if (binding.distance > kStopReached && binding.target <= target) {
    const float aim = std::max(binding.distance - (stopping ? kStopAim : 0.0f), kStopReached / 2.0f);
    decel = (view.speed * view.speed - binding.point_speed * binding.point_speed) / (kBrakingConstant * aim);
  }
  set_notch(pilot, view.loop, 0);
  const float level = pilot.model.brake_level_for(decel, view.speed, view.gradient_lbs);
  set_handle(pilot, view.loop, handle_for(level, view.loop));
}

// Down a bank that the train runs away on even without power, the brake
// holds it: on once it is a little over the speed held, then kept at the
// application that brings it back and holds it there. Over a speed eased to
// for time rather than a limit it brakes no harder than the plan to time
// reckons on.
bool held_by_brake(Autopilot& pilot, const FrameView& view, float target, bool eased) {
  float decel = (view.speed - target) / (eased ? kEaseDownSeconds : kHoldBrakeSeconds);
  if (eased) decel = std::min(decel, pilot.timekeeping.easing.ease_down_rate);
  const float level = pilot.model.brake_level_for(decel, view.speed, view.gradient_lbs);
  if (!pilot.braking_to_hold) pilot.braking_to_hold = view.speed > target + kHoldBrakeOver && level > 0.0f;
  if (pilot.braking_to_hold && level <= 0.5f && view.speed < target + 0.5f) pilot.braking_to_hold = false;
  if (!pilot.braking_to_hold) return false;
  set_notch(pilot, view.loop, 0);
  set_handle(pilot, view.loop, handle_for(level, view.loop));
  return true;
}

void power_to(Autopilot& pilot, const FrameView& view, const Binding& binding, const Aim& aim, bool stopping) {
  const DriveLoop& loop = view.loop;
  const bool curve_binds = binding.target < aim.limit;
  int notch = 0;
  if (power_forbidden(pilot, view) || coasting_to_time(pilot, view.mileage, view.speed)) {
    notch = 0;
  } else if (curve_binds && view.speed >= binding.target - kShutOffUnderCurve) {
    notch = 0;  // shut off before the brakes go on
  } else {
    notch = holding_notch_now(pilot, view, aim.target);
  }
  if (stopping) {
    // Easing up to a stop: no power while the brakes are still coming off
    // or the train is close to what the curve allows.
    const bool ease = view.speed < aim.target - kEaseShortfall && loop.brake_level <= 0.0f;
    notch = ease ? std::min(notch, std::max(1, pilot.model.full_notch(view.speed) / 4)) : 0;
  }
  set_notch(pilot, loop, notch);
  // Starting on a rising gradient the power goes on first, the brake off
  // once it pulls.
  const bool hold_brake = view.speed == 0.0f && notch > 0 && loop.power_notch == 0 && view.gradient_lbs > 0.0f &&
                          would_roll(pilot, view.gradient_lbs);
  set_handle(pilot, loop, hold_brake ? BRAKE_RUNNING : BRAKE_RELEASE);
}

}  // namespace

void drive_to(Autopilot& pilot, const FrameView& view, const Binding& binding, const Aim& aim) {
  const DriveLoop& loop = view.loop;
  if (view.speed < 0.0f) {  // rolling back: brakes on, and power to pull away
    set_notch(pilot, loop, top_notch(pilot, view));
    set_handle(pilot, loop, BRAKE_SERVICE);
    return;
  }
  const bool stopping = binding.target <= aim.hard && binding.point_speed == 0.0f && binding.distance < kEaseDistance;
  if (stopping && view.speed < kFinishSpeed) {
    finish_stop(pilot, loop, {view.speed, view.mileage, view.gradient_lbs, power_forbidden(pilot, view)},
                binding.window);
    return;
  }
  const bool curve_binds = binding.target < aim.limit;
  // Over the braking curve the brakes go on; over the limit in force only
  // once well over it (a little over, down a bank, the brake holds it below).
  if (view.speed > binding.target + 0.3f || view.speed > aim.limit + kHoldBrakeOver + 1.0f) {
    pilot.braking_to_hold = false;
    brake_down(pilot, view, binding, aim.hard, stopping);
    return;
  }
  const bool eased = aim.target < aim.hard;
  if ((!curve_binds || eased) && held_by_brake(pilot, view, aim.target, eased)) return;
  pilot.braking_to_hold = false;
  if (view.speed > aim.target + kHoldBand) {  // well over the eased speed: coast down to it
    set_notch(pilot, loop, 0);
    set_handle(pilot, loop, BRAKE_RELEASE);
    return;
  }
  power_to(pilot, view, binding, aim, stopping);
}

}  // namespace kx
