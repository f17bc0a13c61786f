// Loading a large route's lists as the set-up does: 2,000 gradients, 2,000
// line speeds, 2,000 warnings, 1,000 places, 100 neutral sections, 1,000
// stations, 2,000 timing points and 5,000 signals, times the argument. The
// whole route must load in well under 5 ms; heap_bytes/record shows that the
// memory taken grows linearly with the records (the same figure at every
// size).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "database/node_lists.h"
#include "platform/frame_clock.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/speaker.h"
#include "platform/virtual_console.h"
#include "support/database_files.h"

namespace {

namespace fs = std::filesystem;
using namespace kx;

template <class R>
std::vector<R> records(std::size_t count) {
  std::vector<R> list(count, R{});
  for (std::size_t i = 0; i < count; ++i) list[i].until = 400.0f * static_cast<float>(i + 1) / static_cast<float>(count);
  return list;
}

template <>
std::vector<WarnRecord> records(std::size_t count) {
  std::vector<WarnRecord> list(count, WarnRecord{});
  for (std::size_t i = 0; i < count; ++i) list[i].start = static_cast<float>(i);
  return list;
}

template <>
std::vector<TimingRecord> records(std::size_t count) {
  std::vector<TimingRecord> list(count, TimingRecord{});
  for (std::size_t i = 0; i < count; ++i) list[i].time = static_cast<std::int32_t>(30 * i);
  return list;
}

struct BigRoute {
  explicit BigRoute(std::size_t scale) : folder(fs::temp_directory_path() / ("kolmatrax-bench-" + std::to_string(scale))) {
    fs::create_directories(folder);
    previous = fs::current_path();
    fs::current_path(folder);
    testing::write_records("BIG", records<GradRecord>(2000 * scale));
    testing::write_records("BIG", records<SpeedRecord>(2000 * scale));
    testing::write_records("BIG", records<WarnRecord>(2000 * scale));
    testing::write_records("BIG", records<PlaceRecord>(1000 * scale));
    testing::write_records("BIG", records<NeutralRecord>(100 * scale));
    testing::write_records("BIG", records<StationRecord>(1000 * scale));
    testing::write_records("BIG", records<TimingRecord>(2000 * scale));
    testing::write_records("BIG", records<SigRecord>(5000 * scale));
    record_count = 15100 * scale;
  }
  ~BigRoute() {
    fs::current_path(previous);
    fs::remove_all(folder);
  }
  fs::path folder;
  fs::path previous;
  std::size_t record_count = 0;
};

struct LoadedRoute {
  GradNode* grad = loadGradList("BIG");
  SpeedNode* speed = loadSpeedList("BIG");
  WarnNode* warn = loadWarnList("BIG");
  PlaceNode* place = loadPlaceList("BIG");
  NeutralNode* neutral = loadNeutralList("BIG");
  StationNode* station = loadStationList("BIG");
  TimingNode* timing = loadTimingList("BIG");
  SigNode* sig = loadSigList("BIG");
  void free() {
    delGradList(grad);
    delSpeedList(speed);
    delWarnList(warn);
    delPlaceList(place);
    delNeutralList(neutral);
    delStationList(station);
    delTimingList(timing);
    delSigList(sig);
  }
};

void BM_LoadLargeRoute(benchmark::State& state) {
  VirtualConsole screen;
  ManualClock clock;
  RecordingSpeaker speaker;
  Random random;
  Platform services{screen, clock, speaker, random};
  install_platform(&services);
  BigRoute route(static_cast<std::size_t>(state.range(0)));

  double heap_bytes = 0;
  for (auto _ : state) {
    std::size_t before = mallinfo2().uordblks;
    LoadedRoute loaded;
    heap_bytes = static_cast<double>(mallinfo2().uordblks - before);
    benchmark::DoNotOptimize(loaded.sig);
    if (loaded.sig == nullptr || loaded.grad == nullptr) state.SkipWithError("a list did not load");
    loaded.free();
  }
  state.counters["records"] = static_cast<double>(route.record_count);
  state.counters["heap_bytes/record"] = heap_bytes / static_cast<double>(route.record_count);
  install_platform(nullptr);
}
BENCHMARK(BM_LoadLargeRoute)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
