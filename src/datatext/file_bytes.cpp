#include "datatext/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace kx {

namespace {

template <class Buffer>
bool read_whole(const std::string& path, Buffer& buffer, std::string& error) {
  buffer.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  struct stat status {};
  // A folder opens but cannot be read.
  if (::fstat(::fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {
    std::fclose(file);
    error = std::strerror(EISDIR);
    return false;
  }
  // Read straight into the buffer, sized from the file and grown should
  // the file be longer than it said.
  std::size_t size = S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) : 0;
  std::size_t got = 0;
  for (;;) {
    buffer.resize(std::max<std::size_t>(size, got + 1) + 4096);
    const std::size_t read = std::fread(buffer.data() + got, 1, buffer.size() - got, file);
    got += read;
    if (got < buffer.size()) break;
    size = buffer.size() * 2;
  }
  buffer.resize(got);
  const bool failed = std::ferror(file) != 0;
  const int read_errno = errno;
  if (std::fclose(file) != 0 || failed) {
    error = std::strerror(failed ? read_errno : errno);
    return false;
  }
  return true;
}

}  // namespace

bool read_file_bytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
  return read_whole(path, bytes, error);
}

bool read_file_text(const std::string& path, std::string& text, std::string& error) {
  return read_whole(path, text, error);
}

}  // namespace kx
