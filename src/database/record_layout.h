// The field table of a database record: every field's offset, name and
// member, in file order. One table drives the byte codec, the checks that a
// record is packed exactly as stored, and the field names of the text form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>

namespace kx {

// A text field held in memory with one byte more than it has on disk, so that
// a text filling its whole width still ends in a NUL.
template <std::size_t Width>
using TextField = char[Width + 1];

template <class Record, class Member>
struct Field {
  std::size_t offset;
  const char* name;
  Member Record::*member;
};

template <class Record, class Member>
constexpr Field<Record, Member> field(std::size_t offset, const char* name, Member Record::*member) {
  return {offset, name, member};
}

// Bytes a field takes in a file: 4 for the 32-bit numbers, the text width for
// a text field.
template <class Member>
constexpr std::size_t stored_width() {
  if constexpr (std::is_same_v<Member, std::int32_t> || std::is_same_v<Member, float>) {
    return 4;
  } else {
    static_assert(std::is_array_v<Member> && std::is_same_v<std::remove_extent_t<Member>, char>,
                  "a record field is an int32, a float or a text field");
    return std::extent_v<Member> - 1;
  }
}

// Specialised beside each record: `static constexpr auto fields = std::make_tuple(field(...), ...);`
template <class Record>
struct RecordLayout;

// True when the fields follow each other without a gap, in the order of
// their offsets, and the last ends at the record's size.
template <class Record>
constexpr bool layout_is_packed() {
  std::size_t end = 0;
  bool packed = true;
  std::apply(
      [&](const auto&... fields) {
        auto check = [&](const auto& f) {
          using Member = std::remove_reference_t<decltype(std::declval<Record&>().*(f.member))>;
          packed = packed && f.offset == end;
          end = f.offset + stored_width<Member>();
        };
        (check(fields), ...);
      },
      RecordLayout<Record>::fields);
  return packed && end == Record::kSize;
}

}  // namespace kx
