// Booking a schedule from the calculator's drive the way working timetables
// are made. A train may not leave a station before its booked departure, so
// each section is timed from the booked departure of the stop that starts
// it: every timing point and arrival is that departure plus the calculated
// running time since it times (1 + margin), rounded up to the half minute,
// and every booked departure is the booked arrival plus the dwell allowed
// there (the station's `random` seconds, the least wait before the
// right-away). The margin never compounds along the run.
#pragma once

#include <string>
#include <vector>

#include "autopilot/run_log.h"
#include "commands/section_times.h"
#include "database/records.h"

namespace kx {

inline constexpr double kDefaultMargin = 0.05;
inline constexpr int kBookingStep = 30;  // booked times are whole half-minutes

struct BookedTimes {
  std::vector<int> departures;  // each station's earliest departure (`mintime`), in list order
  std::vector<int> timings;     // each timing point's `time`, in list order
};

// The booked times from the calculator's drive of the schedule: its rows and
// sections (section_times.h). The first station keeps its departure. false
// with the reason when a station or timing point was never reached or lies
// before the first departure.
bool book_times(const std::vector<RunRow>& rows, const std::vector<SectionRow>& sections,
                const StationNode* stations, double margin, BookedTimes& booked, std::string& error);

// Puts the booked times into the lists: each station's `mintime` and its
// `dep` text, the clock time of its departure (none at the last station),
// each timing point's `time`.
void apply_booking(const BookedTimes& booked, int start_time, StationNode* stations, TimingNode* timings);

// "hh:mm" of a booked departure, "hh:mm:ss" when it falls within a minute.
std::string departure_text(int clock_seconds);

}  // namespace kx
