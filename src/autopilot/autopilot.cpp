#include "autopilot/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "autopilot/cab_reading.h"
#include "autopilot/road_ahead.h"
#include "autopilot/signal_sight.h"
#include "lineside/aws.h"
#include "lineside/line_codes.h"
#include "sim/motion.h"
#include "sim/pws.h"
#include "sim/run_events.h"
#include "sim/traction.h"

namespace kx {

namespace {

constexpr float kYardsPerMile = 1760.0f;
constexpr float kMphSecondsPerMile = 3600.0f;
// v^2 - u^2 = 2 a s with v in mph, a in mph/s and s in miles.
constexpr float kBrakingConstant = 2.0f * kMphSecondsPerMile;
// A limit of 0 on a section breaks the data rules; such a section is crept
// through rather than stopped short of for ever.
constexpr int kCreepLimit = 5;
// Neutral sections are 0.025 miles long; the power goes off a few seconds
// before the section starts.
constexpr float kNeutralLength = 0.025f;
constexpr float kNeutralShutOffSeconds = 3.0f;
// Close enough to a stopping point to call it reached.
constexpr float kStopReached = 0.003f;
// Brake application held while standing.
constexpr float kStandingBrake = 50.0f;
// The brakes are regulated to stop this far short of a stopping point, so
// that the lag of the application never carries the train past it.
constexpr float kStopAim = 0.006f;
// Near a stop the train is eased up to the point: a notch or two, and only
// once it has slowed well below what the braking curve allows.
constexpr float kEaseDistance = 0.25f;
constexpr float kEaseShortfall = 3.0f;
// Below this speed a stop is finished by where the train would come to rest.
constexpr float kFinishSpeed = 20.0f;
constexpr float kCreepSpeed = 6.0f;

// The speed to run at now and the point that sets it.
struct Binding {
  float target = 1000.0f;   // mph
  float distance = -1.0f;   // miles to the point; -1 when the limit in force binds
  float point_speed = 0.0f;  // mph wanted at the point
  // For a stop: where the train may come to rest, miles.
  float earliest = 0.0f;
  float latest = 0.0f;
};

// Where a stop may end: a stretch short of a signal, or the stopping range
// of a platform.
struct StopWindow {
  float earliest;
  float latest;
};

struct FrameView {
  const DriveLoop& loop;
  const VirtualConsole& cab;
  float speed;
  float mileage;
  float falling_lbs;  // steepest fall ahead
  float lag_miles;    // run while the brakes build up
  float horizon;      // miles ahead worth looking at
};

void press(Autopilot& pilot, char key) {
  if (pilot.key_count < pilot.keys.size()) pilot.keys[pilot.key_count++] = key;
}

void press_times(Autopilot& pilot, char key, int times) {
  for (int i = 0; i < times; ++i) press(pilot, key);
}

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

// Where in the platform to stop: well past the start of the stopping range,
// short of the far end.
float stopping_point(const StationNode& station, float mileage) {
  const float point = station.stop + 0.6f * (station.until - station.stop);
  return mileage < point - 0.001f ? point : std::max(mileage + 0.001f, station.until - 0.01f);
}

void consider(Binding& binding, const Autopilot& pilot, const FrameView& view, float point, float limit,
              StopWindow window = {0.0f, 0.0f}) {
  const float wanted = std::max(0.0f, limit);
  const float distance = point - view.mileage;
  const float room = distance - view.lag_miles;
  const float decel = pilot.model.planned_deceleration(wanted, std::max(view.speed, wanted), kPlannedBrakeLevel,
                                                       view.falling_lbs);
  const float curve = room > 0.0f ? std::sqrt(wanted * wanted + kBrakingConstant * decel * room) : wanted;
  if (curve < binding.target) binding = Binding{curve, distance, wanted, window.earliest, window.latest};
}

float reduced(int limit) { return static_cast<float>(std::max(limit, kCreepLimit)) - kSpeedMargin; }

void consider_line_speeds(Binding& binding, const Autopilot& pilot, const FrameView& view) {
  int running = view.loop.running_line;
  int requested = pilot.route_set_line;
  for (const SpeedNode* section = pilot.speed_section; section != nullptr && section->next != nullptr;
       section = section->next) {
    if (section->until - view.mileage > view.horizon) break;
    running = line_entering(*section->next, requested, running);
    consider(binding, pilot, view, section->until, reduced(limit_on(*section->next, running, view.loop.hst)));
  }
}

// The restrictions listed before the drive (where each starts, and its
// speed); the one in force is the cab's, shown on its bottom line.
void consider_restrictions(Binding& binding, const Autopilot& pilot, const FrameView& view) {
  const PwsState& pws = pws_state();
  for (std::size_t i = 0; i < pws.at.size(); ++i) {
    if (pws.at[i] >= kNoPws || view.mileage > pws.at[i] || pws.at[i] - view.mileage > view.horizon) continue;
    consider(binding, pilot, view, pws.at[i], reduced(pws.pws_speed[i]));
  }
}

void consider_stops(Binding& binding, const Autopilot& pilot, const FrameView& view) {
  if (pilot.stop_signal != nullptr) {
    const float latest = pilot.stop_signal->until - kSignalStandOff + 0.008f;
    consider(binding, pilot, view, pilot.stop_signal->until - kSignalStandOff, 0.0f, {latest - 0.04f, latest});
  }
  if (pilot.station != nullptr && !pilot.right_away) {
    const StationNode& station = *pilot.station;
    const float earliest = (pilot.first_station ? station.notify : station.stop) + 0.004f;
    const float latest = std::max(earliest, station.until - 0.012f);
    consider(binding, pilot, view, stopping_point(station, view.mileage), 0.0f, {earliest, latest});
  }
}

int limit_in_force(const Autopilot& pilot, const DriveLoop& loop) {
  int line = loop.line_speed;
  if (line == 0 && pilot.speed_section != nullptr) line = limit_on(*pilot.speed_section, loop.running_line, loop.hst);
  line = std::min(line, loop.pws_limit);
  return std::min(line, pilot.drive->train->max_train_speed);
}

// Brake handle position that moves the application towards level.
// SERVICE and RELEASE move the application by a percent or two a frame, so
// a narrow band holds it close to what is needed.
int handle_for(float level, float brake_level) {
  if (brake_level < level - 1.0f) return BRAKE_SERVICE;
  if (brake_level > level + 1.5f) return BRAKE_RELEASE;
  return BRAKE_RUNNING;
}

void set_handle(Autopilot& pilot, const DriveLoop& loop, int handle) {
  if (handle == BRAKE_RELEASE && loop.brake_level <= 0.0f) handle = BRAKE_RUNNING;
  if (handle > loop.brake_handle) press_times(pilot, 'W', handle - loop.brake_handle);
  if (handle < loop.brake_handle) press_times(pilot, 'Q', loop.brake_handle - handle);
}

void set_notch(Autopilot& pilot, const DriveLoop& loop, int notch) {
  if (notch == loop.power_notch) return;
  if (notch > 0 && loop.power_trip == 1) press(pilot, 'O');
  if (notch <= 9) {
    press(pilot, static_cast<char>('0' + notch));
  } else if (notch > loop.power_notch) {
    press_times(pilot, '.', notch - loop.power_notch);
  } else {
    press_times(pilot, ',', loop.power_notch - notch);
  }
}

bool power_forbidden(const Autopilot& pilot, const FrameView& view) {
  if (!pilot.ac_electric || pilot.neutral == nullptr) return false;
  const float shut_off = pilot.neutral->until - kNeutralLength - view.speed * kNeutralShutOffSeconds / kMphSecondsPerMile -
                         0.005f;
  return view.mileage > shut_off;
}

// Power in proportion to the shortfall, never past the notch the controller
// gives in full at this speed (more only earns a rebuke for needless power).
int power_notch_for(Autopilot& pilot, const FrameView& view, float target) {
  const LocoRecord& loco = *pilot.drive->loco;
  if (view.speed > pilot.notch_cap_speed + 5.0f && pilot.notch_cap < loco.max_cont) {
    ++pilot.notch_cap;
    pilot.notch_cap_speed = view.speed;
  }
  if (loco.overload_trip == 1 && power_sector_high(view.cab) && view.loop.power_notch > 1) {
    pilot.notch_cap = std::min(pilot.notch_cap, view.loop.power_notch - 1);
    pilot.notch_cap_speed = view.speed;
  }
  const int available = std::min({available_notch(loco, view.speed), loco.max_cont, pilot.notch_cap});
  const float shortfall = target - view.speed;
  if (shortfall <= 0.0f || available <= 0) return 0;
  const int notch = static_cast<int>(std::ceil(static_cast<float>(available) * shortfall / 3.0f));
  return std::clamp(notch, 1, available);
}

void stand(Autopilot& pilot, const DriveLoop& loop) {
  set_notch(pilot, loop, 0);
  set_handle(pilot, loop, loop.brake_level < kStandingBrake ? BRAKE_SERVICE : BRAKE_RUNNING);
}

// Where the train would stand if the brakes stayed as they are.
float landing_point(const Autopilot& pilot, const FrameView& view, float gradient_lbs) {
  const TrainModel& model = pilot.model;
  const float retarding = model.full_brake_force(view.speed) * view.loop.brake_level / 100.0f +
                          model.resistance(view.speed) + gradient_lbs;
  const float decel = model.deceleration(retarding);
  if (decel <= 0.01f) return 1000.0f;
  return view.mileage + view.speed * view.speed / (kBrakingConstant * decel);
}

// The last yards of a stop: the application is held while the train would
// come to rest within the window, raised when it would run past it, eased
// when it would stop short; a train standing short is crept forward.
void finish_stop(Autopilot& pilot, const FrameView& view, const Binding& binding, float gradient_lbs) {
  const DriveLoop& loop = view.loop;
  if (view.speed == 0.0f && view.mileage >= binding.earliest) {
    stand(pilot, loop);
    return;
  }
  const float landing = view.speed > 0.0f ? landing_point(pilot, view, gradient_lbs) : view.mileage;
  if (landing > binding.latest) {
    set_notch(pilot, loop, 0);
    set_handle(pilot, loop, BRAKE_SERVICE);
  } else if (landing >= binding.earliest) {
    set_notch(pilot, loop, 0);
    set_handle(pilot, loop, BRAKE_RUNNING);
  } else if (loop.brake_level > 0.0f) {
    set_notch(pilot, loop, 0);
    set_handle(pilot, loop, BRAKE_RELEASE);
  } else {
    // Coasting to a stand short of the window: a notch to creep on.
    const bool creep = view.speed < kCreepSpeed && !power_forbidden(pilot, view);
    set_notch(pilot, loop, creep ? 1 : 0);
    set_handle(pilot, loop, BRAKE_RELEASE);
  }
}

void drive_to(Autopilot& pilot, const FrameView& view, const Binding& binding, float target) {
  const DriveLoop& loop = view.loop;
  const float gradient_lbs =
      pilot.gradient == nullptr ? 0.0f : gradient_force_of(pilot.gradient->gradient, pilot.model.train_weight);
  if (view.speed < 0.0f) {  // rolling back: brakes on, and power to pull away
    set_notch(pilot, loop, power_notch_for(pilot, view, std::max(target, 5.0f)));
    set_handle(pilot, loop, BRAKE_SERVICE);
    return;
  }
  const bool stopping = binding.target <= target && binding.point_speed == 0.0f && binding.distance < kEaseDistance;
  if (stopping && view.speed < kFinishSpeed) {
    finish_stop(pilot, view, binding, gradient_lbs);
    return;
  }
  if (view.speed > target + 0.3f) {
    float decel = (view.speed - target) / 2.0f;
    if (binding.distance > kStopReached && binding.target <= target) {
      const float aim = std::max(binding.distance - (stopping ? kStopAim : 0.0f), kStopReached / 2.0f);
      decel = (view.speed * view.speed - binding.point_speed * binding.point_speed) / (kBrakingConstant * aim);
    }
    set_notch(pilot, loop, 0);
    set_handle(pilot, loop, handle_for(pilot.model.brake_level_for(decel, view.speed, gradient_lbs), loop.brake_level));
    return;
  }
  int notch = power_forbidden(pilot, view) ? 0 : power_notch_for(pilot, view, target);
  if (stopping) {
    // Easing up to a stop: no power while the brakes are still coming off
    // or the train is close to what the curve allows.
    const bool ease = view.speed < target - kEaseShortfall && loop.brake_level <= 0.0f;
    notch = ease ? std::min(notch, std::max(1, available_notch(*pilot.drive->loco, view.speed) / 4)) : 0;
  }
  set_notch(pilot, loop, notch);
  set_handle(pilot, loop, BRAKE_RELEASE);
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
  return FrameView{loop, cab, speed, static_cast<float>(loop.mileage), falling, lag, horizon};
}

}  // namespace

void autopilot_start(Autopilot& pilot, const DriveSetup& drive) {
  pilot = Autopilot{};
  pilot.drive = &drive;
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

  // The AWS horn is answered at once; a trip is reset.
  if (loop.aws_status == kAwsCaution || (loop.aws_status == kAwsTripped && loop.speed == 0.0f)) press(pilot, ' ');
  if (loop.power_trip == 1) press(pilot, 'O');

  const bool waiting = standing_in_station(pilot, view) && !pilot.right_away;
  if (waiting || (pilot.station == nullptr && loop.speed == 0.0f)) {
    stand(pilot, loop);
    return {pilot.keys.data(), pilot.key_count};
  }
  const int limit_now = limit_in_force(pilot, loop);
  Binding binding;
  consider_line_speeds(binding, pilot, view);
  consider_restrictions(binding, pilot, view);
  consider_stops(binding, pilot, view);
  const float target = std::min(reduced(limit_now), binding.target);
  if (loop.speed == 0.0f && binding.target <= target && binding.distance <= kStopReached) {
    stand(pilot, loop);
  } else {
    drive_to(pilot, view, binding, target);
  }
  return {pilot.keys.data(), pilot.key_count};
}

}  // namespace kx
