#include "autopilot/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "autopilot/cab_reading.h"
#include "autopilot/driver_keys.h"
#include "autopilot/road_ahead.h"
#include "autopilot/running_to_time.h"
#include "autopilot/signal_sight.h"
#include "autopilot/speed_holding.h"
#include "autopilot/speed_plan.h"
#include "autopilot/stopping.h"
#include "lineside/aws.h"
#include "lineside/line_codes.h"
#include "sim/motion.h"
#include "sim/pws.h"
#include "sim/run_events.h"

namespace kx {

namespace {

constexpr float kYardsPerMile = 1760.0f;
constexpr float kMphSecondsPerMile = 3600.0f;
// v^2 - u^2 = 2 a s with v in mph, a in mph/s and s in miles.
constexpr float kBrakingConstant = 2.0f * kMphSecondsPerMile;
constexpr int kCreepLimit = 5;
// Neutral sections are 0.025 miles long; the power goes off a few seconds
// before the section starts.
constexpr float kNeutralLength = 0.025f;
constexpr float kNeutralShutOffSeconds = 3.0f;
// Close enough to a stopping point to call it reached.
constexpr float kStopReached = 0.003f;
// The brakes are regulated to stop this far short of a stopping point, so
// that the lag of the application never carries the train past it.
constexpr float kStopAim = 0.006f;
// Near a stop the train is eased up to the point: a notch or two, and only
// once it has slowed well below what the braking curve allows.
constexpr float kEaseDistance = 0.25f;
constexpr float kEaseShortfall = 3.0f;
// Below this speed a stop is finished by where the train would come to rest.
constexpr float kFinishSpeed = 20.0f;
// Where the authority ends is where the train must be able to stop if the
// next signal shows a caution, and it will be seen well before the brakes
// must go on: the plan for it keeps a smaller reserve, so that clear
// signals do not hold a train below its line speed.
constexpr float kSignalBrakeLevel = 75.0f;
// The power goes off this far under the braking curve, before the brakes go on.
constexpr float kShutOffUnderCurve = 1.0f;
// Within this of the speed to run at, the power holds it.
constexpr float kHoldBand = 1.5f;
// Holding the speed down a bank: the brake goes on this far over the speed
// held and is regulated to bring it back over so many seconds.
constexpr float kHoldBrakeOver = 1.0f;
constexpr float kHoldBrakeSeconds = 10.0f;

// The speed to run at now and the point that sets it.
struct Binding {
  float target = 1000.0f;   // mph
  float distance = -1.0f;   // miles to the point; -1 when the limit in force binds
  float point_speed = 0.0f;  // mph wanted at the point
  StopWindow window;        // for a stop: where the train may come to rest
};

struct FrameView {
  const DriveLoop& loop;
  const VirtualConsole& cab;
  float speed;
  float mileage;
  float falling_lbs;   // steepest fall ahead
  float lag_miles;     // run while the brakes build up
  float horizon;       // miles ahead worth looking at
  float gradient_lbs;  // under the train
};

// What the driver aims at this frame.
struct Aim {
  float limit;   // mph: the limit in force, margin off
  float hard;    // ... and no faster than the braking curves allow
  float target;  // ... and no faster than running to time asks
};

int other_line(int line) { return line == LINE_FAST ? LINE_SLOW : LINE_FAST; }

// The cursors follow the train along the lists.
void follow_road(Autopilot& pilot, float mileage) {
  while (pilot.gradient != nullptr && pilot.gradient->next != nullptr && mileage > pilot.gradient->until) {
    pilot.gradient = pilot.gradient->next;
  }
  while (pilot.speed_section != nullptr && pilot.speed_section->next != nullptr &&
         mileage > pilot.speed_section->until) {
    pilot.speed_section = pilot.speed_section->next;
  }
  while (pilot.neutral != nullptr && mileage > pilot.neutral->until) pilot.neutral = pilot.neutral->next;
  while (pilot.signal != nullptr && pilot.signal->next != nullptr && mileage > pilot.signal->until) {
    pilot.signal = pilot.signal->next;
  }
  if (pilot.stop_signal == nullptr || (pilot.signal != nullptr && pilot.stop_signal->until < pilot.signal->until)) {
    pilot.stop_signal = pilot.signal;
  }
}

// The signal in sight, when the cab shows it: the distance on the screen
// must be the one to the signal the driver expects next.
void read_signal(Autopilot& pilot, const FrameView& view) {
  const SigNode* signal = pilot.signal;
  if (signal == nullptr || view.mileage <= signal->visible) return;
  const int shown = read_signal_yards(view.cab);
  const int expected = std::max(0, static_cast<int>((signal->until - view.mileage) * kYardsPerMile));
  if (shown < 0 || std::abs(shown - expected) > 2) return;
  const AspectWord word = read_aspect(view.cab, signal->type);
  if (word == AspectWord::kNone) return;
  const SigNode* stop_at = stop_signal_after(*signal, word);
  if (stop_at->until > pilot.stop_signal->until) pilot.stop_signal = stop_at;
  if (stop_at != signal && crossover_signalled(view.cab) && pilot.crossover_noted != signal) {
    pilot.crossover_noted = signal;
    const int line = view.loop.running_line;
    if (line == LINE_FAST || line == LINE_SLOW) pilot.route_set_line = other_line(line);
  }
}

void note_line(Autopilot& pilot, const DriveLoop& loop) {
  if (loop.running_line == LINE_SLOW_TO_FAST) pilot.route_set_line = LINE_FAST;
  if (loop.running_line == LINE_FAST_TO_SLOW) pilot.route_set_line = LINE_SLOW;
}

bool standing_in_station(const Autopilot& pilot, const FrameView& view) {
  const StationNode* station = pilot.station;
  if (station == nullptr || view.speed != 0.0f) return false;
  // A drive begins as if the train stood in the first station's stopping
  // range: anywhere past its announcement counts there.
  const float from = pilot.first_station ? station->notify : station->stop;
  return view.mileage > from && view.mileage <= station->until;
}

void follow_stations(Autopilot& pilot, const FrameView& view) {
  if (pilot.station == nullptr) return;
  if (standing_in_station(pilot, view) && right_away_shown(view.cab)) pilot.right_away = true;
  if (pilot.right_away && view.speed > 0.0f) {
    pilot.station = pilot.station->next;
    pilot.first_station = false;
    pilot.right_away = false;
  }
}

void consider(Binding& binding, const Autopilot& pilot, const FrameView& view, float point, float limit,
              StopWindow window = {}, float plan_level = kPlannedBrakeLevel) {
  const float wanted = std::max(0.0f, limit);
  const float distance = point - view.mileage;
  const float room = distance - view.lag_miles;
  const float decel =
      pilot.model.planned_deceleration(wanted, std::max(view.speed, wanted), plan_level, view.falling_lbs);
  const float curve = room > 0.0f ? std::sqrt(wanted * wanted + kBrakingConstant * decel * room) : wanted;
  if (curve < binding.target) binding = Binding{curve, distance, wanted, window};
}

void consider_line_speeds(Binding& binding, const Autopilot& pilot, const FrameView& view) {
  int running = view.loop.running_line;
  int requested = pilot.route_set_line;
  for (const SpeedNode* section = pilot.speed_section; section != nullptr && section->next != nullptr;
       section = section->next) {
    if (section->until - view.mileage > view.horizon) break;
    running = line_entering(*section->next, requested, running);
    consider(binding, pilot, view, section->until,
             running_speed_under(limit_on(*section->next, running, view.loop.hst)));
  }
}

// The restrictions listed before the drive (where each starts, and its
// speed); the one in force is the cab's, shown on its bottom line.
void consider_restrictions(Binding& binding, const Autopilot& pilot, const FrameView& view) {
  const PwsState& pws = pws_state();
  for (std::size_t i = 0; i < pws.at.size(); ++i) {
    if (pws.at[i] >= kNoPws || view.mileage > pws.at[i] || pws.at[i] - view.mileage > view.horizon) continue;
    consider(binding, pilot, view, pws.at[i], running_speed_under(pws.pws_speed[i]));
  }
}

void consider_stops(Binding& binding, const Autopilot& pilot, const FrameView& view) {
  if (pilot.stop_signal != nullptr) {
    const float latest = pilot.stop_signal->until - kSignalStandOff + 0.008f;
    const float aim = pilot.stop_signal->until - kSignalStandOff;
    consider(binding, pilot, view, aim, 0.0f, {latest - 0.04f, latest, aim}, kSignalBrakeLevel);
  }
  if (pilot.station != nullptr && !pilot.right_away) {
    const StationNode& station = *pilot.station;
    const float earliest = (pilot.first_station ? station.notify : station.stop) + 0.004f;
    const float latest = std::max(earliest, station.until - 0.012f);
    const float aim = stopping_point(station, view.mileage);
    consider(binding, pilot, view, aim, 0.0f, {earliest, latest, aim});
  }
}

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
// for time rather than a limit it brakes only as gently as coasting would
// slow the train on the level.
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

FrameView view_of(const Autopilot& pilot, const DriveLoop& loop, const VirtualConsole& cab) {
  const float speed = loop.speed;
  const TrainModel& model = pilot.model;
  const float rate = model.service_rate();
  const float lag_seconds = kPlannedBrakeLevel / rate / 2.0f + 0.5f;
  const float level_decel = model.planned_deceleration(0.0f, std::max(speed, 0.0f), kPlannedBrakeLevel, 0.0f);
  const float reach = speed * speed / (kBrakingConstant * level_decel) + 1.0f;
  const float falling = steepest_fall(pilot.gradient, loop.mileage, loop.mileage + reach, model.train_weight);
  const float decel = model.planned_deceleration(0.0f, std::max(speed, 0.0f), kPlannedBrakeLevel, falling);
  const float lag = std::max(speed, 0.0f) * lag_seconds / kMphSecondsPerMile;
  const float horizon = speed * speed / (kBrakingConstant * decel) + lag + 0.5f;
  const float here = pilot.gradient == nullptr ? 0.0f : model.gradient_force(pilot.gradient->gradient);
  return FrameView{loop, cab, speed, static_cast<float>(loop.mileage), falling, lag, horizon, here};
}

}  // namespace

const char* driving_name(Driving driving) { return driving == Driving::kToTime ? "to time" : "fastest"; }

float running_speed_under(int limit) { return static_cast<float>(std::max(limit, kCreepLimit)) - kSpeedMargin; }

int limit_in_force(const Autopilot& pilot, const DriveLoop& loop) {
  int line = loop.line_speed;
  if (line == 0 && pilot.speed_section != nullptr) line = limit_on(*pilot.speed_section, loop.running_line, loop.hst);
  line = std::min(line, loop.pws_limit);
  return std::min(line, pilot.drive->train->max_train_speed);
}

// Where in the platform to stop: well past the start of the stopping range,
// short of the far end.
float stopping_point(const StationNode& station, float mileage) {
  const float point = station.stop + 0.6f * (station.until - station.stop);
  return mileage < point - 0.001f ? point : std::max(mileage + 0.001f, station.until - 0.01f);
}

void autopilot_start(Autopilot& pilot, const DriveSetup& drive, Driving driving) {
  pilot = Autopilot{};
  pilot.drive = &drive;
  pilot.driving = driving;
  pilot.model = train_model_of(drive);
  const int type = drive.loco->loco_type;
  pilot.ac_electric = type == kAcEmu || type == kAcElectric || type == kAdvancedPassengerTrain;
  const RouteData& route = *drive.route;
  pilot.gradient = route.grad_list;
  pilot.speed_section = route.speed_list;
  pilot.neutral = route.neutral_list;
  pilot.signal = route.sig_list;
  pilot.stop_signal = route.sig_list;
  pilot.station = route.station_list;
  pilot.route_set_line = route.speed_list != nullptr && route.speed_list->fastSpeed == 0 ? LINE_SLOW : LINE_FAST;
  pilot.notch_cap = drive.loco->max_cont;
}

std::string_view autopilot_keys(Autopilot& pilot, const DriveLoop& loop, const VirtualConsole& cab) {
  pilot.key_count = 0;
  if (loop.first_frame == 1) return {};  // nothing on the cab yet
  follow_road(pilot, loop.mileage);
  const FrameView view = view_of(pilot, loop, cab);
  read_signal(pilot, view);
  note_line(pilot, loop);
  follow_stations(pilot, view);
  if (pilot.driving == Driving::kToTime) keep_time(pilot, loop);

  // The AWS horn is answered at once; a trip is reset.
  if (loop.aws_status == kAwsCaution || (loop.aws_status == kAwsTripped && loop.speed == 0.0f)) press(pilot, ' ');
  if (loop.power_trip == 1) press(pilot, 'O');

  const bool waiting = standing_in_station(pilot, view) && !pilot.right_away;
  if (waiting || (pilot.station == nullptr && loop.speed == 0.0f)) {
    stand(pilot, loop, view.gradient_lbs);
    return {pilot.keys.data(), pilot.key_count};
  }
  Binding binding;
  consider_line_speeds(binding, pilot, view);
  consider_restrictions(binding, pilot, view);
  consider_stops(binding, pilot, view);
  Aim aim;
  aim.limit = running_speed_under(limit_in_force(pilot, loop));
  aim.hard = std::min(aim.limit, binding.target);
  aim.target = std::min(aim.hard, eased_speed(pilot));
  if (loop.speed == 0.0f && binding.target <= aim.hard && binding.distance <= kStopReached) {
    stand(pilot, loop, view.gradient_lbs);
  } else {
    drive_to(pilot, view, binding, aim);
  }
  return {pilot.keys.data(), pilot.key_count};
}

}  // namespace kx
