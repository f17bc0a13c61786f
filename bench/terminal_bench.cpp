// The real kolmatrax on an 80x25 pseudo-terminal (xterm-256color):
//
// - BM_StartUpToMainMenu: from exec to the main menu's last line on the
//   terminal (goal: under 30 ms); cpu_ms is the program's processor time.
// - BM_DrivingInRealTime/standing and /at_speed: a drive on a straight,
//   level 100-mile main line, the train standing in its first station, then
//   running at speed; over the measured window, the share of one core the
//   program takes (core_percent, goal under 0.5) and the bytes it sends to
//   the terminal a second (bytes_per_second, goals under 60 standing and 400
//   at speed: only what changed is sent).
// - BM_DrivingOnTheBundledMainLine/standing and /at_speed: the same measures
//   on the bundled database, standing in King's Cross and running out of it.
//
// These run the built program and take about a minute; run them alone:
//   build/bench/kolmatrax_bench --benchmark_filter='StartUp|Driving'
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <thread>

#include "bench_loco.h"
#include "database/node_list_io.h"
#include "database/records.h"
#include "pty_session.h"
#include "support/database_files.h"
#include "unit/database/catalogue_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kx::bench::PtySession;

const std::string kProgram = KOLMATRAX_PROGRAM;

fs::path scratch_folder(const char* name) {
  std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}


// A straight, level main line of 100 miles at 90 mph: the train starts in
// Benchley, has the right-away ten seconds later and is relieved at
// Farthing, 99 miles on; one signal, beyond.
void write_main_line(const fs::path& folder) {
  fs::path previous = fs::current_path();
  fs::current_path(folder);
  using namespace kx;
  using kx::testing::write_records;
  write_records<RouteRecord>("ROUTE", {kx::testing::route_entry("Bench Main Line", "BML", 0, 100.0f)});
  write_records<SchedRecord>("BML", {kx::testing::sched_entry("1000 Benchley - Farthing", "BML10", 10 * 3600)});
  write_records<ClassRecord>("CLASS", {kx::testing::class_entry("Class 47 Bench", "C47B")});
  LocoRecord loco = kx::bench::class_47();
  kx::testing::write_loco("C47B", loco, loco.effort);
  // The first gradient and line speed end before the train's starting
  // point (0.15 miles), so the cab shows the main line's from the start.
  write_records<GradRecord>("BML", {{0, 0.1f}, {0, 400.0f}});
  write_records<SpeedRecord>("BML", {{90, 90, 0, 0, 0, 2, 100, 0.1f}, {90, 90, 0, 0, 0, 2, 100, 400.0f}});
  write_records<WarnRecord>("BML", {{0, 0, 0, 400.0f, 400.0f, 400.0f, 400.0f}});
  PlaceRecord place{};
  std::strcpy(place.name, "                Benchley");
  place.until = 400.0f;
  write_records<PlaceRecord>("BML", {place});
  write_records<NeutralRecord>("BML", {{400.0f}});
  StationRecord first{}, last{};
  std::strcpy(first.name, "                                Benchley");
  first.random = 0;
  first.mintime = -50;  // run seconds start at -60: the right-away comes ten seconds in
  first.platform = 0.05f;
  first.stop = 0.1f;
  first.until = 0.3f;
  std::strcpy(last.name, "                                Farthing");
  last.last = 1;
  last.notify = 98.0f;
  last.platform = 99.0f;
  last.stop = 99.2f;
  last.until = 99.3f;
  write_records<StationRecord>("BML10", {first, last});
  write_records<TimingRecord>("BML10", {{0, 0, 400.0f}});
  SigRecord signal{};
  signal.until = 400.0f;
  signal.visible = 399.0f;
  signal.type = 10;
  signal.blockage = 100;
  write_records<SigRecord>("BML10", {signal});
  fs::current_path(previous);
}

// From the main menu through the set-up (the first choice everywhere, a
// Mark 3 rake, double time from 30 mph) to the cab. Where a screen comes
// back with little changed (curses sends only that), a pause stands in for
// the text to wait for.
using SetUpStep = std::pair<const char*, const char*>;  // the text to wait for (nullptr: a pause), the key

bool follow_set_up(PtySession& s, std::span<const SetUpStep> steps) {
  for (const auto& [shown, key] : steps) {
    if (shown == nullptr) {
      s.drain_for(300ms);
    } else if (!s.wait_for(shown, 5s)) {
      return false;
    }
    s.send(key);
  }
  return s.wait_for("POWER SETTING", 5s);
}

bool drive_to_cab(PtySession& s) {
  static constexpr SetUpStep steps[] = {
      {"D - Drive a Train", "d"}, {"SELECT A ROUTE", "q"},   {"SELECT A SCHEDULE", "q"},
      {"SELECT A CLASS", "q"},    {"POWER EFFICIENCY", "e"}, {"TRAIN SELECT", "d"},
      {"STANDARD RAKES", "R"},    {nullptr, "q"},            {nullptr, "q"},
      {"LOAD SELECT", "b"},       {"DOUBLE TIME SPEED", "b"}, {"QUADRUPLE TIME SPEED", "d"},
      {"Begin Your Drive", "x"},
  };
  return follow_set_up(s, steps);
}

