// The drive records the set-up fills and the driving loop reads: the route
// data (the eight line-side lists and two figures) and the train record.
#pragma once

#include <cstdint>

#include "database/records.h"

namespace kx {

struct RouteData {
  GradNode* grad_list = nullptr;
  SpeedNode* speed_list = nullptr;
  WarnNode* warn_list = nullptr;
  PlaceNode* place_list = nullptr;
  NeutralNode* neutral_list = nullptr;
  SigNode* sig_list = nullptr;
  StationNode* station_list = nullptr;
  TimingNode* timing_list = nullptr;
  std::int32_t start_time = 0;    // the schedule's start, seconds since midnight
  std::int32_t route_length = 0;  // the route's distance in whole miles

  // Forgets the eight list heads (their owner has freed them, or is about to
  // load new ones), so that a set-up stopped half-way leaves nothing dangling.
  void clear_lists() {
    grad_list = nullptr;
    speed_list = nullptr;
    warn_list = nullptr;
    place_list = nullptr;
    neutral_list = nullptr;
    clear_schedule_lists();
  }
  void clear_schedule_lists() {
    sig_list = nullptr;
    station_list = nullptr;
    timing_list = nullptr;
  }
};

// The train behind the locomotives, as the formation leaves it. Weights in
// tons, one per coach family, since each family has its own resistance and
// brake curve.
struct TrainRecord {
  std::int32_t vehicles = 0;
  float mk1_weight = 0.0f;
  float mk2_weight = 0.0f;
  float mk2ac_weight = 0.0f;
  float mk3_weight = 0.0f;  // INTER CITY 125 trailers included
  float mk4_weight = 0.0f;
  float parcels_weight = 0.0f;
  std::int32_t eth_load = 0;  // ETH index the train demands
  float tare_weight = 0.0f;   // sum of the six family weights
  float load_weight = 0.0f;   // passengers, mail and parcels
  float net_weight = 0.0f;    // tare_weight + load_weight
  std::int32_t max_train_speed = 0;  // mph the vehicles allow
};

static_assert(sizeof(TrainRecord) == 48);

}  // namespace kx
