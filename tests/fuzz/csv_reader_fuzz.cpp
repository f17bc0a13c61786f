// The CSV text the build command reads, under any bytes. The row reader
// always comes to an end, with rows numbered on from line 1 and a reason
// whenever it stops short. A text the builder accepts gives a file whose
// dump builds back to the very same bytes, so a database taken to text and
// back loses nothing.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/database_file_types.h"
#include "fuzz/fuzz_target.h"
#include "datatext/csv_text.h"
#include "datatext/database_text.h"

namespace kx::fuzzing {
namespace {

std::string check_rows(std::string_view text) {
  CsvReader reader(text);
  CsvRow row;
  int previous_line = 0;
  // Every row takes at least one byte of the text.
  for (std::size_t rows = 0; reader.next(row); ++rows) {
    if (rows > text.size()) return "the reader gave more rows than the text has bytes";
    if (row.line <= previous_line) return "a row's line does not follow the row before";
    if (row.fields.empty()) return "a row without fields";
    previous_line = row.line;
  }
  if (reader.line() < previous_line) return "the reader ended before its last row";
  return {};
}

std::string check_round_trip(const DatabaseFileType& type, std::string_view text) {
  std::vector<std::uint8_t> file;
  TextError error;
  if (!type.build(text, file, error)) {
    if (error.reason.empty()) return "the builder refused a text without a reason";
    return {};
  }
  std::string dumped;
  std::string dump_error;
  if (!type.dump(file, dumped, dump_error)) return "the dump of a built file failed: " + dump_error;
  std::vector<std::uint8_t> rebuilt;
  if (!type.build(dumped, rebuilt, error)) return "the dump of a built file does not build: " + error.reason;
  if (rebuilt != file) return "the dump of a built file builds to other bytes";
  return {};
}

std::string check_csv_text(FuzzInput input) {
  const FuzzInput body = after_pick(input);
  const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
  std::string problem = check_rows(text);
  if (!problem.empty()) return problem;
  const std::string extension = picked_extension(input);
  const DatabaseFileType* type = database_file_type("FUZZ" + extension);
  if (type == nullptr) return "no file type for " + extension;
  problem = check_round_trip(*type, text);
  return problem.empty() ? problem : problem + " (" + extension + ")";
}

}  // namespace

KOLMATRAX_FUZZ_TARGET("csv_reader", &check_csv_text);

}  // namespace kx::fuzzing
