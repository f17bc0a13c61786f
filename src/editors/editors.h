// The data editors: one per database file type. Each takes the base name of
// the file to open (null to start from nothing) and runs until the user
// quits. The catalogue editors open the editors of the files their records
// name.
#pragma once

namespace kx {

void gradEditor(const char* base);
void speedEditor(const char* base);
void warnEditor(const char* base);
void placeEditor(const char* base);
void neutralEditor(const char* base);
void stationEditor(const char* base);
void timingEditor(const char* base);
void sigEditor(const char* base);
void routeEditor(const char* base);
void classEditor(const char* base);
void schedEditor(const char* base);
void dataEditor(const char* base);
void effortEditor(const char* base);

}  // namespace kx
