// The list editor on the gradient list (the design every list editor
// shares): the browse screen, moving, deleting, going to a record, entry and
// editing, offset, reverse, loading more and saving.
#include <gtest/gtest.h>

#include <filesystem>

#include "editors/editors.h"
#include "unit/editors/editor_fixture.h"

namespace kx {
namespace {

using namespace kx::testing;

std::vector<GradRecord> gradients_in(const std::string& file) { return read_back<GradRecord>(file); }

// (gradient, until) pairs, for comparing whole files.
std::vector<std::pair<int, float>> pairs(const std::vector<GradRecord>& records) {
  std::vector<std::pair<int, float>> out;
  for (const auto& r : records) out.emplace_back(r.gradient, r.until);
  return out;
}

using Pairs = std::vector<std::pair<int, float>>;

class GradEditorTest : public EditorTest {};

TEST_F(GradEditorTest, BrowseScreenShowsNeighboursAroundTheHighlightedRecord) {
  write_records<GradRecord>("G1", {{100, 1.0f}, {-200, 2.5f}, {0, 4.0f}});
  keys("N" "QN" "QY");
  run(gradEditor, "G1");
  EXPECT_EQ(screen.row_text(1), " Gradient:   100, Until: 1.0000");
  EXPECT_EQ(screen.row_text(2), " Gradient:  -200, Until: 2.5000");
  EXPECT_EQ(screen.row_text(3), " Gradient:     0, Until: 4.0000");
  EXPECT_EQ(screen.attr_at(2, 0), 0x70) << "the current record is in inverse video";
  EXPECT_EQ(screen.attr_at(2, 79), 0x70);
  EXPECT_EQ(screen.attr_at(3, 1), 0x07);
  const std::vector<std::string> menu = {
      " S - Save list",        " L - Load in a list",
      " N - Next gradient",    " P - Previous gradient",
      " F - First in list",    " A - Add a gradient (to right of this one)",
      " D - Delete this gradient", " Z - Delete (ZAP) the entire list",
      " E - Edit this gradient",   " V - Validate gradient list",
      " G - Goto a gradient",      " O - Offset the rest of the list",
      " R - Reverse the list",     "",
      " Q - Quit"};
  for (std::size_t i = 0; i < menu.size(); ++i) EXPECT_EQ(screen.row_text(6 + static_cast<int>(i)), menu[i]);
  EXPECT_EQ(screen.row_text(23), " You have not saved anything yet.");
  EXPECT_EQ(screen.row_text(24), " Still quit? (Y/N)");
  EXPECT_EQ(screen.bells(), 0);
}

TEST_F(GradEditorTest, EndsOfTheListAreMarked) {
  write_records<GradRecord>("G1", {{100, 1.0f}});
  keys("QY");
  run(gradEditor, "G1");
  EXPECT_EQ(screen.row_text(1), " START OF LIST");
  EXPECT_EQ(screen.row_text(2), " Gradient:   100, Until: 1.0000");
  EXPECT_EQ(screen.row_text(3), " END OF LIST");
}

TEST_F(GradEditorTest, DeletingFollowsTheRules) {
  write_records<GradRecord>("G1", {{0, 1.0f}, {100, 2.0f}});
  keys("D");  // the head while a record follows: refused
  keys("N" "D");  // the second: the head becomes current
  keys("S");
  line("");
  keys("Q");
  run(gradEditor, "G1");
  EXPECT_EQ(screen.bells(), 1);
  EXPECT_EQ(pairs(gradients_in("G1.gra")), (Pairs{{0, 1.0f}}));
  EXPECT_EQ(screen.row_text(1), " START OF LIST");
  EXPECT_EQ(screen.row_text(3), " END OF LIST");
}

TEST_F(GradEditorTest, DeletingTheMiddleTheLastAndTheOnlyRecord) {
  write_records<GradRecord>("G1", {{0, 1.0f}, {100, 2.0f}, {200, 3.0f}});
  keys("N" "D");  // the middle: its successor is current
  keys("S");
  line("A");
  keys("D");  // the last: its predecessor, the head, is current
  keys("S");
  line("B");
  keys("D");  // the only record: the list is empty
  keys("S");  // nothing to save in an empty list
  keys("Q");
  run(gradEditor, "G1");
  EXPECT_EQ(pairs(gradients_in("A.gra")), (Pairs{{0, 1.0f}, {200, 3.0f}}));
  EXPECT_EQ(pairs(gradients_in("B.gra")), (Pairs{{0, 1.0f}}));
  EXPECT_EQ(screen.bells(), 0);
  EXPECT_EQ(screen.row_text(2), " S - Save list") << "an empty list shows only the menu";
}

TEST_F(GradEditorTest, GotoMovesToTheNthRecordAndRefusesTheRest) {
  write_records<GradRecord>("G1", {{100, 1.0f}, {200, 2.0f}, {300, 3.0f}, {400, 4.0f}, {500, 5.0f}});
  keys("G");
  line("3");
  for (const char* refused : {"9", "0", "-1", "4294967299", "x"}) {
    keys("G");
    line(refused);
  }
  keys("QY");
  run(gradEditor, "G1");
  EXPECT_TRUE(history.ever_showed(" Which node (start = 1) in the list? "));
  EXPECT_EQ(screen.bells(), 5) << "a number that would wrap to 3 is refused too";
  EXPECT_EQ(screen.row_text(2), " Gradient:   300, Until: 3.0000");
}

TEST_F(GradEditorTest, OffsetOnTheThirdOfFiveMovesTheLastThree) {
  write_records<GradRecord>("G1", {{100, 1.0f}, {200, 2.0f}, {300, 3.0f}, {400, 4.0f}, {500, 5.0f}});
  keys("G");
  line("3");
  keys("O");
  line("400.5");  // out of range: asked again
  line("0.5");
  keys("S");
  line("");
  keys("Q");
  run(gradEditor, "G1");
  EXPECT_EQ(pairs(gradients_in("G1.gra")),
            (Pairs{{100, 1.0f}, {200, 2.0f}, {300, 3.5f}, {400, 4.5f}, {500, 5.5f}}));
}

TEST_F(GradEditorTest, ReversingTurnsTheListAboutThePivot) {
  write_records<GradRecord>("G1", {{0, 1.0f}, {100, 3.0f}, {-200, 5.0f}});
  keys("R");
  line("");  // no answer: asked again
  line("5.0");
  keys("S");
  line("");
  keys("Q");
  run(gradEditor, "G1");
  EXPECT_EQ(pairs(gradients_in("G1.gra")), (Pairs{{200, 2.0f}, {-100, 4.0f}, {0, 400.0f}}));
  EXPECT_EQ(screen.row_text(2), " Gradient:     0, Until: 400.0000") << "the same record stays current";
  EXPECT_EQ(screen.row_text(3), " END OF LIST");
}

TEST_F(GradEditorTest, EntryStartsAgainAfterABadAnswer) {
  keys("A");
  line("5");           // a gradient of 1 in 5: too steep
  line("4294967296");  // too large for the field, not 0
  line("-200");
  line("2.5");
  keys("A");
  line("100");
  line("500");  // beyond 400 miles
  line("100");
  line("3.0");
  keys("S");
  line("NEW");
  keys("Q");
  run(gradEditor, nullptr);
  EXPECT_EQ(screen.bells(), 3);
  EXPECT_EQ(pairs(gradients_in("NEW.gra")), (Pairs{{-200, 2.5f}, {100, 3.0f}}));
  EXPECT_TRUE(history.ever_showed(" Input the gradient: "));
  EXPECT_TRUE(history.ever_showed(" Input the until distance: "));
}

TEST_F(GradEditorTest, EditingKeepsOldValuesForEmptyOrBadAnswers) {
  write_records<GradRecord>("G1", {{100, 1.0f}});
  keys("E");
  line("");
  line("500");
  keys("E");
  line("-300");
  line("");
  keys("S");
  line("");
  keys("Q");
  run(gradEditor, "G1");
  EXPECT_EQ(screen.bells(), 0);
  EXPECT_EQ(pairs(gradients_in("G1.gra")), (Pairs{{-300, 1.0f}}));
  EXPECT_TRUE(history.ever_showed(" Current values for this gradient are as follows;"));
  EXPECT_TRUE(history.ever_showed("          Gradient:   100, Until: 1.0000"));
  EXPECT_TRUE(history.ever_showed(" Now input the new values.."));
  EXPECT_TRUE(history.ever_showed("     Input the until distance: "));
}

TEST_F(GradEditorTest, SavingTwiceUnderOneNameKeepsTheFirstSaveAsBackup) {
  write_records<GradRecord>("G1", {{0, 9.0f}});
  keys("E");
  line("100");
  line("");
  keys("S");
  line("G1");
  keys("E");
  line("200");
  line("");
  keys("S");
  line("G1");
  keys("Q");
  run(gradEditor, "G1");
  EXPECT_EQ(pairs(gradients_in("G1.gra")), (Pairs{{200, 9.0f}}));
  EXPECT_EQ(pairs(gradients_in("G1.GBK")), (Pairs{{100, 9.0f}})) << "the contents before the first save are gone";
}

TEST_F(GradEditorTest, NamesOutsideTheWorkingFolderAndEmptyNamesSaveNothing) {
  keys("A");
  line("100");
  line("1.0");
  for (const char* name : {"", "../G", "a/b", ".."}) {
    keys("S");
    line(name);
  }
  keys("QN");  // nothing was saved: the question is asked, N goes back
  keys("QY");
  run(gradEditor, nullptr);
  EXPECT_EQ(screen.bells(), 3) << "an empty name without an entry name saves nothing, silently";
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "G.gra"));
  EXPECT_TRUE(history.ever_showed(" You have not saved anything yet."));
}

