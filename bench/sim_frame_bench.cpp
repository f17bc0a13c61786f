// The whole frame of a drive, headless: virtual console, manual clock, every
// module of the frame called, nothing due on the line side. A two-hour drive
// is about 131,000 frames; the frame must run at well over a million a
// second and never touch the heap.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench_loco.h"
#include "platform/frame_clock.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/speaker.h"
#include "platform/virtual_console.h"
#include "database/drive_records.h"
#include "sim/drive_loop.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Every allocation of the bench program is counted, so that the frame can be
// seen to make none.
// Kept out of line: the compiler must not pair the malloc and free inside
// them with the program's own new and delete expressions.
[[gnu::noinline]] void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

// One record of each line-side list, all beyond the end of the run.
struct QuietRoute {
  kx::GradNode grad{{0, 400.0f}, nullptr};
  kx::SpeedNode fast_line{{100, 100, 0, 0, 0, 2, 100, 400.0f}, nullptr};
  kx::SpeedNode speed{{100, 100, 0, 0, 0, 2, 100, 0.1f}, &fast_line};
  kx::WarnNode warn{{0, 0, 0, 400.0f, 399.0f, 399.0f, 399.0f}, nullptr};
  kx::PlaceNode place{};
  kx::NeutralNode neutral{{400.0f}, nullptr};
  kx::StationNode station{};
  kx::TimingNode timing{{0, 10000, 399.0f}, nullptr};
  kx::SigNode signal{};
  kx::RouteData data;

  QuietRoute() {
    place.until = 400.0f;
    station.last = 1;
    station.random = 10;
    station.notify = 399.0f;
    station.platform = 399.5f;
    station.stop = 399.6f;
    station.until = 399.9f;
    signal.until = 399.9f;
    signal.visible = 399.5f;
    data = kx::RouteData{&grad, &speed, &warn, &place, &neutral, &signal, &station, &timing, 36000, 300};
  }
};

// The benchmarks' class 47 as an AC electric, so that the neutral section
// check runs too, with its overload count running every frame.
kx::LocoRecord bench_loco() {
  kx::LocoRecord loco = kx::bench::class_47();
  loco.overload_trip = 1;
  loco.max_speed = 100;
  loco.trip_speed = 110;
  loco.loco_type = kx::kAcElectric;
  return loco;
}

void BM_WholeFrameCruising(benchmark::State& state) {
  kx::VirtualConsole screen;
  kx::ManualClock clock;
  kx::SilentSpeaker speaker;
  kx::Random random;
  kx::Platform services{screen, clock, speaker, random};
  kx::install_platform(&services);

  QuietRoute route;
  kx::LocoRecord loco = bench_loco();
  kx::TrainRecord train{};
  train.mk3_weight = 300.0f;
  train.load_weight = 20.0f;
  train.net_weight = 320.0f;
  train.eth_load = 20;
  train.max_train_speed = 100;
  kx::DriveSetup setup{1, 1, {90001, 0, 0, 0}, 20.0f, 80.0f, 1.0f, 420.0f, &route.data, &loco, &train};
  kx::DriveLoop loop;
  kx::start_drive(loop, setup);
  loop.line_speed = 100;  // as the line-speed module would set it
  loop.brake_level = 0.0f;
  loop.speed = 70.0f;  // under way

  long frames = 0;
  long allocations_before = g_allocations.load();
  for (auto _ : state) {
    // The driver keeps the train between 60 and 80 mph, and the train is
    // kept on the quiet miles of the route, short of the terminus.
    if (loop.speed > 80.0f) loop.power_notch = 0;
    if (loop.speed < 60.0f) loop.power_notch = 8;
    if (loop.mileage > 300.0f) loop.mileage = 1.0f;
    kx::run_frame(loop);
    ++frames;
    if (loop.run_state != 1) {
      state.SkipWithError("the drive ended");
      break;
    }
  }
  long allocations = g_allocations.load() - allocations_before;
  state.SetItemsProcessed(frames);
  state.counters["allocations"] = static_cast<double>(allocations);
  state.counters["mph"] = loop.speed;
  if (allocations != 0) state.SkipWithError("the frame allocated from the heap");
  kx::install_platform(nullptr);
}
BENCHMARK(BM_WholeFrameCruising)->Iterations(131000);
BENCHMARK(BM_WholeFrameCruising);

}  // namespace
