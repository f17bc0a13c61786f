// The autopilot's costs: the run-time calculator driving a 100-mile schedule
// (goal: under 0.2 s of CPU), and the drivability test of a whole database
// (goal: under 5 s). Both headless, through the real frame loop.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "autopilot/clear_signals.h"
#include "autopilot/drivability.h"
#include "autopilot/headless.h"
#include "autopilot/pilot_run.h"
#include "autopilot/pilot_setup.h"
#include "support/lineside_lists.h"
#include "support/pilot_database.h"
#include "support/temp_folder.h"

namespace {

using kx::testing::NodeChain;

// A main line of 100 miles: 100 mph with three 60 mph curves, gradients of
// 1 in 300 up and down by turns every 5 miles, a stop every 25 miles, a
// timing point between each pair, a 4-aspect signal every 1.5 miles.
struct HundredMiles {
  NodeChain<kx::GradNode> gradients;
  NodeChain<kx::SpeedNode> speeds;
  NodeChain<kx::WarnNode> warnings;
  NodeChain<kx::PlaceNode> places;
  NodeChain<kx::NeutralNode> neutrals;
  NodeChain<kx::StationNode> stations;
  NodeChain<kx::TimingNode> timings;
  NodeChain<kx::SigNode> signals;
  kx::RouteData data;
  kx::LocoRecord loco{};
  kx::TrainRecord train;

