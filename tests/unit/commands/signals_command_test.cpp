// kolmatrax-data signals: the rows it lays out, read back as a signal list
// and held to the rules a list must keep.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commands/data_commands.h"
#include "commands/signals_command.h"
#include "datatext/csv_text.h"
#include "datatext/record_text.h"
#include "database/schedule_records.h"

namespace kx {
namespace {

std::vector<SigRecord> rows_of(const std::string& text) {
  CsvReader reader(text);
  CsvRow row;
  std::vector<SigRecord> signals;
  EXPECT_TRUE(reader.next(row));
  EXPECT_EQ(row.fields.size(), 16u);  // the header
  while (reader.next(row)) {
    SigRecord signal{};
    EXPECT_FALSE(read_csv_row(row.fields, signal).has_value()) << "line " << row.line;
    signals.push_back(signal);
  }
  return signals;
}

TEST(SignalsCommand, SmallCaseGivesTheExactText) {
  SignalLayout layout;
  layout.from = 1.0;
  layout.to = 2.0;
  layout.spacing = 0.5;
  layout.aws = true;
  layout.clear_within = 1.2;
  EXPECT_EQ(lay_out_signals(layout),
            "# laid out by kolmatrax-data signals, from 1 to 2 miles at most 0.5 apart: "
            "positions and chances EST until edited\n"
            "until,visible,type,junction,range,junc_range,change_speed,time,random,slow_random,random_slow,"
            "random_fast,aws_fitted,crossing_speed_slow,crossing_speed_fast,blockage\n"
            "1,0.65,1,0,0,0,150,-100,20,20,0,0,0,0,0,150\n"
            "1.5,1.15,1,0,0.3,0,150,-100,20,20,0,0,1,0,0,150\n"
            "2,1.65,1,0,0.8,0,150,-100,20,20,0,0,1,0,0,150\n");
}

TEST(SignalsCommand, SpreadsEvenlyWithinTheSpacingAndKeepsTheListRules) {
  struct Case {
    double from, to, spacing, sighting;
    std::size_t count;
  };
  // An uneven length gains a gap; an exact multiple does not; a sighting
  // longer than the spacing is cut back to the signal before.
  for (const Case c : {Case{0.28, 3.0, 0.7, 0.35, 5}, Case{10.0, 13.0, 0.75, 0.35, 5},
                       Case{5.0, 6.0, 0.25, 0.6, 5}, Case{7.0, 7.0, 1.0, 0.35, 1}}) {
    SignalLayout layout;
    layout.from = c.from;
    layout.to = c.to;
    layout.spacing = c.spacing;
    layout.sighting = c.sighting;
    layout.type = 2;
    layout.aws = true;
    const std::vector<SigRecord> signals = rows_of(lay_out_signals(layout));
    ASSERT_EQ(signals.size(), c.count) << c.from << " to " << c.to;
    EXPECT_FLOAT_EQ(signals.front().until, static_cast<float>(c.from));
    EXPECT_FLOAT_EQ(signals.back().until, static_cast<float>(c.to));
    EXPECT_EQ(signals.front().aws_fitted, 0);
    for (std::size_t i = 1; i < signals.size(); ++i) {
      EXPECT_LE(signals[i].until - signals[i - 1].until, c.spacing + 1e-3);
      EXPECT_GE(signals[i].visible, signals[i - 1].until);
      EXPECT_LT(signals[i].visible, signals[i].until);
      EXPECT_EQ(signals[i].aws_fitted, 1);
      EXPECT_EQ(signals[i].type, 2);
    }
  }
}

TEST(SignalsCommand, ImpossibleLayoutsAreUsageErrors) {
  const auto fault_of = [](auto change) {
    SignalLayout layout;
    layout.from = 1.0;
    layout.to = 2.0;
    layout.spacing = 0.5;
    change(layout);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run_signals(layout, out, err), kExitUsage);
    EXPECT_EQ(out.str(), "");
    return err.str();
  };
  EXPECT_EQ(fault_of([](SignalLayout& l) { l.spacing = 0; }), "signals: --spacing must be more than 0\n");
  EXPECT_EQ(fault_of([](SignalLayout& l) { l.to = 0.5; }), "signals: --to lies before --from\n");
  EXPECT_EQ(fault_of([](SignalLayout& l) { l.type = 14; }), "signals: --type must be 0 to 13\n");
  EXPECT_EQ(fault_of([](SignalLayout& l) { l.to = 401; }), "signals: the signals must lie between 0 and 400 miles\n");
}

}  // namespace
}  // namespace kx
