// The comma-separated text form of the database files, value by value: rows
// split into fields (RFC 4180 quoting), fields quoted where needed, numbers
// written so that they read back to the same bits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

// One row of a CSV text and the line it starts on (from 1).
struct CsvRow {
  int line = 0;
  std::vector<std::string> fields;
};

// Walks a CSV text row by row. Lines starting with '#' are comments and
// blank lines are skipped; "\r\n" ends a line as "\n" does. A quoted field
// may hold commas, quotes written "" and line ends.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text) : text_(text) {}
  // The next row, or false at the end of the text. An unterminated quoted
  // field fails and sets error.
  bool next(CsvRow& row);
  const std::string& error() const { return error_; }
  // The line the reader has come to (the last line at the end).
  int line() const { return line_; }

 private:
  bool skip_comments_and_blank_lines();
  bool read_quoted(std::string& field);

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
  std::string error_;
};

// The comment lines before the header ("#" included, line ends not), which
// in the database's text say where the figures come from.
std::vector<std::string> leading_comment_lines(std::string_view text);

// The text with its rows after the header replaced by rows (each a whole
// line ending in "\n"), in order; comment and blank lines stay where they
// stand, and rows beyond the old ones are added at the end.
std::string with_rows_replaced(std::string_view text, const std::vector<std::string>& rows);

// Appends the field, in double quotes when it holds a comma, a quote, a line
// end or leading or trailing blanks, or begins with '#'.
void append_csv_field(std::string& out, std::string_view field);

// Shortest texts that read back to the same value.
void append_number(std::string& out, std::int32_t value);
void append_number(std::string& out, float value);

// The whole field as a number; nothing when it is not one (or an integer
// does not fit 32 bits).
std::optional<std::int32_t> parse_int32(std::string_view field);
std::optional<float> parse_float(std::string_view field);

}  // namespace kx
