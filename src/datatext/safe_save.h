// Saving a database file without ever losing it.
//
// The new contents go to a temporary file in the same folder, which is
// flushed and closed; only then is the old file renamed to its backup name
// (replacing an older backup) and the new one moved into place. A failure at
// any step removes the temporary file and leaves the old file as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace kx {

// Writes bytes as base + extension in the working folder, the file it
// replaces kept as base + backup_extension. A file the loader finds under
// that name in another case is the one replaced (its backup named in the
// same case). false when the base name is refused (empty, "." or "..", a
// path separator) or any step fails.
bool save_with_backup(const char* base, const char* extension, const char* backup_extension,
                      std::span<const std::uint8_t> bytes);

// The same for a file path the user chose (the data tools' build): bytes
// become path, the file it replaces is kept as backup (in the same folder).
bool save_file_with_backup(const std::filesystem::path& path, const std::filesystem::path& backup,
                           std::span<const std::uint8_t> bytes);

// Several files saved together (the data tools' build): every new file is
// written and on the disc before the first is moved into place, so that the
// discs' flushes overlap. Returns how many files, in order, were saved: all
// of them, or up to the one that failed, which is left as it was with the
// files after it.
struct FileToSave {
  std::filesystem::path path;
  std::filesystem::path backup;
  std::span<const std::uint8_t> bytes;
};
std::size_t save_files_with_backup(std::span<const FileToSave> files);

// The steps of a save that can fail, for tests to make one of them fail as
// a full disc or a read-only folder would. The program never sets them.
struct SaveFaults {
  bool write = false;          // writing the temporary file
  bool flush_close = false;    // flushing it to the disc and closing it
  bool backup_rename = false;  // moving the old file to its backup name
  bool final_rename = false;   // moving the new file into place
};
SaveFaults& save_faults();

}  // namespace kx
