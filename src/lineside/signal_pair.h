// The state of the line ahead as two pointers into the signal list.
#pragma once

#include "database/records.h"

namespace kx {

struct SignalPair {
  SigNode* current = nullptr;  // the next signal the train will pass
  SigNode* advance = nullptr;  // the first signal ahead still at danger; never behind current
};

// Signal types, by how they show the line ahead.
inline bool is_distant(int type) { return type == 3 || type == 5 || type == 7; }
inline bool is_combined_semaphore(int type) { return type == 12 || type == 13; }
inline bool is_multi_aspect(int type) { return type == 0 || type == 1 || type == 2 || type == 11; }

inline constexpr int kSignalTypes = 14;  // types 0 to 13

}  // namespace kx
