#include "database/node_list_io.h"

#include <cstdio>
#include <string>
#include <vector>

#include "database/database_error.h"
#include "platform/file_names.h"
#include "platform/platform.h"

namespace kx::detail {

namespace {

// The file to open, or null when the base name names no database file.
std::FILE* open_database_file(const char* base, const char* extension, const char* mode) {
  std::string path;
  if (!database_file_path(base, extension, path)) return nullptr;
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (file != nullptr) note_database_file_opened(path);
  return file;
}

// Reads every whole record; false on a read error or when the sink fails.
bool read_all_records(std::FILE* file, std::size_t record_size, RecordSink sink, void* context) {
  std::vector<std::uint8_t> record(record_size);
  for (;;) {
    if (std::fread(record.data(), 1, record_size, file) == record_size) {
      if (!sink(context, record)) return false;
      continue;
    }
    // A short read at the end of the file is a fragment to ignore.
    return std::feof(file) != 0 && std::ferror(file) == 0;
  }
}

}  // namespace

bool read_record_file(const char* base, const char* extension, std::size_t record_size, RecordSink sink,
                      void* context) {
  console().erase_screen();
  std::FILE* file = open_database_file(base, extension, "rb");
  bool ok = file != nullptr;
  if (ok) {
    ok = read_all_records(file, record_size, sink, context);
    ok = std::fclose(file) == 0 && ok;
  }
  if (!ok) show_database_error(database_file_name(base, extension));
  return ok;
}

bool read_single_record(const char* base, const char* extension, ByteSpan record) {
  console().erase_screen();
  std::FILE* file = open_database_file(base, extension, "rb");
  bool ok = file != nullptr;
  if (ok) {
    ok = std::fread(record.data(), 1, record.size(), file) == record.size();
    ok = std::fclose(file) == 0 && ok;
  }
  if (!ok) show_database_error(database_file_name(base, extension));
  return ok;
}

bool write_record_file(const char* base, const char* extension, std::size_t record_size, RecordSource source,
                       void* context) {
  std::string path;
  if (!database_file_path(base, extension, path)) return false;
  // Written under the exact name, so that the loader, which prefers the
  // exact name, reads what was saved.
  path = database_file_name(base, extension);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  std::vector<std::uint8_t> record(record_size);
  bool ok = true;
  while (ok && source(context, record)) ok = std::fwrite(record.data(), 1, record_size, file) == record_size;
  return std::fclose(file) == 0 && ok;
}

}  // namespace kx::detail
