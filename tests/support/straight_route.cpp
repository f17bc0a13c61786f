#include "support/straight_route.h"

namespace kx::testing {

StraightRoute::StraightRoute(int limit, float last_stop, float last_until)
    : last_stop_(last_stop), last_until_(last_until) {
  static_cast<SpeedRecord&>(speeds.add()) = SpeedRecord{limit, limit, 0, 0, 0, 2, 100, 0.1f};
  static_cast<SpeedRecord&>(speeds.add()) = SpeedRecord{limit, limit, 0, 0, 0, 2, 100, 400.0f};
  WarnNode& closing = warnings.add();
  closing.start = closing.hstAt = closing.fastAt = closing.slowAt = 400.0f;
  places.add().until = 400.0f;
  neutrals.add().until = 400.0f;
  add_station("Start", 0, 0.1f, 0.11f, 0.12f, 0.2f);
  TimingNode& point = timings.add();
  point.time = 10000;
  point.distance = 399.0f;
}

void StraightRoute::lay_gradients(std::initializer_list<std::pair<int, float>> sections) {
  for (const auto& [gradient, until] : sections) {
    GradNode& section = gradients.add();
    section.gradient = gradient;
    section.until = until;
  }
}

StationNode& StraightRoute::add_station(const char* name, int last, float notify, float platform, float stop,
                                        float until) {
  StationNode& s = stations.add();
  set_text(s.name, name);
  s.last = last;
  s.random = 10;
  s.notify = notify;
  s.platform = platform;
  s.stop = stop;
  s.until = until;
  return s;
}

SigNode& StraightRoute::add_signal(int type, float visible, float until) {
  SigNode& s = signals.add();
  s.type = type;
  s.visible = visible;
  s.until = until;
  s.change_speed = 150.0f;
  s.time = -100;
  s.blockage = 300;
  return s;
}

void StraightRoute::install(RouteData& data) {
  if (gradients.size() == 0) gradients.add().until = 400.0f;
  add_station("End", 1, last_stop_ - 0.5f, last_stop_ - 0.1f, last_stop_, last_until_);
  data.grad_list = gradients.head();
  data.speed_list = speeds.head();
  data.warn_list = warnings.head();
  data.place_list = places.head();
  data.neutral_list = neutrals.head();
  data.station_list = stations.head();
  data.timing_list = timings.head();
  data.sig_list = signals.head();
}

}  // namespace kx::testing
