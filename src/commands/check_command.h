// kolmatrax-data check FILE...: the validation report of each database file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "commands/cli_forward.h"

namespace kx {

// Prints, for each file in turn, its name as given and then its warning
// lines; 1 when any file has a warning, 0 when none has. A file that cannot
// be read, or whose type is not known, is one line on err in its turn, the
// other files are still checked, and the status is 2.
//
// A gradient list whose route keeps a table of published heights beside it
// (heights/BASE.csv in the gradient file's folder) is also compared with
// it, unless heights is false: one warning for each place where the heights
// the gradients imply stray more than 30 ft from the table.
int run_check(const std::vector<std::string>& files, std::ostream& out, std::ostream& err, bool heights = true);

void add_check_command(CLI::App& app, int& status);

}  // namespace kx
