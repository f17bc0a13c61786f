// Every database record and list node of the program.
//
// Each record type holds its file's fields in file order with the railway's
// names; kSize is its size on disk and kExtension its file's extension. A node
// is its record followed by the link `next` (the signal node also carries
// `crossing` and `prev`). The byte form is record_codec.h's business: struct
// memory is never written to disk.
#pragma once

#include "database/catalogue_records.h"
#include "database/loco_record.h"
#include "database/route_records.h"
#include "database/schedule_records.h"
