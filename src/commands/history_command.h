// kolmatrax-data history: the player's run history, newest first, or the
// best rating of each route and schedule.
#pragma once

#include "commands/cli_forward.h"
#include <string>
#include <vector>

#include "shell/run_history.h"

namespace kx {

void add_history_command(CLI::App& app, int& status);

// Newest first: the entries in the reverse of the order they were written.
std::vector<HistoryEntry> newest_first(const std::vector<HistoryEntry>& entries);
// The best completed run of each route and schedule (the highest rating;
// of equals, the earliest), ordered by route and schedule. Dismissals never
// count as a best.
std::vector<HistoryEntry> best_runs(const std::vector<HistoryEntry>& entries);
// The entries for a reader: a few lines each, within 80 columns.
std::string history_listing(const std::vector<HistoryEntry>& entries);

}  // namespace kx
