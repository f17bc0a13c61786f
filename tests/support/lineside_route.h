// The line side of the integration tests: a route of four miles with every
// kind of line-side feature, small enough to read at a glance.
//
//   miles  0.1 ...... 0.8 ..... 1.3-1.4 ..... 2.2 ..... 2.4-2.5 .... 3.2 .. 3.5
//          Alder St   60 -> 45  crossover     neutral   slow line    Fernley  final
//          (start)    (warned)  fast->slow    section   ends: over   (last)   signal
//
// Lines: fast line from the start (60, then 45 from 0.8, warned from 0.5);
// a junction signal at 1.2 (sighted at 0.9, cleared only at 25 mph or less)
// routes the train to the slow line over the crossover of 1.3-1.4 (25 mph);
// slow line at 40 until 2.4, where it ends and the train crosses back
// (25 mph) to the main line (45). Gradient 1 in 200 rising until 1.5, then
// level. A timing point (passing) at 1.8, a neutral section ending at 2.2.
// Stations: Alder Street (the train starts in it, no earliest departure,
// random wait 10 s) and Fernley, the last, 3.0-3.2. Signals: a 4-aspect at
// 0.3, the junction signal (4-aspect, AWS) at 1.2, a colour-light distant at
// 1.6, a home at 2.0, a 4-aspect with AWS at 2.8, and the final home at 3.5.
// Every signal but the final one clears at the first chance (0).
#pragma once

#include "database/records.h"
#include "database/drive_records.h"
#include "support/lineside_lists.h"

namespace kx::testing {

struct LinesideRoute {
  LinesideRoute();
  // Points the drive's route data at these lists.
  void install(RouteData& data);

  NodeChain<GradNode> gradients;
  NodeChain<PlaceNode> places;
  NodeChain<SpeedNode> speeds;
  NodeChain<WarnNode> warnings;
  NodeChain<NeutralNode> neutrals;
  NodeChain<StationNode> stations;
  NodeChain<TimingNode> timings;
  NodeChain<SigNode> signals;
};

// Where things are.
inline constexpr float kJunctionSighting = 0.9f;
inline constexpr float kJunctionSignal = 1.2f;
inline constexpr float kTimingPoint = 1.8f;
inline constexpr float kNeutralEnd = 2.2f;
inline constexpr float kFernleyStop = 3.15f;
inline constexpr float kFinalSignal = 3.5f;
inline constexpr int kTimingBooked = 690;  // run seconds at the timing point

}  // namespace kx::testing
