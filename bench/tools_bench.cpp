// The data tools on a generated 400-mile route: its eleven list files
// (catalogues, line-side lists of the route and of one schedule) with 5,000
// signals. `check` of all eleven must take under 20 ms, `build` of all
// eleven from their CSV text under 50 ms.
//
// build puts every file on the disc before moving it into place, so its time
// on a real disc is mostly the disc's; the /dev/shm runs (a memory file
// system, where that wait is nil) show the program's own share.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/database_files.h"
#include "commands/build_command.h"
#include "commands/check_command.h"
#include "datatext/database_text.h"
#include "commands/dump_command.h"

namespace {

namespace fs = std::filesystem;
using namespace kx;

constexpr float kRouteMiles = 400.0f;

float mileage(std::size_t i, std::size_t count) {
  return kRouteMiles * static_cast<float>(i + 1) / static_cast<float>(count);
}

// A route whose lists keep the rules, as the editors would have made it.
void write_route() {
  std::vector<GradRecord> grads;
  for (std::size_t i = 0; i < 800; ++i) grads.push_back({i % 2 == 0 ? 0 : -200 - static_cast<int>(i), mileage(i, 800)});
  testing::write_records("WCML", grads);
  std::vector<SpeedRecord> speeds;
  for (std::size_t i = 0; i < 400; ++i) speeds.push_back({100, 110, 60, 0, 0, 1, 102, mileage(i, 400)});
  testing::write_records("WCML", speeds);
  std::vector<WarnRecord> warnings;
  for (std::size_t i = 0; i < 200; ++i) {
    const float start = mileage(i, 201);
    warnings.push_back({90, 100, 50, start, start - 1.0f, start - 0.9f, start - 0.5f});
  }
  warnings.push_back({0, 0, 0, 400.0f, 400.0f, 400.0f, 400.0f});
  testing::write_records("WCML", warnings);
  std::vector<PlaceRecord> places(200);
  for (std::size_t i = 0; i < places.size(); ++i) {
    places[i] = {"                               Milepost, \"Junction\"", mileage(i, 200)};
  }
  testing::write_records("WCML", places);
  std::vector<NeutralRecord> neutrals;
  for (std::size_t i = 0; i < 20; ++i) neutrals.push_back({mileage(i, 20)});
  testing::write_records("WCML", neutrals);
  std::vector<StationRecord> stations;
  for (std::size_t i = 0; i < 40; ++i) {
    const float until = mileage(i, 40);
    stations.push_back({"                                 Station", "10:00", i == 39 ? 1 : 0,
                        static_cast<int>(450 * (i + 1)), 60, until - 0.6f, until - 0.2f, until - 0.1f, until});
  }
  testing::write_records("WCML", stations);
  std::vector<TimingRecord> timings;
  for (std::size_t i = 0; i < 100; ++i) timings.push_back({0, static_cast<int>(120 * (i + 1)), mileage(i, 100)});
  testing::write_records("WCML", timings);
  std::vector<SigRecord> signals;
  for (std::size_t i = 0; i < 5000; ++i) {
    const float until = mileage(i, 5000);
    signals.push_back({until, until - 0.05f, 1, 0, 0.0f, 0.0f, 100.0f, 0, 100, 100, 0, 0, 0, 40.0f, 40.0f, 100});
  }
  testing::write_records("WCML", signals);
  testing::write_records<RouteRecord>("ROUTE", {{"West Coast", "WCML", "WCML", "WCML", "WCML", "WCML", "WCML", 3, 400.0f}});
  testing::write_records<SchedRecord>("WCML", {{"0800 Down", "WCML", "WCML", "WCML", 28800}});
  testing::write_records<ClassRecord>("CLASS", {{"Class 86", "C86", "C86"}});
}

const std::vector<std::string> kRouteFiles = {"ROUTE.rou", "CLASS.cls", "WCML.sch", "WCML.gra",
                                              "WCML.spd",  "WCML.wng",  "WCML.plc", "WCML.ntl",
                                              "WCML.stn",  "WCML.tmg",  "WCML.sgl"};

fs::path bench_folder(bool memory_disc) {
  const fs::path memory("/dev/shm");
  return (memory_disc && fs::is_directory(memory) ? memory : fs::temp_directory_path()) / "kolmatrax-tools-bench";
}

struct RouteFolder {
  explicit RouteFolder(bool memory_disc) : folder(bench_folder(memory_disc)) {
    fs::remove_all(folder);
    fs::create_directories(folder / "out");
    previous = fs::current_path();
    fs::current_path(folder);
    write_route();
    for (const std::string& name : kRouteFiles) {
      std::ofstream csv(name + ".csv", std::ios::binary);
      std::ostringstream err;
      run_dump(name, csv, err);
      csv_files.push_back(name + ".csv");
    }
  }
  ~RouteFolder() {
    fs::current_path(previous);
    fs::remove_all(folder);
  }
  fs::path folder;
  fs::path previous;
  std::vector<std::string> csv_files;
};

// Argument 1: in /dev/shm.
void BM_CheckRoute(benchmark::State& state) {
  RouteFolder route(state.range(0) == 1);
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_check(kRouteFiles, out, err);
    benchmark::DoNotOptimize(status);
    if (!err.str().empty()) state.SkipWithError(err.str().c_str());
  }
}
BENCHMARK(BM_CheckRoute)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BuildRoute(benchmark::State& state) {
  RouteFolder route(state.range(0) == 1);
  for (auto _ : state) {
    std::ostringstream err;
    const int status = run_build(route.csv_files, "out", err);
    if (status != 0) state.SkipWithError(err.str().c_str());
  }
}
BENCHMARK(BM_BuildRoute)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The bundled database: check of every built file (build/db), and build of
// every CSV text under data/ into a scratch folder.
std::vector<std::string> files_in(const fs::path& folder, const std::string& ending) {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().string();
    if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
      files.push_back(name);
    }
  }
  return files;
}

void BM_CheckBundledDatabase(benchmark::State& state) {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(KOLMATRAX_BENCH_DB_DIR)) {
    if (entry.is_regular_file() && database_file_type(entry.path().filename().string()) != nullptr) {
      files.push_back(entry.path().string());
    }
  }
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_check(files, out, err);
    if (status != 0) state.SkipWithError((err.str() + out.str()).c_str());
  }
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_CheckBundledDatabase)->Unit(benchmark::kMillisecond);

void BM_BuildBundledDatabase(benchmark::State& state) {
  const std::vector<std::string> csv_files = files_in(KOLMATRAX_BENCH_DATA_DIR, ".csv");
  const fs::path out = bench_folder(true) / "bundled";
  fs::create_directories(out);
  for (auto _ : state) {
    std::ostringstream err;
    const int status = run_build(csv_files, out.string(), err);
    if (status != 0) state.SkipWithError(err.str().c_str());
  }
  fs::remove_all(bench_folder(true));
  state.counters["files"] = static_cast<double>(csv_files.size());
}
BENCHMARK(BM_BuildBundledDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
