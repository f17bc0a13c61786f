// A small database on disk for the autopilot's tools, written in the working
// folder (a TempFolder) by the program's own encoders.
//
// Route 1 "Fixture Stopping Line" (PILOT files): level throughout, 60 mph
// from 0.1 miles, no restrictions. Its schedule "0800 Fixture Stopper Class
// 508" starts at 08:00 with the train in Appleby (earliest departure run
// second 60), a passing timing point at 5.15 miles booked at 420, and the
// last stop Bexley, stopping range 10.10 to 10.20 miles, booked at 840.
// Signals: 4-aspect at 0.5 and 5.0, the final home at 11.0.
//
// Classes: 1 "Class 47 Fixture" (a locomotive, listed first so that the
// schedule's natural class is seen to be found by name), 2 "Class 508
// Fixture": a DC unit of 100 tons, flat 20,000 lbs of effort up to 199 mph,
// Mark 3 brakes, 75 mph, number 508999 only.
#pragma once

#include "database/records.h"

namespace kx::testing {

inline constexpr float kPilotUnitEffort = 20000.0f;
inline constexpr float kPilotUnitWeight = 100.0f;
inline constexpr float kPilotTimingPoint = 5.15f;
inline constexpr float kPilotLastStop = 10.10f;
inline constexpr float kPilotLastUntil = 10.20f;

LocoData pilot_unit_data();
void write_pilot_database();

}  // namespace kx::testing
