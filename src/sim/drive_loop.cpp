#include "sim/drive_loop.h"

#include "lineside/line_side.h"
#include "lineside/yards.h"
#include "platform/platform.h"
#include "console/screen.h"
#include "sim/cab_controls.h"
#include "sim/cab_display.h"
#include "sim/judge.h"
#include "sim/motion.h"
#include "sim/pws.h"
#include "sim/resistance.h"
#include "sim/traction.h"

namespace kx {

namespace {

bool subject_to_neutral_sections(int loco_type) {
  return loco_type == kAcEmu || loco_type == kAcElectric || loco_type == kAdvancedPassengerTrain;
}

void take_current_records(DriveLoop& loop, const RouteData& route) {
  loop.current_grad = route.grad_list;
  loop.current_speed = route.speed_list;
  loop.current_warn = route.warn_list;
  loop.current_place = route.place_list;
  loop.current_neutral = route.neutral_list;
  loop.current_station = route.station_list;
  loop.current_timing = route.timing_list;
  loop.signal_pair = SignalPair{route.sig_list, route.sig_list};
}

// The speedometer's whole miles an hour. A damaged effort file can send the
// speed far beyond any dial: it is held to three figures either way.
int speedometer_mph(float speed) {
  constexpr int kDialLimit = 999;
  const int mph = whole_figure(speed);
  return mph < -kDialLimit ? -kDialLimit : mph > kDialLimit ? kDialLimit : mph;
}

DriveWatcher*& drive_watcher() {
  static DriveWatcher* watcher = nullptr;
  return watcher;
}

}  // namespace

void watch_drives(DriveWatcher* watcher) { drive_watcher() = watcher; }

void start_drive(DriveLoop& loop, const DriveSetup& drive) {
  loop = DriveLoop{};
  loop.drive = drive;
  platform().speaker.prepare();
  start_screen();
  take_current_records(loop, *drive.route);
  loop.clock = drive.route->start_time;
  loop.hst = drive.train->max_train_speed >= 125 ? 1 : 0;
  // A route that begins without a fast line starts on the slow line.
  if (drive.route->speed_list != nullptr && drive.route->speed_list->fastSpeed == 0) {
    loop.running_line = LINE_SLOW;
    loop.requested_line = LINE_SLOW;
  }
  loop.ac_electric = subject_to_neutral_sections(drive.loco->loco_type) ? 1 : 0;
  console().set_attr(kCabColour);
  draw_screen(*drive.loco, drive.loco_numbers);
  if (drive_watcher() != nullptr) drive_watcher()->drive_started(loop);
}

void run_frame(DriveLoop& loop) {
  const DriveSetup& drive = loop.drive;
  const LocoRecord& loco = *drive.loco;
  const TrainRecord& train = *drive.train;

  loop.tractive_effort = find_te(loop.first_frame, loco, drive.loco_count, train, drive.power_efficiency, loop.speed,
                                 loop.power_trip, loop.power_notch, loop.events, loop.time_step);  // 1
  loop.rolling_res = find_rolling_res(loco, drive.loco_count, train, loop.speed);                  // 2
  loop.braking_res = find_braking_res(loco, drive.loco_count, train, loop.speed, loop.brake_level);  // 3
  loop.gradient_force =
      loop.current_grad == nullptr ? 0.0f : gradient_force_of(loop.current_grad->gradient, drive.train_weight);  // 4
  motion({loop.tractive_effort, loop.rolling_res, loop.braking_res, loop.gradient_force}, drive.train_weight,
         loop.speed, loop.mileage, drive.route->start_time, drive.double_time_speed, drive.quad_time_speed,
         loop.brake_level, loop.brake_handle, drive.air_brakes,
         {loop.run_time, loop.run_secs, loop.clock, loop.time_step, loop.time_factor}, loop.aws_status, loop.events,
         loop.fast_wait);  // 5
  display(loop.first_frame, loop.power_notch, drive.air_brakes, loop.brake_level, loop.brake_handle, loop.aws_status,
          speedometer_mph(loop.speed), loop.clock, loop.mileage, drive.route->route_length);  // 6
  loop.current_place = updatePlace(loop.mileage, loop.current_place);  // 7
  loop.current_grad = updateGrad(loop.mileage, loop.current_grad);     // 8
  loop.current_speed = updateSpeed(loop.mileage, loop.current_speed, loop.hst, loop.line_speed, loop.running_line,
                                   loop.requested_line);  // 9
  loop.current_warn = updateWarn(loop.mileage, loop.current_warn, loop.hst, loop.running_line, loop.first_frame);  // 10
  if (loop.ac_electric == 1) {
    loop.current_neutral =
        updateNeutral(loop.mileage, loop.current_neutral, loop.power_notch, loop.events, loop.first_frame);  // 11
  }
  loop.current_timing = updateTiming(loop.mileage, loop.current_timing, loop.run_secs, loop.speed, loop.minutes_late,
                                     loop.events, loop.first_frame);  // 12
  loop.current_station =
      updateStation(loop.mileage, loop.current_station, loop.run_secs, loop.speed, loop.events, loop.first_frame);  // 13
  updateSig(loop.mileage, loop.signal_pair, loop.run_secs, loop.speed, loop.requested_line, loop.events,
            loop.aws_status, loop.first_frame, static_cast<int>(loop.time_factor));  // 14
  updatePWS(loop.mileage, loop.pws_limit, loop.first_frame);  // 15
  loop.run_state = kolm_error(loop.events, loop.line_speed, whole_figure(loop.speed), loop.pws_limit,
                              train.max_train_speed, loop.minutes_late);  // 16
  control_keys(loop.power_trip, loop.power_notch, loco.max_cont, loop.brake_handle, loop.time_step, loop.time_factor,
               loop.aws_status, loop.speed, loop.run_state, loop.fast_wait);  // 17
  loop.first_frame = 0;
  console().refresh_screen();
  if (drive_watcher() != nullptr) drive_watcher()->frame_run(loop);
}

void finish_drive() {
  console().set_attr(kMenuColour);
  finish_screen();
}

void driver(int air_brakes, int loco_count, const std::array<int, 4>& loco_numbers, float double_time_speed,
            float quad_time_speed, float power_efficiency, float train_weight, const RouteData& route,
            const LocoRecord& loco, const TrainRecord& train) {
  DriveSetup drive{air_brakes, loco_count,   loco_numbers, double_time_speed, quad_time_speed, power_efficiency,
                   train_weight, &route,     &loco,        &train};
  DriveLoop loop;
  start_drive(loop, drive);
  while (loop.run_state == 1) run_frame(loop);
  finish_drive();
}

}  // namespace kx
