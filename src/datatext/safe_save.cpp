#include "datatext/safe_save.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/file_names.h"

namespace kx {

SaveFaults& save_faults() {
  static SaveFaults faults;
  return faults;
}

namespace {

// An open temporary file beside the file it will replace; the name is set
// only once the file is ours.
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
    const std::string full = (path.parent_path() / name).string();
    temp.fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (temp.fd >= 0) {
      temp.name = full;
      return true;
    }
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

// Starts putting the file on the disc without waiting, so that the flushes
// of several files saved together overlap.
void start_writeback(int fd) {
#ifdef __linux__
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
#endif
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

// Every temporary file written and closed; false when any step failed.
bool write_temp_files(std::span<const FileToSave> files, std::vector<TempFile>& temps) {
  bool written = true;
  for (std::size_t i = 0; written && i < files.size(); ++i) {
    written = create_temp(files[i].path, temps[i]) && write_all(temps[i].fd, files[i].bytes);
    if (written) start_writeback(temps[i].fd);
  }
  bool closed = true;
  for (TempFile& temp : temps) {
    if (temp.fd >= 0) closed = flush_and_close(temp) && closed;
  }
  return written && closed;
}

}  // namespace

bool save_with_backup(const char* base, const char* extension, const char* backup_extension,
                      std::span<const std::uint8_t> bytes) {
  // The file the loader would read, found as the loader finds it (a name in
  // another case included), so that the save replaces the file that was
  // loaded and backs it up, rather than writing a second file beside it.
  std::string path;
  if (!database_file_path(base, extension, path)) return false;
  const std::string found_base = path.substr(0, path.size() - std::strlen(extension));
  return save_file_with_backup(path, found_base + backup_extension, bytes);
}

bool save_file_with_backup(const std::filesystem::path& path, const std::filesystem::path& backup,
                           std::span<const std::uint8_t> bytes) {
  const FileToSave file{path, backup, bytes};
  return save_files_with_backup({&file, 1}) == 1;
}

std::size_t save_files_with_backup(std::span<const FileToSave> files) {
  std::vector<TempFile> temps(files.size());
  std::size_t saved = 0;
  if (write_temp_files(files, temps)) {
    while (saved < files.size() &&
           replace_file(temps[saved].name, files[saved].path.string(), files[saved].backup.string())) {
      ++saved;
    }
  }
  // The temporary files not moved into place.
  for (std::size_t i = saved; i < temps.size(); ++i) {
    if (!temps[i].name.empty()) ::unlink(temps[i].name.c_str());
  }
  return saved;
}

}  // namespace kx
