// One record as a CSV row and back, driven by the record's field table and
// the limits of its fields.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "database/record_codec.h"
#include "datatext/csv_text.h"
#include "datatext/field_limits.h"

namespace kx {

// What is wrong with one value of a row.
struct FieldError {
  std::string field;
  std::string reason;
};

// The reason a value breaks its limit; nothing when it keeps it (or there
// is no limit).
std::optional<std::string> number_breach(const FieldLimit* limit, double value);
std::optional<std::string> text_breach(const FieldLimit* limit, const std::string& text, std::size_t width);
std::string not_a_number(const std::string& field, bool whole);
FieldError count_error(const char* field, std::size_t given, std::size_t expected);

template <DatabaseRecord R>
constexpr std::size_t field_count() {
  return std::tuple_size_v<std::remove_cvref_t<decltype(RecordLayout<R>::fields)>>;
}

// The header row: the field names in file order.
template <DatabaseRecord R>
std::string csv_header() {
  std::string header;
  for_each_field<R>([&](const auto& f) {
    if (!header.empty()) header.push_back(',');
    header.append(f.name);
  });
  return header;
}

template <DatabaseRecord R>
void append_csv_row(std::string& out, const R& record) {
  bool first = true;
  for_each_field<R>([&](const auto& f) {
    if (!first) out.push_back(',');
    first = false;
    const auto& value = record.*(f.member);
    using Member = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_array_v<Member>) {
      append_csv_field(out, value);
    } else {
      append_number(out, value);
    }
  });
  out.push_back('\n');
}

// Reads a number within its limit; the reason when it cannot.
template <class Number>
std::optional<std::string> read_number(const std::string& text, const FieldLimit* limit, Number& value) {
  std::optional<Number> number;
  if constexpr (std::is_same_v<Number, float>) {
    number = parse_float(text);
  } else {
    number = parse_int32(text);
  }
  if (!number) return not_a_number(text, std::is_integral_v<Number>);
  value = *number;
  return number_breach(limit, static_cast<double>(value));
}

// Reads one value into its field; the reason when it cannot.
template <class Member>
std::optional<std::string> read_value(const std::string& text, const FieldLimit* limit, Member& value) {
  if constexpr (std::is_array_v<Member>) {
    // A stored text ends at its first NUL: one inside would cut it short.
    if (text.find('\0') != std::string::npos) return std::string("text holds a NUL byte");
    if (auto breach = text_breach(limit, text, stored_width<Member>())) return breach;
    std::fill(std::begin(value), std::end(value), '\0');
    text.copy(value, text.size());
    return std::nullopt;
  } else {
    return read_number(text, limit, value);
  }
}

// The limit of each field in file order, looked up by name once.
template <DatabaseRecord R>
const std::array<const FieldLimit*, field_count<R>()>& limits_in_field_order() {
  static const auto limits = [] {
    std::array<const FieldLimit*, field_count<R>()> in_order{};
    std::size_t index = 0;
    for_each_field<R>([&](const auto& f) { in_order[index++] = field_limit<R>(f.name); });
    return in_order;
  }();
  return limits;
}

// Fills record from the values of a row; the first bad value's error.
template <DatabaseRecord R>
std::optional<FieldError> read_csv_row(const std::vector<std::string>& values, R& record) {
  constexpr std::size_t expected = field_count<R>();
  const auto& limits = limits_in_field_order<R>();
  std::optional<FieldError> error;
  std::size_t index = 0;
  const char* last_name = "";
  for_each_field<R>([&](const auto& f) {
    last_name = f.name;
    if (error) return;
    if (index >= values.size()) {
      error = count_error(f.name, values.size(), expected);
      return;
    }
    if (auto reason = read_value(values[index], limits[index], record.*(f.member))) error = FieldError{f.name, *reason};
    ++index;
  });
  if (!error && values.size() > expected) error = count_error(last_name, values.size(), expected);
  return error;
}

}  // namespace kx
