// Reading a class's locomotive data (.lmd) and effort table (.tef).
#pragma once

#include "database/loco_record.h"

namespace kx {

// Reads the first 96 bytes of base + ".lmd" into the data part of loco.
// 1 on success; 0 after the database error screen (missing or refused name,
// a file shorter than the record, read or close error). Bytes after the
// record are ignored. After a failure loco may hold part of the record.
int loadData(LocoRecord& loco, const char* base);
// The same for the 800 bytes of base + ".tef" into effort.
int loadEffort(EffortTable& effort, const char* base);

// Writes the record's data part, or the effort table, as base + extension.
// false when the name is refused or the file cannot be created, written or
// closed; nothing is shown.
bool saveData(const LocoData& data, const char* base);
bool saveEffort(const EffortTable& effort, const char* base);

}  // namespace kx
