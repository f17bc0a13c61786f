// A straight line for whole drives of the autopilot: one speed limit, a
// first station the train stands in, a last station, level unless the test
// lays gradients, and signals of the test's choosing (none clear unless
// added; the last one added should be the final stop signal).
//
//   StraightRoute route(62, 6.0f, 6.1f);   // 62 mph, last stop 6.0..6.1 miles
//   route.lay_gradients({{0, 3.0f}, {100, 6.0f}, {0, 400.0f}});
//   route.add_station("Middle", 0, 4.0f, 4.4f, 4.5f, 4.6f).mintime = 300;
//   route.install(sim.route.data);
#pragma once

#include <initializer_list>
#include <utility>

#include "database/drive_records.h"
#include "support/lineside_lists.h"

namespace kx::testing {

struct StraightRoute {
  NodeChain<GradNode> gradients;
  NodeChain<SpeedNode> speeds;
  NodeChain<WarnNode> warnings;
  NodeChain<PlaceNode> places;
  NodeChain<NeutralNode> neutrals;
  NodeChain<StationNode> stations;
  NodeChain<TimingNode> timings;
  NodeChain<SigNode> signals;

  StraightRoute(int limit, float last_stop, float last_until);

  // (gradient, until) sections from the origin, in place of the level line;
  // the last should reach 400 miles. Call before install.
  void lay_gradients(std::initializer_list<std::pair<int, float>> sections);
  // An intermediate station before the last, in mileage order; its earliest
  // departure is 0 unless the test sets it.
  StationNode& add_station(const char* name, int last, float notify, float platform, float stop, float until);
  SigNode& add_signal(int type, float visible, float until);
  void install(RouteData& data);

 private:
  float last_stop_;
  float last_until_;
};

}  // namespace kx::testing
