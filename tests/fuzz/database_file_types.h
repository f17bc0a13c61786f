// The database file types the text and check targets share: the first byte
// of an input picks one (by its place in the list below, modulo its length,
// so the seeds begin with 'A' + place: 'D' for a gradient file), the rest is
// the file or its text.
#pragma once

#include <iterator>
#include <string>

#include "fuzz/fuzz_target.h"

namespace kx::fuzzing {

inline constexpr const char* kDatabaseExtensions[] = {".rou", ".cls", ".sch", ".gra", ".spd", ".wng", ".plc",
                                                      ".ntl", ".stn", ".tmg", ".sgl", ".lmd", ".tef"};

// The extension the first byte picks (an empty input picks the first type).
inline std::string picked_extension(FuzzInput input) {
  const std::size_t count = std::size(kDatabaseExtensions);
  return kDatabaseExtensions[input.empty() ? 0 : input[0] % count];
}

inline FuzzInput after_pick(FuzzInput input) { return input.empty() ? input : input.subspan(1); }

}  // namespace kx::fuzzing
