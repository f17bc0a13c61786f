// The frame timer waits for the next PC timer tick by sleeping. Run with the
// real clock, the process's CPU time per call (cpu) must be a tiny fraction
// of the wall time per call (real): well under 1% of one core.
#include <benchmark/benchmark.h>

#include "platform/frame_clock.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/speaker.h"
#include "platform/virtual_console.h"
#include "console/input.h"

namespace {

void BM_FrameTimerWaitingForTicks(benchmark::State& state) {
  kx::VirtualConsole screen;
  kx::RealClock clock;
  kx::SilentSpeaker speaker;
  kx::Random random;
  kx::Platform services{screen, clock, speaker, random};
  kx::install_platform(&services);
  kx::giveTime();
  for (auto _ : state) benchmark::DoNotOptimize(kx::giveTime());
  kx::install_platform(nullptr);
}
BENCHMARK(BM_FrameTimerWaitingForTicks)->Iterations(36)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