  HundredMiles() {
    for (int section = 1; section <= 20; ++section) {
      kx::GradNode& g = gradients.add();
      g.gradient = section % 2 == 0 ? -300 : 300;
      g.until = 5.0f * static_cast<float>(section);
    }
    gradients.add().until = 400.0f;
    auto speed = [this](int mph, float until) {
      static_cast<kx::SpeedRecord&>(speeds.add()) = kx::SpeedRecord{mph, mph, 0, 0, 0, 2, 100, until};
    };
    speed(100, 0.1f);
    for (float curve : {20.0f, 50.0f, 80.0f}) {
      speed(100, curve);
      speed(60, curve + 1.0f);
    }
    speed(100, 400.0f);
    kx::WarnNode& closing = warnings.add();
    closing.start = closing.hstAt = closing.fastAt = closing.slowAt = 400.0f;
    places.add().until = 400.0f;
    neutrals.add().until = 400.0f;
    for (int stop = 0; stop <= 4; ++stop) {
      kx::StationNode& s = stations.add();
      const float at = 25.0f * static_cast<float>(stop);
      s.last = stop == 4 ? 1 : 0;
      s.mintime = stop * 1200;
      s.random = 30;
      s.notify = stop == 0 ? 0.1f : at - 0.5f;
      s.platform = stop == 0 ? 0.11f : at - 0.1f;
      s.stop = stop == 0 ? 0.12f : at;
      s.until = stop == 0 ? 0.2f : at + 0.1f;
      if (stop < 4) {
        kx::TimingNode& t = timings.add();
        t.time = stop * 1200 + 600;
        t.distance = at + 12.5f;
      }
    }
    for (float at = 1.0f; at < 100.5f; at += 1.5f) {
      kx::SigNode& s = signals.add();
      s.type = 1;
      s.until = at;
      s.visible = at - 0.4f;
      s.blockage = 300;
    }
    kx::SigNode& last = signals.add();
    last.type = 4;
    last.until = 101.0f;
    last.visible = 100.6f;
    data = kx::RouteData{gradients.head(), speeds.head(),  warnings.head(), places.head(),
                         neutrals.head(),  signals.head(), stations.head(), timings.head(),
                         6 * 3600,         101};
    kx::clear_every_signal(data.sig_list);

    loco.weight = 80.0f;
    loco.max_te = 50000.0f;
    loco.red_te = 45000.0f;
    loco.up_yellow_te = 40000.0f;
    loco.yellow_te = 25000.0f;
    loco.max_cont = 8;
    loco.notch_at_0 = 4;
    loco.max_cont_at = 20.0f;
    loco.trip_count = 10.0f;
    loco.max_speed = 110;
    loco.trip_speed = 115;
    loco.min_locos = loco.max_locos = 1;
    loco.air_brake = 1;
    loco.brake_curve = 1;
    loco.loco_type = kx::kAcElectric;
    for (std::size_t mph = 0; mph < kx::kEffortEntries; ++mph) {
      loco.effort[mph] = mph <= 20 ? 50000.0f : 1000000.0f / static_cast<float>(mph);
    }
    train.vehicles = 9;
    train.mk3_weight = 330.0f;
    train.tare_weight = 330.0f;
    train.load_weight = 30.0f;
    train.net_weight = 360.0f;
    train.max_train_speed = 110;
  }
};

void BM_CalculatorHundredMiles(benchmark::State& state) {
  HundredMiles route;
  kx::DriveSetup drive;
  drive.route = &route.data;
  drive.loco = &route.loco;
  drive.train = &route.train;
  drive.train_weight = route.loco.weight + route.train.net_weight;
  drive.double_time_speed = 20.0f;
  drive.quad_time_speed = 80.0f;
  long frames = 0;
  for (auto _ : state) {
    kx::HeadlessPlatform platform(1);
    const kx::PilotOutcome outcome = kx::run_pilot_drive(drive, platform.screen, platform.clock);
    if (!outcome.reported) state.SkipWithError("the 100-mile drive did not reach its report");
    frames = outcome.frames;
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_CalculatorHundredMiles)->Unit(benchmark::kMillisecond);

// The run-time calculator as kolmatrax-data runtime drives it (signals
// cleared, time sped up as there) on the longest bundled schedule: the
// 16:05 Carlisle - Settle all-stations train, the longest in running time
// (about 2 h 17 min driven, against under 2 h for the King's Cross stopping
// train on the longer route), so the most frames to drive. Fastest, and to
// time (--to-time), where the plans of the run to each booked point come on
// top of the driving.
void BM_CalculatorLongestBundledSchedule(benchmark::State& state) {
  kx::PilotRunOptions options;
  options.driving = state.range(0) == 1 ? kx::Driving::kToTime : kx::Driving::kFastest;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(KOLMATRAX_BENCH_DB_DIR);
  kx::DriveChoice choice;
  choice.route = "Carlisle to Settle";
  choice.schedule = "all stations";
  choice.double_time_speed = 20.0f;
  choice.quad_time_speed = 80.0f;
  long frames = 0;
  for (auto _ : state) {
    kx::HeadlessPlatform platform(1);
    kx::PilotDrive drive;
    std::string error;
    if (!kx::load_pilot_drive(choice, drive, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    kx::clear_every_signal(drive.records.route.sig_list);
    const kx::PilotOutcome outcome = kx::run_pilot_drive(drive.setup(), platform.screen, platform.clock, options);
    if (!outcome.reported) state.SkipWithError("the all-stations train did not reach its report");
    frames = outcome.frames;
  }
  std::filesystem::current_path(previous);
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_CalculatorLongestBundledSchedule)->ArgName("to_time")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DrivabilityOfADatabase(benchmark::State& state) {
  kx::testing::TempFolder folder;
  kx::testing::write_pilot_database();
  for (auto _ : state) {
    const auto runs = kx::drive_every_schedule(kx::DrivabilityChoice{{1, 1977, 4242, 31337}});
    for (const auto& run : runs) {
      if (!run.passed()) state.SkipWithError(run.summary().c_str());
    }
  }
}
BENCHMARK(BM_DrivabilityOfADatabase)->Unit(benchmark::kMillisecond);

// The bundled database (or the folder KOLMATRAX_DRIVABILITY_DB names), when
// it holds a route catalogue.
void BM_DrivabilityOfTheBundledDatabase(benchmark::State& state) {
  const char* named = std::getenv("KOLMATRAX_DRIVABILITY_DB");
  const std::filesystem::path folder = named != nullptr ? named : KOLMATRAX_BENCH_DB_DIR;
  if (!std::filesystem::exists(folder / "ROUTE.rou")) {
    state.SkipWithError("no database with ROUTE.rou");
    for (auto _ : state) {
    }
    return;
  }
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  const kx::DrivabilityChoice choice{{1, 1977, 4242, 31337}};
  for (auto _ : state) benchmark::DoNotOptimize(kx::drive_every_schedule(choice));
  std::filesystem::current_path(previous);
}
BENCHMARK(BM_DrivabilityOfTheBundledDatabase)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
