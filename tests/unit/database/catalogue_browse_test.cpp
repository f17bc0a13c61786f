// Stepping through a catalogue, searching it, and its browse screen.
#include <gtest/gtest.h>

#include "database/catalogue.h"
#include "database/catalogue_browse.h"
#include "support/temp_folder.h"
#include "support/virtual_platform.h"
#include "unit/database/catalogue_fixture.h"

namespace kx {
namespace {

using testing::linked_catalogue;
using testing::WithVirtualPlatform;

TEST(CatalogueStepTest, NextAndPrevAtTheEnds) {
  auto routes = linked_catalogue<RouteNode>({"A", "B", "C"});
  RouteNode* head = &routes[0];
  EXPECT_EQ(nextRoute(&routes[1]), &routes[2]);
  EXPECT_EQ(nextRoute(&routes[2]), nullptr);
  EXPECT_EQ(nextRoute(nullptr), nullptr);
  EXPECT_EQ(prevRoute(&routes[2], head), &routes[1]);
  EXPECT_EQ(prevRoute(head, head), head) << "stepping back from the head gives the head";
  EXPECT_EQ(prevRoute(nullptr, head), nullptr);
  EXPECT_EQ(prevRoute(&routes[1], nullptr), nullptr);
  RouteNode stranger{};
  EXPECT_EQ(prevRoute(&stranger, head), &routes[2]) << "a node not in the list gives the last node";
}

TEST(CatalogueStepTest, StepBackGivesUpOnAnOverlongList) {
  std::vector<std::string> names(5003, "x");
  auto classes = linked_catalogue<ClassNode>(names);
  EXPECT_EQ(prevClass(&classes[5001], &classes[0]), &classes[5000]) << "5000 steps are still walked";
  EXPECT_EQ(prevClass(&classes[5002], &classes[0]), nullptr);
}

class CatalogueSearchTest : public WithVirtualPlatform {
 protected:
  std::vector<SchedNode> scheds = linked_catalogue<SchedNode>(
      {"0700 Kings Cross - York", "0800 York - Newcastle", "0900 Kings Cross - Leeds", "1000 Leeds - York"});
  SchedNode* search_from(int index, std::string_view pattern) {
    screen.push_line(pattern);
    return searchSched(&scheds[static_cast<std::size_t>(index)]);
  }
};

TEST_F(CatalogueSearchTest, FindsTheFirstMatchFromTheCurrentEntryOn) {
  EXPECT_EQ(search_from(0, "Leeds"), &scheds[2]);
  EXPECT_EQ(search_from(0, "York"), &scheds[0]) << "the current entry itself counts";
  EXPECT_EQ(search_from(1, "Kings"), &scheds[2]);
  EXPECT_EQ(screen.bells(), 0);
  EXPECT_EQ(screen.text(1, 0, 26), " Input the match pattern: ");
}

TEST_F(CatalogueSearchTest, NoMatchOnwardBeepsAndStays) {
  EXPECT_EQ(search_from(3, "Kings"), &scheds[3]) << "entries before the current one are not searched";
  EXPECT_EQ(screen.bells(), 1);
  EXPECT_EQ(search_from(0, "york"), &scheds[0]) << "case matters";
  EXPECT_EQ(screen.bells(), 2);
}

TEST_F(CatalogueSearchTest, EmptyLineLeavesTheSelectionWithoutABeep) {
  EXPECT_EQ(search_from(2, ""), &scheds[2]);
  EXPECT_EQ(screen.bells(), 0);
}

// The class screen over a folder where class "Class 47" has both its files
// and "Class 86" lacks its effort table.
class CatalogueBrowseTest : public WithVirtualPlatform {
 protected:
  CatalogueBrowseTest() {
    folder.write("C47.lmd", std::vector<unsigned char>(96, 0));
    folder.write("C47.tef", std::vector<unsigned char>(800, 0));
    folder.write("C86.lmd", std::vector<unsigned char>(96, 0));
  }
  static bool files_present(const ClassNode& node) {
    return file_exists(node.data_file, ".lmd") == 1 && file_exists(node.effort_file, ".tef") == 1;
  }
  std::vector<ClassNode> classes_named(const std::vector<std::string>& names) {
    auto nodes = linked_catalogue<ClassNode>(names);
    for (auto& node : nodes) {
      const bool is_86 = std::string(node.description).find("86") != std::string::npos;
      testing::set_text(node.data_file, is_86 ? "C86" : "C47");
      testing::set_text(node.effort_file, is_86 ? "C86" : "C47");
    }
    return nodes;
  }
  ClassNode* browse(std::vector<ClassNode>& nodes, std::string_view keys) {
    screen.push_keys(keys);
    ClassNode* chosen = browse_catalogue(kScreen, &nodes[0]);
    EXPECT_EQ(screen.keys_left(), 0u);
    return chosen;
  }
  void expect_lines(const std::vector<std::string>& rows_4_to_13) {
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(screen.row_text(4 + i), rows_4_to_13[static_cast<std::size_t>(i)]) << "row " << 4 + i << "\n"
                                                                                 << screen.dump();
    }
  }

