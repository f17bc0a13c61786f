// The byte form of every record, driven by its field table.
#pragma once

#include <array>
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "database/byte_codec.h"
#include "database/records.h"

namespace kx {

// A record type with a field table: the twelve file records and LocoData.
template <class R>
concept DatabaseRecord = requires {
  { R::kSize } -> std::convertible_to<std::size_t>;
  RecordLayout<R>::fields;
};

template <class R, class Visit>
void for_each_field(Visit&& visit) {
  std::apply([&](const auto&... fields) { (visit(fields), ...); }, RecordLayout<R>::fields);
}

// Fills record from the first R::kSize bytes (the caller sees to the length).
template <DatabaseRecord R>
void decode(ByteView bytes, R& record) {
  for_each_field<R>([&](const auto& f) {
    auto& value = record.*(f.member);
    using Member = std::remove_reference_t<decltype(value)>;
    if constexpr (std::is_same_v<Member, std::int32_t>) {
      value = get_i32(bytes, f.offset);
    } else if constexpr (std::is_same_v<Member, float>) {
      value = get_f32(bytes, f.offset);
    } else {
      get_text(bytes, f.offset, stored_width<Member>(), value);
    }
  });
}

// Writes record into the first R::kSize bytes.
template <DatabaseRecord R>
void encode(const R& record, ByteSpan bytes) {
  for_each_field<R>([&](const auto& f) {
    const auto& value = record.*(f.member);
    using Member = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_same_v<Member, std::int32_t>) {
      put_i32(bytes, f.offset, value);
    } else if constexpr (std::is_same_v<Member, float>) {
      put_f32(bytes, f.offset, value);
    } else {
      put_text(bytes, f.offset, stored_width<Member>(), value);
    }
  });
}

template <DatabaseRecord R>
R decode_record(ByteView bytes) {
  R record{};
  decode(bytes, record);
  return record;
}

template <DatabaseRecord R>
std::array<std::uint8_t, R::kSize> encode_record(const R& record) {
  std::array<std::uint8_t, R::kSize> bytes{};
  encode(record, bytes);
  return bytes;
}

// The effort table: 200 floats, entry i at byte 4 i.
inline void decode(ByteView bytes, EffortTable& effort) {
  for (std::size_t i = 0; i < kEffortEntries; ++i) effort[i] = get_f32(bytes, 4 * i);
}

inline void encode(const EffortTable& effort, ByteSpan bytes) {
  for (std::size_t i = 0; i < kEffortEntries; ++i) put_f32(bytes, 4 * i, effort[i]);
}

}  // namespace kx
