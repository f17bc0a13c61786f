#include "support/pilot_database.h"

#include "support/database_files.h"
#include "support/lineside_lists.h"

namespace kx::testing {

namespace {


StationRecord station(const char* text, int last, int mintime, float notify, float platform, float stop,
                      float until) {
  StationRecord s{};
  set_text(s.name, text);
  set_text(s.dep, "");
  s.last = last;
  s.mintime = mintime;
  s.random = 10;
  s.notify = notify;
  s.platform = platform;
  s.stop = stop;
  s.until = until;
  return s;
}

SigRecord signal(int type, float visible, float until) {
  SigRecord s{};
  s.type = type;
  s.visible = visible;
  s.until = until;
  s.change_speed = 150.0f;
  s.time = -100;
  s.random = 20;
  s.slow_random = 20;
  s.blockage = 300;
  return s;
}

LocoData locomotive() {
  LocoData loco = pilot_unit_data();
  loco.weight = 117.0f;
  loco.max_load = 14;
  loco.min_load = 4;
  loco.loco_type = kDieselAlternator;
  loco.range_bottom = 47401;
  loco.range_top = 47401;
  loco.brake_curve = 0;
  return loco;
}

}  // namespace

LocoData pilot_unit_data() {
  LocoData loco{};
  loco.weight = kPilotUnitWeight;
  loco.max_te = kPilotUnitEffort;
  loco.red_te = 30000.0f;
  loco.up_yellow_te = 25000.0f;
  loco.yellow_te = 15000.0f;
  loco.max_cont = 8;
  loco.notch_at_0 = 8;
  loco.max_cont_at = 20.0f;
  loco.count_max = 1.0f;
  loco.trip_count = 10.0f;
  loco.max_speed = 75;
  loco.trip_speed = 90;
  loco.min_locos = 1;
  loco.max_locos = 1;
  loco.air_brake = 1;
  loco.brake_curve = 1;
  loco.range_bottom = 508999;
  loco.range_top = 508999;
  loco.loco_type = kDcEmu;
  return loco;
}

void write_pilot_database() {
  RouteRecord route{};
  set_text(route.description, "Fixture Stopping Line");
  for (auto* field : {&route.gradients_file, &route.speeds_file, &route.warnings_file, &route.places_file,
                      &route.neutrals_file, &route.scheds_file}) {
    set_text(*field, "PILOT");
  }
  route.pws_number = 0;
  route.distance = 12.0f;
  write_records<RouteRecord>("ROUTE", {route});

  write_records<GradRecord>("PILOT", {{0, 400.0f}});
  write_records<SpeedRecord>("PILOT", {{60, 60, 0, 0, 0, 2, 100, 0.1f}, {60, 60, 0, 0, 0, 2, 100, 400.0f}});
  write_records<WarnRecord>("PILOT", {{0, 0, 0, 400.0f, 400.0f, 400.0f, 400.0f}});
  PlaceRecord place{};
  set_text(place.name, "                              Fixture Stopping Line");
  place.until = 400.0f;
  write_records<PlaceRecord>("PILOT", {place});
  write_records<NeutralRecord>("PILOT", {{400.0f}});

  SchedRecord sched{};
  set_text(sched.description, "0800 Fixture Stopper Class 508");
  set_text(sched.stations_file, "PILOT");
  set_text(sched.timing_file, "PILOT");
  set_text(sched.signals_file, "PILOT");
  sched.start_time = 8 * 3600;
  write_records<SchedRecord>("PILOT", {sched});
  write_records<StationRecord>("PILOT", {station("Appleby", 0, 60, 0.1f, 0.11f, 0.12f, 0.2f),
                                         station("Bexley", 1, 840, 9.5f, 10.0f, kPilotLastStop, kPilotLastUntil)});
  write_records<TimingRecord>("PILOT", {{0, 420, kPilotTimingPoint}});
  write_records<SigRecord>("PILOT", {signal(1, 0.1f, 0.5f), signal(1, 4.5f, 5.0f), signal(4, 10.5f, 11.0f)});

  ClassRecord loco_class{};
  set_text(loco_class.description, "Class 47 Fixture");
  set_text(loco_class.data_file, "C47FX");
  set_text(loco_class.effort_file, "C47FX");
  ClassRecord unit_class{};
  set_text(unit_class.description, "Class 508 Fixture");
  set_text(unit_class.data_file, "C508F");
  set_text(unit_class.effort_file, "C508F");
  write_records<ClassRecord>("CLASS", {loco_class, unit_class});
  EffortTable flat{};
  flat.fill(kPilotUnitEffort);
  write_loco("C508F", pilot_unit_data(), flat);
  EffortTable falling{};
  for (std::size_t mph = 0; mph < kEffortEntries; ++mph) falling[mph] = mph <= 10 ? 60000.0f : 600000.0f / static_cast<float>(mph);
  write_loco("C47FX", locomotive(), falling);
}

}  // namespace kx::testing
