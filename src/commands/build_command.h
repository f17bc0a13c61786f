// kolmatrax-data build FILE.csv... [-o DIR]: database files from their CSV
// text form.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "commands/cli_forward.h"

namespace kx {

// Builds every file first and writes them only when all are good: each as
// its CSV name without ".csv", into folder (when not empty) or beside the
// CSV file, by the editors' save rules (the file replaced kept under the
// type's backup name). 0 when all are written; 2 with one line on err for
// the first malformed row ("FILE:LINE: field NAME: reason"), an unreadable
// CSV file, two CSV files that would give the same file, or a file that
// cannot be written.
int run_build(const std::vector<std::string>& csv_files, const std::string& folder, std::ostream& err);

void add_build_command(CLI::App& app, int& status);

}  // namespace kx