  testing::TempFolder folder;
  const CatalogueScreen<ClassNode> kScreen{"  **  SELECT A CLASS  **  ", 0x47, "Class", files_present, searchClass};
};

TEST_F(CatalogueBrowseTest, OneEntryCatalogueStaysSelected) {
  auto classes = classes_named({"Class 47 Brush Type 4"});
  EXPECT_EQ(browse(classes, "nNpPfFq"), &classes[0]);
  expect_lines({"", "", "", "", "", "Class 47 Brush Type 4", "", "", "", ""});
  EXPECT_EQ(screen.attr_at(9, 0), kFilesPresentColour);
  EXPECT_EQ(screen.attr_at(8, 0), 0x07);
  EXPECT_EQ(screen.attr_at(10, 0), 0x07);
}

TEST_F(CatalogueBrowseTest, ScreenLayout) {
  auto classes = classes_named({"Class 47"});
  browse(classes, "q");
  EXPECT_EQ(screen.text(2, 10, 26), "  **  SELECT A CLASS  **  ");
  EXPECT_EQ(screen.attr_at(2, 10), 0x47);
  EXPECT_EQ(screen.row_text(16), " N - Next Class");
  EXPECT_EQ(screen.row_text(17), " P - Previous Class");
  EXPECT_EQ(screen.row_text(18), " F - First Class (Top of List)");
  EXPECT_EQ(screen.row_text(19), " M - Match a Pattern (Search the List)");
  EXPECT_EQ(screen.row_text(21), " Q - Quit (Selecting the Current Class)");
}

TEST_F(CatalogueBrowseTest, PAtTheHeadAndNAtTheEndKeepTheSelection) {
  auto classes = classes_named({"A 47", "B 47", "C 47"});
  EXPECT_EQ(browse(classes, "Pq"), &classes[0]);
  EXPECT_EQ(browse(classes, "nnnnq"), &classes[2]);
  EXPECT_EQ(browse(classes, "nnpq"), &classes[1]);
  EXPECT_EQ(browse(classes, "nnFq"), &classes[0]);
}

TEST_F(CatalogueBrowseTest, TenLinesAroundTheCurrentEntry) {
  std::vector<std::string> names;
  for (char c = 'A'; c <= 'L'; ++c) names.push_back(std::string("47 ") + c);
  auto classes = classes_named(names);
  browse(classes, "nnnnnnnq");  // H selected
  expect_lines({"47 C", "47 D", "47 E", "47 F", "47 G", "47 H", "47 I", "47 J", "47 K", "47 L"});
  browse(classes, "nnq");  // C selected: only A and B above it
  expect_lines({"", "", "", "47 A", "47 B", "47 C", "47 D", "47 E", "47 F", "47 G"});
  browse(classes, "nnnnnnnnnnnq");  // L, the last
  expect_lines({"47 G", "47 H", "47 I", "47 J", "47 K", "47 L", "", "", "", ""});
}

TEST_F(CatalogueBrowseTest, MissingMemberFileShowsTheCurrentLineInRed) {
  auto classes = classes_named({"Class 47", "Class 86"});
  browse(classes, "nq");
  EXPECT_EQ(screen.row_text(9), "Class 86");
  EXPECT_EQ(screen.attr_at(9, 0), kFileMissingColour);
  EXPECT_EQ(screen.attr_at(8, 0), 0x07) << "only the current line is coloured";
  browse(classes, "q");
  EXPECT_EQ(screen.attr_at(9, 0), kFilesPresentColour);
}

TEST_F(CatalogueBrowseTest, SearchMovesOnlyForwardAndInLineMode) {
  auto classes = classes_named({"Class 47/0", "Class 86/2", "Class 47/4"});
  screen.push_keys("m");
  screen.push_line("47");
  screen.push_keys("nm");
  screen.push_line("47");
  screen.push_keys("q");
  EXPECT_EQ(browse_catalogue(kScreen, &classes[0]), &classes[2])
      << "the first search stays on the head, which matches; from 86/2 the next 47 is found";
  EXPECT_EQ(screen.bells(), 0);
  EXPECT_FALSE(screen.in_line_mode());
}

}  // namespace
}  // namespace kx