void BM_StartUpToMainMenu(benchmark::State& state) {
  fs::path empty = scratch_folder("kolmatrax-bench-start");
  double cpu_seconds = 0;
  for (auto _ : state) {
    auto started = std::chrono::steady_clock::now();
    PtySession s(kProgram, empty);
    bool shown = s.wait_for("F - Finish Playing Kolmatrax", 5s);
    auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
    if (!shown) state.SkipWithError("the main menu did not show");
    state.SetIterationTime(elapsed.count());
    cpu_seconds += s.cpu_seconds();
  }
  // The program's own processor time to the menu: on a busy machine the
  // wall time mostly measures waiting for a turn on a core.
  state.counters["cpu_ms"] = 1000.0 * cpu_seconds / static_cast<double>(state.iterations());
  fs::remove_all(empty);
}
BENCHMARK(BM_StartUpToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Measures over window what the running program costs and sends.
void measure(benchmark::State& state, PtySession& s, std::chrono::seconds window) {
  double cpu_before = s.cpu_seconds();
  long bytes_before = s.bytes_read();
  auto started = std::chrono::steady_clock::now();
  s.drain_for(window);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  state.counters["core_percent"] = 100.0 * (s.cpu_seconds() - cpu_before) / seconds;
  state.counters["bytes_per_second"] = static_cast<double>(s.bytes_read() - bytes_before) / seconds;
}

void BM_DrivingInRealTime(benchmark::State& state) {
  bool at_speed = state.range(0) == 1;
  fs::path folder = scratch_folder("kolmatrax-bench-drive");
  write_main_line(folder);
  for (auto _ : state) {
    PtySession s(kProgram, folder);
    if (!drive_to_cab(s)) {
      state.SkipWithError("the cab did not show");
      break;
    }
    if (at_speed) {
      // Brakes off (the handle springs back from RELEASE), the right-away,
      // full power, and half a minute to run up to speed.
      for (int i = 0; i < 20; ++i) {
        s.send("QQQQ");
        s.drain_for(400ms);
      }
      if (!s.wait_for("Right Away", 30s)) {
        state.SkipWithError("no right-away");
        break;
      }
      s.send("8");
      s.drain_for(30s);
    } else {
      s.drain_for(3s);  // the first frames draw the whole cab
    }
    measure(state, s, 15s);
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_DrivingInRealTime)->ArgName("at_speed")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// From the main menu to the cab on the bundled database, as a new player
// goes: the first route (King's Cross - Peterborough), schedule and class
// (Class 20), one locomotive, air brakes, the Mark 2 air-conditioned
// standard rake, no double or quadruple time.
bool drive_to_bundled_cab(PtySession& s) {
  static constexpr SetUpStep steps[] = {
      {"D - Drive a Train", "d"},      {"SELECT A ROUTE", "q"},     {"SELECT A SCHEDULE", "q"},
      {"SELECT A CLASS", "q"},         {"NUMBER OF LOCOMOTIVES", "1"}, {"Input loco 1 number", "20006\r"},
      {"POWER EFFICIENCY", "e"},       {"BRAKE TYPE", "a"},          {"TRAIN SELECT", "c"},
      {"STANDARD RAKES", "r"},         {nullptr, "q"},               {nullptr, "q"},
      {"LOAD SELECT", "b"},            {"DOUBLE TIME SPEED", "b"},   {"QUADRUPLE TIME SPEED", "d"},
      {"TRAIN DETAILS", "x"},
  };
  return follow_set_up(s, steps);
}

// Sends key every period until text shows; false after timeout.
bool press_until(PtySession& s, const char* key, std::string_view text, std::chrono::milliseconds period,
                 std::chrono::seconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    s.send(key);
    if (s.wait_for(text, period)) return true;
  }
  return false;
}

// The same measures on the bundled main line: standing in King's Cross
// before the booked start, and running out of King's Cross in the third
// notch (AWS cautions answered at once, as a driver would).
void BM_DrivingOnTheBundledMainLine(benchmark::State& state) {
  const bool at_speed = state.range(0) == 1;
  for (auto _ : state) {
    PtySession s(kProgram, KOLMATRAX_BENCH_DB_DIR);
    if (!drive_to_bundled_cab(s)) {
      state.SkipWithError("the cab did not show");
      break;
    }
    if (at_speed) {
      // Fast-forward to the right-away; brakes off (the handle springs back
      // from RELEASE, so it is put there a few times), the third notch.
      if (!press_until(s, "f", "Right Away", 50ms, 120s)) {
        state.SkipWithError("no right-away");
        break;
      }
      for (int i = 0; i < 16; ++i) {
        s.send("q");
        s.drain_for(250ms);
      }
      s.send("3");
      for (int second = 0; second < 45; ++second) {
        s.send(" ");
        s.drain_for(1s);
      }
    } else {
      s.drain_for(3s);  // the first frames draw the whole cab
    }
    measure(state, s, 15s);
  }
}
BENCHMARK(BM_DrivingOnTheBundledMainLine)
    ->ArgName("at_speed")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
