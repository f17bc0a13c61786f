#include "autopilot/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "autopilot/cab_reading.h"
#include "autopilot/driver_keys.h"
#include "autopilot/pilot_frame.h"
#include "autopilot/road_ahead.h"
#include "autopilot/running_to_time.h"
#include "autopilot/signal_sight.h"
#include "autopilot/stopping.h"
#include "lineside/aws.h"
#include "lineside/line_codes.h"
#include "lineside/yards.h"
#include "sim/pws.h"

namespace kx {

namespace {

constexpr int kCreepLimit = 5;
// Where the authority ends is where the train must be able to stop if the
// next signal shows a caution, and it will be seen well before the brakes
// must go on: the plan for it keeps a smaller reserve, so that clear
// signals do not hold a train below its line speed.
constexpr float kSignalBrakeLevel = 75.0f;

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
FrameView view_of(const Autopilot& pilot, const DriveLoop& loop, const VirtualConsole& cab) {
  const float speed = loop.speed;
  const TrainModel& model = pilot.model;
  const float rate = model.service_rate();
  const float lag_seconds = kPlannedBrakeLevel / rate / 2.0f + 0.5f;
  const float level_decel = model.planned_deceleration(0.0f, std::max(speed, 0.0f), kPlannedBrakeLevel, 0.0f);
  const float reach = speed * speed / (kBrakingConstant * level_decel) + 1.0f;
  const float falling = steepest_fall(pilot.gradient, loop.mileage, loop.mileage + reach, model.train_weight);
  const float decel = falling == 0.0f ? level_decel
                                      : model.planned_deceleration(0.0f, std::max(speed, 0.0f), kPlannedBrakeLevel, falling);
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
