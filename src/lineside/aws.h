// The AWS indication a signal's track magnet gives as the train passes it.
#pragma once

namespace kx {

// aws_status values.
inline constexpr int kAwsNone = 0;
inline constexpr int kAwsClear = 1;
inline constexpr int kAwsCaution = 2;    // horn until cancelled
inline constexpr int kAwsCancelled = 3;
inline constexpr int kAwsTripped = 4;    // AWS brake applied

// Whether a signal of this type gives the horn for its aspect count and
// caution flag (false for an unknown type).
bool aws_caution(int type, int count, int flag);

// Clear (the bell) or caution (the horn) for the signal at the magnet.
void getAWS(int& aws_status, int type, int count, int flag);

}  // namespace kx
