// The editors' screens and saves where a route author once lost work or
// sight of it: a long validation report, a save that fails, a file found in
// another case, and record lines as wide as the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "datatext/safe_save.h"
#include "editors/editors.h"
#include "unit/editors/editor_fixture.h"

namespace kx {
namespace {

using namespace kx::testing;

class EditorScreens : public EditorTest {
 protected:
  // The rows of every screen shown, the bottom row apart.
  std::set<std::string> rows_above_the_bottom() const {
    std::set<std::string> rows;
    for (const std::string& shown : history.shown) {
      std::istringstream lines(shown);
      std::string row;
      for (int r = 0; r < kScreenRows - 1 && std::getline(lines, row); ++r) rows.insert(row);
    }
    return rows;
  }
};

TEST_F(EditorScreens, ALongValidationReportIsShownAScreenfulAtATime) {
  struct Case {
    const char* what;
    void (*editor)(const char*);
    std::string script;
    std::vector<std::string> report;  // every line, each to be seen above the bottom row
    const char* closing;
  };
  // 30 identical gradients: two warnings for each of the first 29.
  write_records<GradRecord>("G1", std::vector<GradRecord>(30, GradRecord{100, 1.0f}));
  std::vector<std::string> gradient_report;
  for (int node = 1; node <= 29; ++node) {
    gradient_report.push_back(" WARNING: Node " + std::to_string(node) + " - Distance greater than/equal to next node");
    gradient_report.push_back(" WARNING: Node " + std::to_string(node) + " - Gradient same as the next node");
  }
  // An effort table rising with speed: a warning for each of 199 entries.
  EffortTable rising{};
  for (std::size_t mph = 0; mph < kEffortEntries; ++mph) rising[mph] = static_cast<float>(mph);
  write_loco("C1", LocoData{}, rising);
  std::vector<std::string> effort_report;
  for (int mph = 0; mph < 199; ++mph) effort_report.push_back("WARNING: TE " + std::to_string(mph) + " less than next");

  const Case cases[] = {
      {"gradients", gradEditor, "V" + std::string(3, 'x') + "QY", gradient_report,
       " Completed validation of 30 nodes - Press a key"},
      {"effort", effortEditor, "V" + std::string(9, 'x') + "QY", effort_report, " Completed validation - Press a key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    history.shown.clear();
    keys(c.script);
    run(c.editor, c.what == std::string("gradients") ? "G1" : "C1");
    const std::set<std::string> seen = rows_above_the_bottom();
    for (const std::string& line : c.report) EXPECT_TRUE(seen.count(line)) << line;
    EXPECT_TRUE(seen.count(c.closing)) << "the closing line where it can be read";
    EXPECT_TRUE(history.ever_showed(" More follows - Press a key"));
  }
}

// Makes every save fail as a full disc would, for the life of the object.
struct FullDisc {
  FullDisc() { save_faults().write = true; }
  ~FullDisc() { save_faults() = SaveFaults{}; }
};

TEST_F(EditorScreens, AFailedSaveLeavesTheWorkUnsavedSoThatQuitStillWarns) {
  struct Case {
    const char* what;
    void (*editor)(const char*);
    const char* script;  // save (failing), the failure's key, Q, N: stay, then Q, Y
  };
  write_records<GradRecord>("G1", {{0, 1.0f}});
  write_loco("C1", LocoData{}, EffortTable{});
  const Case cases[] = {
      {"list", gradEditor, "S\nxQNQY"},
      {"record", dataEditor, "SC1\nxQNQY"},
  };
  FullDisc full;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    history.shown.clear();
    keys(c.script);
    run(c.editor, c.what == std::string("list") ? "G1" : "C1");
    EXPECT_TRUE(history.ever_showed("  ERROR: Failed writing file - Press a key") ||
                history.ever_showed("  ** Error writing file or file exists - Press a key **"));
    EXPECT_TRUE(history.ever_showed(" You have not saved anything yet."));
  }
}

TEST_F(EditorScreens, TheSaveReplacesTheFileThatWasLoadedWhateverItsCase) {
  write_records_as<GradRecord>("kxpbo.gra", {{0, 1.0f}});
  keys("E100\n\nS\nQ");
  run(gradEditor, "KXPBO");
  EXPECT_FALSE(std::filesystem::exists("KXPBO.gra")) << "no second file beside the one loaded";
  auto saved = read_back<GradRecord>("kxpbo.gra");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].gradient, 100);
  auto backup = read_back<GradRecord>("kxpbo.GBK");
  ASSERT_EQ(backup.size(), 1u);
  EXPECT_EQ(backup[0].gradient, 0);
}

TEST_F(EditorScreens, RecordLinesAsWideAsTheScreenTakeOneRowEach) {
  struct Case {
    const char* what;
    void (*editor)(const char*);
    const char* shown;  // the record's row, trailing blanks apart
  };
  write_records<SpeedRecord>("S1", {{125, 125, 0, 0, 0, 1, 102, 10.0f}});
  write_records<WarnRecord>("W1", {{0, 0, 0, 400.0f, 400.0f, 400.0f, 400.0f}});
  const Case cases[] = {
      {"S1", speedEditor, " Main:125  Slow:  0  FtoS: 0  StoF: 0  HST:125  MT:   1  ST: 102  Until: 10.0000"},
      // 85 characters: the gaps before the labels narrowed from the right.
      {"W1", warnEditor, " Main:  0 Slow:  0 HST :  0 Start: 400.00 At H: 400.00 At F: 400.00 At S: 400.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    history.shown.clear();
    keys("QY");
    run(c.editor, c.what);
    ASSERT_FALSE(history.shown.empty());
    const std::string& browse = history.shown.front();
    std::istringstream rows(browse);
    std::string row;
    std::vector<std::string> top;
    while (top.size() < 4 && std::getline(rows, row)) top.push_back(row);
    EXPECT_EQ(top[1], " START OF LIST");
    EXPECT_EQ(top[2], c.shown);
    EXPECT_EQ(top[3], " END OF LIST") << browse;
  }
}

}  // namespace
}  // namespace kx
