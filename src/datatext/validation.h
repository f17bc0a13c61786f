// The validation rules of every database file: one set of pure functions that
// the editors' V report and `kolmatrax-data check` both call.
//
// Each returns the warning lines in the order the report prints them, each
// line exactly as printed, its "\n" included; an empty result means the file
// is good. The list forms number records from 1.
#pragma once

#include <string>
#include <vector>

#include "database/records.h"

namespace kx {

using WarningLines = std::vector<std::string>;

WarningLines gradValid(const GradNode* head);
WarningLines speedValid(const SpeedNode* head);
WarningLines warnValid(const WarnNode* head);
WarningLines placeValid(const PlaceNode* head);
WarningLines neutralValid(const NeutralNode* head);
WarningLines stationValid(const StationNode* head);
WarningLines timingValid(const TimingNode* head);
WarningLines sigValid(const SigNode* head);
WarningLines dataValid(const LocoData& data);
WarningLines effortValid(const EffortTable& effort);

}  // namespace kx
