// The player's own records: one line for every drive that reached its run
// report or a dismissal, appended to a CSV file in the user's data folder
// (never in the database folder), and read back by kolmatrax-data history.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kx {

struct DriveRecords;

struct HistoryEntry {
  std::string when;        // local date and time the drive ended, "2026-12-14 10:40"
  std::string route;       // the catalogue descriptions, as the player chose them
  std::string schedule;
  std::string loco_class;
  int units = 1;           // locomotives or units
  std::string formation;   // the train behind them, "9 vehicles, 372 tons"
  bool dismissed = false;
  std::optional<float> rating;        // per cent; none after a dismissal
  std::string penalties;              // the report's lines, or the dismissal's reason, "; " between
  std::optional<int> minutes_late;    // at the destination; negative when early
  std::string recording;              // the session's recording, when one was made
};

// $XDG_DATA_HOME/kolmatrax/history.csv when XDG_DATA_HOME names an absolute
// folder, else ~/.local/share/kolmatrax/history.csv; empty when neither
// can be known (no HOME).
std::filesystem::path history_file();

// Appends the entry, with the heading line when the file is new, creating
// its folders. false with what went wrong in error.
bool append_history(const std::filesystem::path& file, const HistoryEntry& entry, std::string& error);

// The entries in the order they were written. A missing file is an empty
// history; false with error when the file cannot be read or a line is not
// a history line (its number is said).
bool read_history(const std::filesystem::path& file, std::vector<HistoryEntry>& entries, std::string& error);

// The file's heading line and one entry as a CSV line (no line end).
std::string history_heading();
std::string history_line(const HistoryEntry& entry);

// Keeps the records of a live session: installed by the program for the
// drives the player drives (not replays, nor demonstrations), told of every
// drive once it has ended. A history that cannot be written changes nothing
// in the drive: the first problem is kept for the program to say once, as
// it ends.
class RunHistory {
 public:
  RunHistory(std::filesystem::path file, std::string recording)
      : file_(std::move(file)), recording_(std::move(recording)) {}

  // After a drive: a line when it ended with its report or a dismissal.
  void drive_ended(const DriveRecords& r);
  const std::string& problem() const { return problem_; }

 private:
  std::filesystem::path file_;
  std::string recording_;
  std::string problem_;
};

// The history the program keeps from now on; nullptr for none.
void keep_history(RunHistory* history);
RunHistory* kept_history();

}  // namespace kx
