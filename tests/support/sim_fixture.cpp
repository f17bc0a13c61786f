#include "sim_fixture.h"

#include <cstring>

namespace kx::testing {

LocoRecord sim_test_loco() {
  LocoRecord loco{};
  loco.weight = 100.0f;
  loco.max_te = 60000.0f;
  loco.red_te = 50000.0f;
  loco.up_yellow_te = 40000.0f;
  loco.yellow_te = 25000.0f;
  loco.overload_trip = 0;
  loco.max_cont = 8;
  loco.notch_at_0 = 4;
  loco.max_cont_at = 20.0f;
  loco.count_max = 1.0f;
  loco.trip_count = 10.0f;
  loco.max_speed = 95;
  loco.trip_speed = 100;
  loco.min_locos = 1;
  loco.max_locos = 2;
  loco.min_load = 0;
  loco.max_load = 20;
  loco.air_brake = 1;
  loco.vacuum_brake = 1;
  loco.eth_index = 66;
  loco.brake_curve = 0;
  loco.range_bottom = 47001;
  loco.range_top = 47999;
  loco.loco_type = kDieselGenerator;
  for (std::size_t mph = 0; mph < kEffortEntries; ++mph) {
    loco.effort[mph] = mph <= 10 ? 60000.0f : 600000.0f / static_cast<float>(mph);
  }
  return loco;
}

TrainRecord sim_test_train() {
  TrainRecord train;
  train.vehicles = 9;
  train.mk2_weight = 300.0f;
  train.tare_weight = 300.0f;
  train.load_weight = 20.0f;
  train.net_weight = 320.0f;
  train.eth_load = 0;
  train.max_train_speed = 100;
  return train;
}

template <class Node>
Node* SimRoute::link(std::deque<Node>& nodes) {
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i) nodes[i].next = &nodes[i + 1];
  if (!nodes.empty()) nodes.back().next = nullptr;
  return nodes.empty() ? nullptr : &nodes.front();
}

SimRoute::SimRoute() {
  gradients({{0, 400.0f}});
  // A short first section, passed in the first frame, then 100 mph.
  line_speeds({SpeedRecord{100, 100, 0, 0, 0, 2, 100, 0.1f}, SpeedRecord{100, 100, 0, 0, 0, 2, 100, 400.0f}});

  warns_.push_back(WarnNode{{0, 0, 0, 400.0f, 399.0f, 399.0f, 399.0f}, nullptr});
  data.warn_list = link(warns_);
  places_.push_back(PlaceNode{});
  places_.back().until = 400.0f;
  data.place_list = link(places_);
  neutrals_.push_back(NeutralNode{{400.0f}, nullptr});
  data.neutral_list = link(neutrals_);

  StationNode terminus{};
  std::strcpy(terminus.name, "TERMINUS");
  terminus.last = 1;
  terminus.random = 10;
  terminus.notify = 399.0f;
  terminus.platform = 399.5f;
  terminus.stop = 399.6f;
  terminus.until = 399.9f;
  stations_.push_back(terminus);
  data.station_list = link(stations_);
  timings_.push_back(TimingNode{{0, 10000, 399.0f}, nullptr});
  data.timing_list = link(timings_);

  SigNode last_signal{};
  last_signal.until = 399.9f;
  last_signal.visible = 399.5f;
  sigs_.push_back(last_signal);
  data.sig_list = link(sigs_);

  data.start_time = 10 * 3600;
  data.route_length = 300;
}

SimRoute& SimRoute::gradients(std::initializer_list<std::pair<int, float>> sections) {
  grads_.clear();
  for (const auto& [gradient, until] : sections) grads_.push_back(GradNode{{gradient, until}, nullptr});
  data.grad_list = link(grads_);
  return *this;
}

SimRoute& SimRoute::line_speeds(std::initializer_list<SpeedRecord> sections) {
  speeds_.clear();
  for (const SpeedRecord& section : sections) speeds_.push_back(SpeedNode{section, nullptr});
  data.speed_list = link(speeds_);
  return *this;
}

SimDrive::SimDrive(VirtualPlatform& platform) : platform_(platform) {}

void SimDrive::start() {
  setup.route = &route.data;
  setup.loco = &loco;
  setup.train = &train;
  if (setup.train_weight == 0.0f) {
    setup.train_weight = loco.weight * static_cast<float>(setup.loco_count) + train.net_weight;
  }
  start_drive(loop, setup);
  if (starting_line_speed != 0) loop.line_speed = starting_line_speed;
}

void SimDrive::frame() {
  platform_.screen.push_keys(pending_keys_);
  pending_keys_.clear();
  platform_.screen.push_key('S');
  platform_.clock.advance_seconds(frame_seconds);
  platform_.speaker.mark = frame_count;
  run_frame(loop);
  ++frame_count;
}

void SimDrive::frames(int count) {
  for (int i = 0; i < count && loop.run_state == 1; ++i) frame();
}

int SimDrive::run_until(const std::function<bool(const DriveLoop&)>& done, int max_frames) {
  for (int i = 0; i < max_frames; ++i) {
    if (done(loop)) return i;
    if (loop.run_state != 1) return -1;
    frame();
  }
  return done(loop) ? max_frames : -1;
}

void SimDrive::release_brakes(int max_frames) {
  for (int i = 0; i < max_frames && loop.brake_level > 0.0f && loop.run_state == 1; ++i) {
    if (loop.brake_handle != BRAKE_RELEASE) press(std::string(static_cast<std::size_t>(loop.brake_handle), 'Q'));
    frame();
  }
}

}  // namespace kx::testing
