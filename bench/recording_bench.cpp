// What recording a session costs while driving. A frame of a drive meets
// the recorder a few times: a key test, two clock readings (the frame timer
// reads the clock, waits for the tick, reads it again) and one refresh.
// cpu per frame, times the 18.2 frames a second a drive runs at, is the share
// of one core the recording takes: it must stay under 0.1% (55 us a frame).
// The counter bytes_per_hour shows how large an hour of driving is on disk.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "platform/frame_clock.h"
#include "platform/recording_services.h"
#include "platform/virtual_console.h"

namespace {

void BM_RecordingADriveFrame(benchmark::State& state) {
  auto path = std::filesystem::temp_directory_path() / "kolmatrax-recording-bench.kxr";
  kx::VirtualConsole screen;
  kx::ManualClock clock;
  kx::RecordingWriter writer;
  std::string error;
  if (!writer.open(path.string(), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  kx::RecordingConsole recorded_screen(screen, writer);
  kx::RecordingClock recorded_clock(clock, writer);
  kx::TimeOfDay now;
  for (auto _ : state) {
    benchmark::DoNotOptimize(recorded_screen.key_waiting());
    benchmark::DoNotOptimize(recorded_clock.read(now));
    clock.wait_for_next_tick();  // one PC timer tick: the frame's length
    benchmark::DoNotOptimize(recorded_clock.read(now));
    recorded_screen.refresh_screen();
  }
  writer.finish();
  double frames = static_cast<double>(state.iterations());
  double bytes = static_cast<double>(std::filesystem::file_size(path));
  state.counters["bytes_per_hour"] = bytes / frames * (1193182.0 / 65536.0) * 3600.0;
  std::filesystem::remove(path);
}
BENCHMARK(BM_RecordingADriveFrame)->MeasureProcessCPUTime();

// The same frame without the recorder, for the difference.
void BM_UnrecordedDriveFrame(benchmark::State& state) {
  kx::VirtualConsole screen;
  kx::ManualClock clock;
  kx::TimeOfDay now;
  kx::Console& console = screen;
  kx::FrameClock& frame_clock = clock;
  for (auto _ : state) {
    benchmark::DoNotOptimize(console.key_waiting());
    benchmark::DoNotOptimize(frame_clock.read(now));
    clock.wait_for_next_tick();
    benchmark::DoNotOptimize(frame_clock.read(now));
    console.refresh_screen();
  }
}
BENCHMARK(BM_UnrecordedDriveFrame)->MeasureProcessCPUTime();

}  // namespace
