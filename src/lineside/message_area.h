// The cab's message area on row 10, where the speed reduction warning stands.
// Several line-side modules blank it, so that a warning given for a line the
// train is leaving disappears.
#pragma once

namespace kx {

inline constexpr int kMessageRow = 10;
inline constexpr int kMessageCol = 40;
inline constexpr int kMessageWidth = 31;
inline constexpr int kWarningColour = 0x60;  // black on brown: line-side warnings

void clear_message_area();

}  // namespace kx
