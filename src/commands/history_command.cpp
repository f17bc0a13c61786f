#include "commands/history_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>

#include "commands/data_commands.h"

namespace kx {

namespace {

constexpr const char* kHistoryCommand = "kolmatrax-data history";

std::string lateness(const HistoryEntry& e) {
  if (!e.minutes_late) return "";
  const int late = *e.minutes_late;
  if (late == 0) return "on time";
  const int minutes = late < 0 ? -late : late;
  return std::to_string(minutes) + (minutes == 1 ? " minute " : " minutes ") + (late < 0 ? "early" : "late");
}

std::string result(const HistoryEntry& e) {
  if (e.dismissed) return "DISMISSED";
  char text[32];
  std::snprintf(text, sizeof text, "rating %.1f%%", static_cast<double>(e.rating.value_or(0.0f)));
  return text;
}

// Long descriptions are cut at the 80th column rather than wrapped.
std::string fitted(const std::string& line) { return line.size() <= 80 ? line : line.substr(0, 79) + "~"; }

}  // namespace

std::vector<HistoryEntry> newest_first(const std::vector<HistoryEntry>& entries) {
  return {entries.rbegin(), entries.rend()};
}

std::vector<HistoryEntry> best_runs(const std::vector<HistoryEntry>& entries) {
  std::map<std::pair<std::string, std::string>, HistoryEntry> best;
  for (const HistoryEntry& e : entries) {
    if (e.dismissed || !e.rating) continue;
    auto [place, added] = best.try_emplace({e.route, e.schedule}, e);
    if (!added && *e.rating > *place->second.rating) place->second = e;
  }
  std::vector<HistoryEntry> runs;
  for (const auto& [key, e] : best) runs.push_back(e);
  return runs;
}

std::string history_listing(const std::vector<HistoryEntry>& entries) {
  std::string out;
  for (const HistoryEntry& e : entries) {
    std::string first = e.when + "  " + result(e);
    if (const std::string late = lateness(e); !late.empty()) first += ", " + late;
    out += fitted(first) + "\n";
    out += fitted("  " + e.route) + "\n";
    out += fitted("  " + e.schedule) + "\n";
    out += fitted("  " + e.loco_class + " x" + std::to_string(e.units) + ", " + e.formation) + "\n";
    if (!e.penalties.empty()) out += fitted(std::string("  ") + (e.dismissed ? "For " : "Penalties: ") + e.penalties) + "\n";
    if (!e.recording.empty()) out += fitted("  Recorded in " + e.recording) + "\n";
    out += "\n";
  }
  return out;
}

void add_history_command(CLI::App& app, int& status) {
  struct Options {
    bool best = false;
    bool csv = false;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand("history", "List your drives, newest first, or your best runs");
  command->footer(
      "Every drive driven in kolmatrax to its run report or a dismissal adds a line\n"
      "to $XDG_DATA_HOME/kolmatrax/history.csv (else ~/.local/share/kolmatrax/);\n"
      "kolmatrax --no-history adds none.");
  command->add_flag("--best", options->best, "the best rating of each route and schedule");
  command->add_flag("--csv", options->csv, "print CSV, with its heading line, for a spreadsheet");
  command->callback([options, &status] {
    const std::filesystem::path file = history_file();
    std::vector<HistoryEntry> entries;
    std::string error;
    if (file.empty() || !read_history(file, entries, error)) {
      std::cerr << kHistoryCommand << ": " << (file.empty() ? "no home folder (HOME is not set)" : error) << "\n";
      status = kExitUsage;
      return;
    }
    entries = options->best ? best_runs(entries) : newest_first(entries);
    if (options->csv) {
      std::cout << history_heading() << "\n";
      for (const HistoryEntry& e : entries) std::cout << history_line(e) << "\n";
    } else if (entries.empty()) {
      std::cout << (options->best ? "No completed runs yet in " : "No drives yet in ") << file.string() << "\n";
    } else {
      std::cout << history_listing(entries);
    }
    status = kExitSuccess;
  });
}

}  // namespace kx
