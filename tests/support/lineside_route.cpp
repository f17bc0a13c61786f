#include "support/lineside_route.h"

namespace kx::testing {
namespace {

void grad(NodeChain<GradNode>& list, int gradient, float until) {
  GradNode& node = list.add();
  node.gradient = gradient;
  node.until = until;
}

void place(NodeChain<PlaceNode>& list, const char* name, float until) {
  PlaceNode& node = list.add();
  set_text(node.name, name);
  node.until = until;
}

void speed(NodeChain<SpeedNode>& list, SpeedRecord record) { static_cast<SpeedRecord&>(list.add()) = record; }

void station(NodeChain<StationNode>& list, const char* name, const char* dep, int last, float notify,
             float platform, float stop, float until) {
  StationNode& node = list.add();
  set_text(node.name, name);
  set_text(node.dep, dep);
  node.last = last;
  node.mintime = 0;
  node.random = 10;
  node.notify = notify;
  node.platform = platform;
  node.stop = stop;
  node.until = until;
}

SigNode& signal(NodeChain<SigNode>& list, int type, float visible, float until) {
  SigNode& node = list.add();
  node.type = type;
  node.visible = visible;
  node.until = until;
  node.change_speed = 150.0f;
  node.time = -100;
  node.blockage = 300;
  return node;
}

}  // namespace

LinesideRoute::LinesideRoute() {
  grad(gradients, 0, 0.12f);  // passed in the first frame
  grad(gradients, 200, 1.5f);
  grad(gradients, 0, 400.0f);

  place(places, "                               Never shown", 0.12f);
  place(places, "                                  Alder Street", 1.0f);
  place(places, "                                 Birch Junction", 2.0f);
  place(places, "                                   Cedar Road", 400.0f);

  //                  fast hst slow f>s s>f fastType slowType until
  speed(speeds, SpeedRecord{60, 60, 40, 0, 0, 1, 102, 0.12f});
  speed(speeds, SpeedRecord{60, 60, 40, 0, 0, 1, 102, 0.8f});
  speed(speeds, SpeedRecord{45, 45, 40, 0, 0, 1, 102, 1.3f});
  speed(speeds, SpeedRecord{45, 45, 40, 25, 25, 1, 102, 1.4f});  // the crossover
  speed(speeds, SpeedRecord{45, 45, 40, 0, 0, 1, 102, 2.4f});
  speed(speeds, SpeedRecord{45, 45, 0, 0, 25, 2, 100, 2.5f});  // the slow line ends
  speed(speeds, SpeedRecord{45, 45, 0, 0, 0, 2, 100, 400.0f});

  WarnNode& reduction = warnings.add();
  reduction.fastWarn = 45;
  reduction.hstWarn = 45;
  reduction.start = 0.8f;
  reduction.hstAt = 0.4f;
  reduction.fastAt = 0.5f;
  reduction.slowAt = 0.4f;
  WarnNode& closing = warnings.add();
  closing.start = closing.hstAt = closing.fastAt = closing.slowAt = 400.0f;

  neutrals.add().until = kNeutralEnd;
  neutrals.add().until = 400.0f;

  station(stations, "                                  Alder Street", "09:01", 0, 0.1f, 0.11f, 0.12f, 0.2f);
  station(stations, "                                    Fernley", "", 1, 2.9f, 3.0f, 3.1f, 3.2f);

  TimingNode& point = timings.add();
  point.stopped = 0;
  point.time = kTimingBooked;
  point.distance = kTimingPoint;

  signal(signals, 1, 0.1f, 0.3f);
  SigNode& junction = signal(signals, 1, kJunctionSighting, kJunctionSignal);
  junction.junction = 1;
  junction.junc_range = 0.7f;
  junction.crossing_speed_slow = 25.0f;
  junction.aws_fitted = 1;
  signal(signals, 3, 1.2f, 1.6f);
  signal(signals, 4, 1.6f, 2.0f);
  signal(signals, 1, 2.0f, 2.8f).aws_fitted = 1;
  signal(signals, 4, 2.8f, kFinalSignal);
}

void LinesideRoute::install(RouteData& data) {
  data.grad_list = gradients.head();
  data.place_list = places.head();
  data.speed_list = speeds.head();
  data.warn_list = warnings.head();
  data.neutral_list = neutrals.head();
  data.station_list = stations.head();
  data.timing_list = timings.head();
  data.sig_list = signals.head();
}

}  // namespace kx::testing
