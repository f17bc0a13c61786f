#include "datatext/csv_text.h"

#include <algorithm>
#include <charconv>

namespace kx {

bool CsvReader::skip_comments_and_blank_lines() {
  while (at_ < text_.size()) {
    const std::size_t end = text_.find('\n', at_);
    const std::size_t line_end = end == std::string_view::npos ? text_.size() : end;
    std::string_view line = text_.substr(at_, line_end - at_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() != '#') return true;
    at_ = line_end == text_.size() ? line_end : line_end + 1;
    if (line_end != text_.size()) ++line_;
  }
  return false;
}

bool CsvReader::read_quoted(std::string& field) {
  ++at_;  // the opening quote
  for (;;) {
    const std::size_t quote = text_.find('"', at_);
    if (quote == std::string_view::npos) {
      error_ = "a quoted value has no closing quote";
      return false;
    }
    for (std::size_t i = at_; i < quote; ++i) line_ += text_[i] == '\n' ? 1 : 0;
    field.append(text_.substr(at_, quote - at_));
    at_ = quote + 1;
    if (at_ < text_.size() && text_[at_] == '"') {
      field.push_back('"');
      ++at_;
      continue;
    }
    return true;
  }
}

bool CsvReader::next(CsvRow& row) {
  row.fields.clear();
  if (!skip_comments_and_blank_lines()) return false;
  row.line = line_;
  std::string field;
  for (;;) {
    if (at_ < text_.size() && text_[at_] == '"' && !read_quoted(field)) return false;
    // Unquoted text runs to the next comma or line end; after a closing
    // quote anything up to there is kept as well.
    const std::size_t stop = text_.find_first_of(",\n", at_);
    const std::size_t end = stop == std::string_view::npos ? text_.size() : stop;
    std::string_view rest = text_.substr(at_, end - at_);
    if (end == text_.size() || text_[end] == '\n') {
      if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
    }
    field.append(rest);
    row.fields.push_back(std::move(field));
    field.clear();
    at_ = end;
    if (at_ < text_.size() && text_[at_] == ',') {
      ++at_;
      continue;
    }
    if (at_ < text_.size()) {
      ++at_;
      ++line_;
    }
    return true;
  }
}

std::vector<std::string> leading_comment_lines(std::string_view text) {
  std::vector<std::string> comments;
  std::size_t at = 0;
  while (at < text.size() && text[at] == '#') {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(at, end - at));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    comments.push_back(line);
    at = end + 1;
  }
  return comments;
}

std::string with_rows_replaced(std::string_view text, const std::vector<std::string>& rows) {
  // The first line of each row after the header, and the lines it spans (a
  // quoted value may hold line ends).
  std::vector<std::pair<int, int>> spans;
  CsvReader reader(text);
  CsvRow row;
  for (bool header = true; reader.next(row); header = false) {
    if (header) continue;
    int lines = 1;
    for (const std::string& field : row.fields) lines += static_cast<int>(std::count(field.begin(), field.end(), '\n'));
    spans.emplace_back(row.line, lines);
  }
  std::string out;
  std::size_t next_row = 0;
  std::size_t span = 0;
  int skip_to = 0;
  int line = 1;
  for (std::size_t at = 0; at < text.size(); ++line) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    if (span < spans.size() && spans[span].first == line) {
      if (next_row < rows.size()) out += rows[next_row++];
      skip_to = line + spans[span].second;
      ++span;
    } else if (line >= skip_to) {
      out.append(text.substr(at, end - at));
      out.push_back('\n');
    }
    at = end + 1;
  }
  while (next_row < rows.size()) out += rows[next_row++];
  return out;
}

void append_csv_field(std::string& out, std::string_view field) {
  const bool quoted = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                      (!field.empty() && (field.front() == ' ' || field.back() == ' ' || field.front() == '#'));
  if (!quoted) {
    out.append(field);
    return;
  }
  out.push_back('"');
  for (char c : field) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

void append_number(std::string& out, std::int32_t value) {
  char text[16];
  const auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, result.ptr);
}

void append_number(std::string& out, float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, result.ptr);
}

namespace {

template <class Number>
std::optional<Number> parse_whole(std::string_view field) {
  Number value{};
  const char* end = field.data() + field.size();
  const auto result = std::from_chars(field.data(), end, value);
  if (field.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int32_t> parse_int32(std::string_view field) { return parse_whole<std::int32_t>(field); }

std::optional<float> parse_float(std::string_view field) { return parse_whole<float>(field); }

}  // namespace kx
