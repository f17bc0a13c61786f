#include "tools/safe_save.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_names.h"

namespace kx {

SaveFaults& save_faults() {
  static SaveFaults faults;
  return faults;
}

namespace {

// An open temporary file beside the file it will replace.
struct TempFile {
  std::string name;
  int fd = -1;
};

// Creates a fresh temporary file in the folder of path, never one left
// behind by an earlier save that was cut short (O_EXCL), with the
// permissions a new file gets.
bool create_temp(const std::filesystem::path& path, TempFile& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name =
        "." + path.filename().string() + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp";
    temp.name = (path.parent_path() / name).string();
    temp.fd = ::open(temp.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (temp.fd >= 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
  if (save_faults().write) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// On the disc and closed: a crash after the renames cannot leave an empty
// file in place of the database file.
bool flush_and_close(TempFile& temp) {
  const bool synced = ::fsync(temp.fd) == 0;
  const bool closed = ::close(temp.fd) == 0;
  temp.fd = -1;
  return synced && closed && !save_faults().flush_close;
}

bool file_exists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

bool move_file(const std::string& from, const std::string& to, bool fault) {
  return !fault && std::rename(from.c_str(), to.c_str()) == 0;
}

// Moves the old file aside and the new one into place. When the last move
// fails, the old file comes back from its backup name.
bool replace_file(const std::string& temp, const std::string& path, const std::string& backup) {
  const bool had_old_file = file_exists(path);
  if (had_old_file && !move_file(path, backup, save_faults().backup_rename)) return false;
  if (move_file(temp, path, save_faults().final_rename)) return true;
  if (had_old_file) std::rename(backup.c_str(), path.c_str());
  return false;
}

}  // namespace

bool save_with_backup(const char* base, const char* extension, const char* backup_extension,
                      std::span<const std::uint8_t> bytes) {
  std::string refused_check;
  if (!database_file_path(base, extension, refused_check)) return false;
  // The exact names, so that the loader, which prefers the exact name, reads
  // what was saved.
  return save_file_with_backup(database_file_name(base, extension), database_file_name(base, backup_extension), bytes);
}

bool save_file_with_backup(const std::filesystem::path& path, const std::filesystem::path& backup,
                           std::span<const std::uint8_t> bytes) {
  TempFile temp;
  if (!create_temp(path, temp)) return false;
  const bool written = write_all(temp.fd, bytes);
  const bool closed = flush_and_close(temp);
  const bool saved = written && closed && replace_file(temp.name, path.string(), backup.string());
  if (!saved) ::unlink(temp.name.c_str());
  return saved;
}

}  // namespace kx
