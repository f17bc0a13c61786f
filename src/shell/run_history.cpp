#include "shell/run_history.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "database/catalogue_select.h"
#include "setup/drive_setup.h"
#include "sim/judge.h"

namespace kx {

namespace {

constexpr const char* kHeading =
    "when,route,schedule,class,units,formation,result,rating,penalties,minutes_late,recording";
constexpr std::size_t kFields = 11;

// A field quoted when it holds a comma, a quote or a line end, as
// spreadsheets read CSV.
std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// The fields of one line; false when a quote is left open.
bool split_csv(const std::string& line, std::vector<std::string>& fields) {
  fields.assign(1, "");
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return !quoted;
}

std::string rating_text(float rating) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(rating));
  return text;
}

std::string local_time_now() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

std::string formation_of(const DriveRecords& r) {
  char text[64];
  if (r.train.vehicles > 0) {
    std::snprintf(text, sizeof text, "%d vehicle%s, %.0f tons", r.train.vehicles, r.train.vehicles == 1 ? "" : "s",
                  static_cast<double>(r.train_weight));
  } else {
    std::snprintf(text, sizeof text, "no vehicles, %.0f tons", static_cast<double>(r.train_weight));
  }
  return text;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "; ") + line;
  return text;
}

bool entry_of(const std::vector<std::string>& f, HistoryEntry& e) {
  if (f.size() != kFields || (f[6] != "report" && f[6] != "dismissed")) return false;
  try {
    e.when = f[0];
    e.route = f[1];
    e.schedule = f[2];
    e.loco_class = f[3];
    e.units = std::stoi(f[4]);
    e.formation = f[5];
    e.dismissed = f[6] == "dismissed";
    if (!f[7].empty()) e.rating = std::stof(f[7]);
    e.penalties = f[8];
    if (!f[9].empty()) e.minutes_late = std::stoi(f[9]);
    e.recording = f[10];
  } catch (const std::exception&) {
    return false;  // a number field that holds no number
  }
  return true;
}

RunHistory*& history_kept() {
  static RunHistory* history = nullptr;
  return history;
}

}  // namespace

std::filesystem::path history_file() {
  // Only an absolute XDG_DATA_HOME counts: a relative one would put the
  // file wherever the program happens to run.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
    return std::filesystem::path(data) / "kolmatrax" / "history.csv";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "kolmatrax" / "history.csv";
  }
  return {};
}

std::string history_heading() { return kHeading; }

std::string history_line(const HistoryEntry& e) {
  const std::string fields[kFields] = {e.when,
                                       e.route,
                                       e.schedule,
                                       e.loco_class,
                                       std::to_string(e.units),
                                       e.formation,
                                       e.dismissed ? "dismissed" : "report",
                                       e.rating ? rating_text(*e.rating) : "",
                                       e.penalties,
                                       e.minutes_late ? std::to_string(*e.minutes_late) : "",
                                       e.recording};
  std::string line = csv_field(fields[0]);
  for (std::size_t i = 1; i < kFields; ++i) line += "," + csv_field(fields[i]);
  return line;
}

bool append_history(const std::filesystem::path& file, const HistoryEntry& entry, std::string& error) {
  if (file.empty()) {
    error = "no home folder to keep it in (HOME is not set)";
    return false;
  }
  std::error_code made;
  std::filesystem::create_directories(file.parent_path(), made);
  if (made) {
    error = "cannot make " + file.parent_path().string() + ": " + made.message();
    return false;
  }
  const bool is_new = !std::filesystem::exists(file, made) || std::filesystem::file_size(file, made) == 0;
  // The whole line goes out in one write, so that two sessions ending at
  // once do not mix their lines.
  const std::string text = (is_new ? history_heading() + "\n" : "") + history_line(entry) + "\n";
  std::FILE* out = std::fopen(file.c_str(), "a");
  if (out == nullptr) {
    error = "cannot open " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  const int write_error = errno;
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) {
    error = "cannot write " + file.string() + ": " + std::strerror(written ? errno : write_error);
    return false;
  }
  return true;
}

bool read_history(const std::filesystem::path& file, std::vector<HistoryEntry>& entries, std::string& error) {
  entries.clear();
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return true;
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  std::string line;
  std::vector<std::string> fields;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || (number == 1 && line == kHeading)) continue;
    HistoryEntry entry;
    if (!split_csv(line, fields) || !entry_of(fields, entry)) {
      error = file.string() + " line " + std::to_string(number) + " is not a line of the run history";
      return false;
    }
    entries.push_back(std::move(entry));
  }
  return true;
}

void RunHistory::drive_ended(const DriveRecords& r) {
  const JudgeState& judge = judge_state();
  if (judge.end.kind == RunEnd::Kind::kNone) return;  // given up in the pause: no report to keep
  const CatalogueChoices& chosen = catalogue_choices();
  HistoryEntry entry;
  entry.when = local_time_now();
  entry.route = chosen.route;
  entry.schedule = chosen.schedule;
  entry.loco_class = chosen.loco_class;
  entry.units = r.loco_count;
  entry.formation = formation_of(r);
  entry.recording = recording_;
  if (judge.end.kind == RunEnd::Kind::kDismissal) {
    entry.dismissed = true;
    entry.penalties = dismissal_reason(judge.end.reason);
  } else {
    entry.rating = judge.end.rating;
    entry.penalties = joined(penalty_lines(judge.end.marks));
    entry.minutes_late = judge.end.minutes_late;
  }
  std::string error;
  if (!append_history(file_, entry, error) && problem_.empty()) problem_ = error;
}

void keep_history(RunHistory* history) { history_kept() = history; }
RunHistory* kept_history() { return history_kept(); }

}  // namespace kx