TEST_F(GradEditorTest, LoadAppendsOnlyAtTheEndOfTheList) {
  write_records<GradRecord>("G1", {{0, 1.0f}, {100, 2.0f}});
  write_records<GradRecord>("G2", {{-100, 3.0f}});
  keys("L");  // the current record is not the last: refused
  keys("N" "L");
  line("..");  // refused, asked again
  line("G2");
  keys("S");
  line("");
  keys("Q");
  run(gradEditor, "G1");
  EXPECT_EQ(screen.bells(), 2);
  EXPECT_EQ(pairs(gradients_in("G1.gra")), (Pairs{{0, 1.0f}, {100, 2.0f}, {-100, 3.0f}}));
}

TEST_F(GradEditorTest, ZapAsksFirst) {
  write_records<GradRecord>("G1", {{0, 1.0f}});
  keys("ZN");
  keys("S");
  line("KEPT");
  keys("ZY");
  keys("Q");
  run(gradEditor, "G1");
  EXPECT_TRUE(history.ever_showed(" Are you sure? (Y/N)"));
  EXPECT_EQ(pairs(gradients_in("KEPT.gra")), (Pairs{{0, 1.0f}}));
  EXPECT_EQ(screen.row_text(2), " S - Save list") << "the list is empty";
}

TEST_F(GradEditorTest, MissingFileShowsTheErrorScreenAndStartsEmpty) {
  keys("x");  // the error screen's key
  keys("QY");
  run(gradEditor, "NONE");
  EXPECT_TRUE(history.ever_showed("  ** ERROR: FILE NOT IN DATABASE - Press a Key **"));
  EXPECT_TRUE(history.ever_showed("  ** Filename is NONE.gra **"));
  EXPECT_EQ(screen.row_text(2), " S - Save list");
}

TEST_F(GradEditorTest, ValidationReportsEachBrokenRule) {
  write_records<GradRecord>("G1", {{100, 2.0f}, {100, 1.0f}});
  keys("V" "x");
  keys("QY");
  run(gradEditor, "G1");
  EXPECT_TRUE(history.ever_showed(" Validating gradient list..."));
  EXPECT_TRUE(history.ever_showed(" WARNING: Node 1 - Distance greater than/equal to next node"));
  EXPECT_TRUE(history.ever_showed(" WARNING: Node 1 - Gradient same as the next node"));
  EXPECT_TRUE(history.ever_showed(" Completed validation of 2 nodes - Press a key"));
}

}  // namespace
}  // namespace kx
