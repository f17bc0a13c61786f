// kolmatrax-data check over a database file of any bytes. It reports on
// every file of a known type: the file's name, then its warning lines, with
// 1 exactly when there are warnings. Only a locomotive data or effort file
// shorter than its one record cannot be checked, and then it says so in one
// line on the error stream and nothing on the report.
#include <fstream>
#include <sstream>
#include <string>

#include "database/loco_record.h"
#include "fuzz/database_file_types.h"
#include "fuzz/fuzz_target.h"
#include "commands/check_command.h"
#include "commands/data_commands.h"

namespace kx::fuzzing {
namespace {

bool too_short_to_check(const std::string& extension, std::size_t size) {
  if (extension == LocoData::kExtension) return size < LocoData::kSize;
  if (extension == kEffortExtension) return size < kEffortFileSize;
  return false;
}

std::string check_report(const std::string& name, int status, const std::string& report) {
  if (report.rfind(name + '\n', 0) != 0) return "the report does not begin with the file's name";
  const bool warned = report.size() > name.size() + 1;
  if (status != (warned ? kExitFindings : kExitSuccess)) {
    return "status " + std::to_string(status) + (warned ? " with warnings" : " without warnings");
  }
  if (report.back() != '\n') return "the report's last line is not ended";
  return {};
}

std::string check_database_file(FuzzInput input) {
  const std::string extension = picked_extension(input);
  const FuzzInput file = after_pick(input);
  const std::string name = "FUZZ" + extension;
  {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  std::ostringstream out;
  std::ostringstream err;
  const int status = run_check({name}, out, err);
  std::string problem;
  if (too_short_to_check(extension, file.size())) {
    const std::string said = err.str();
    if (status != kExitUsage || !out.str().empty()) problem = "a file too short was checked";
    else if (said.empty() || said.find('\n') != said.size() - 1) problem = "the error is not one line";
  } else if (!err.str().empty()) {
    problem = "a readable file gave an error: " + err.str();
  } else {
    problem = check_report(name, status, out.str());
  }
  return problem.empty() ? problem : problem + " (" + extension + ")";
}

}  // namespace

KOLMATRAX_FUZZ_TARGET("check", &check_database_file);

}  // namespace kx::fuzzing
