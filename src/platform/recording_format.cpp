#include "platform/recording_format.h"

#include <array>
#include <cstdio>

namespace kx {
namespace {

bool kept_as_is(unsigned char byte) { return byte > 0x20 && byte < 0x7F && byte != '%' && byte != '"'; }

int hex_value(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

}  // namespace

std::string escape_recorded_text(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto byte = static_cast<unsigned char>(ch);
    if (kept_as_is(byte)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0xF]);
    }
  }
  return out;
}

std::optional<std::string> unescape_recorded_text(std::string_view escaped) {
  std::string out;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    auto byte = static_cast<unsigned char>(escaped[i]);
    if (byte != '%') {
      if (!kept_as_is(byte)) return std::nullopt;
      out.push_back(escaped[i]);
      continue;
    }
    if (i + 2 >= escaped.size()) return std::nullopt;
    int high = hex_value(escaped[i + 1]);
    int low = hex_value(escaped[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return out;
}

bool fingerprint_file(const std::string& path, FileFingerprint& print) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  print = FileFingerprint{0, 0xcbf29ce484222325ull};  // FNV-1a 64 offset basis
  std::array<unsigned char, 4096> block{};
  for (std::size_t got; (got = std::fread(block.data(), 1, block.size(), file)) > 0;) {
    for (std::size_t i = 0; i < got; ++i) {
      print.hash ^= block[i];
      print.hash *= 0x100000001b3ull;  // FNV-1a 64 prime
    }
    print.size += got;
  }
  bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

std::int64_t microseconds_of(const TimeOfDay& time) { return time.secs * 1000000 + time.usecs; }

TimeOfDay time_of_microseconds(std::int64_t microseconds) {
  std::int64_t secs = microseconds / 1000000;
  std::int64_t usecs = microseconds % 1000000;
  if (usecs < 0) {  // whole seconds round down, so microseconds stay 0..999999
    usecs += 1000000;
    secs -= 1;
  }
  return {secs, usecs};
}

}  // namespace kx
