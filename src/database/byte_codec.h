// Little-endian fields of the database files, read and written byte by byte
// so that the files are the same on every machine.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace kx {

using ByteView = std::span<const std::uint8_t>;
using ByteSpan = std::span<std::uint8_t>;

inline std::uint32_t get_u32(ByteView bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

inline void put_u32(ByteSpan bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::int32_t get_i32(ByteView bytes, std::size_t at) { return static_cast<std::int32_t>(get_u32(bytes, at)); }
inline void put_i32(ByteSpan bytes, std::size_t at, std::int32_t value) {
  put_u32(bytes, at, static_cast<std::uint32_t>(value));
}

// IEEE 754 single precision, as the files hold it.
inline float get_f32(ByteView bytes, std::size_t at) { return std::bit_cast<float>(get_u32(bytes, at)); }
inline void put_f32(ByteSpan bytes, std::size_t at, float value) { put_u32(bytes, at, std::bit_cast<std::uint32_t>(value)); }

// A text field of width bytes: copied up to its NUL, or all width bytes when
// it has none; text (width + 1 bytes) always ends in a NUL. Nothing beyond
// the field is read.
inline void get_text(ByteView bytes, std::size_t at, std::size_t width, char* text) {
  std::size_t length = 0;
  while (length < width && bytes[at + length] != 0) ++length;
  std::memcpy(text, bytes.data() + at, length);
  std::memset(text + length, 0, width + 1 - length);
}

// Writes the text up to its NUL (at most width bytes) and fills the rest of
// the field with NULs.
inline void put_text(ByteSpan bytes, std::size_t at, std::size_t width, const char* text) {
  std::size_t length = 0;
  while (length < width && text[length] != 0) ++length;
  std::memcpy(bytes.data() + at, text, length);
  std::memset(bytes.data() + at + length, 0, width - length);
}

}  // namespace kx
