// Saving a database file without ever losing it.
//
// The new contents go to a temporary file in the same folder, which is
// flushed and closed; only then is the old file renamed to its backup name
// (replacing an older backup) and the new one moved into place. A failure at
// any step removes the temporary file and leaves the old file as it was.
#pragma once

#include <cstdint>
#include <span>

namespace kx {

// Writes bytes as base + extension in the working folder, the file it
// replaces kept as base + backup_extension. false when the base name is
// refused (empty, "." or "..", a path separator) or any step fails.
bool save_with_backup(const char* base, const char* extension, const char* backup_extension,
                      std::span<const std::uint8_t> bytes);

}  // namespace kx
