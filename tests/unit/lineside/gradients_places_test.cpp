/*
 * Tests two walkers over linked lists of track sections. updateGrad and updatePlace keep the
 * current node while the mileage is at or below its until. Once the mileage is past it, they step
 * one node per call and draw the new node: the gradient at row 9, column 16, or the place name
 * across row 12. The head node only marks the start and is never drawn, and a last node with no
 * successor stays current without redrawing. NodeChain builds the lists.
 */
#include <string>

#include "lineside/gradients.h"
#include "lineside/places.h"
#include "support/lineside_lists.h"
#include "support/virtual_platform.h"

namespace kx {
namespace {

using testing::blanks;
using testing::drawn;
using testing::NodeChain;
using testing::set_text;
using testing::WithVirtualPlatform;

// add appends a section and field reads the 18 characters of the gradient display.
class GradientTest : public WithVirtualPlatform {
 protected:
  void add(int gradient, float until) {
    GradNode& node = list.add();
    node.gradient = gradient;
    node.until = until;
  }
  std::string field() { return drawn(screen, 9, 16, 18); }
  NodeChain<GradNode> list;
};

// A mileage equal to until keeps the head. Just past it the walker moves to the -150 section,
// which is drawn as falling and padded to 18 characters.
TEST_F(GradientTest, HeadIsNeverShownAndEqualityWithUntilChangesNothing) {
  add(200, 1.0f);
  add(-150, 2.0f);
  GradNode* current = list.head();
  float mileage = 0.15f;
  EXPECT_EQ(updateGrad(mileage, current), current);
  mileage = 1.0f;
  EXPECT_EQ(updateGrad(mileage, current), current) << "at until the section still applies";
  EXPECT_EQ(field(), blanks(18)) << "the head's gradient is never printed";
  mileage = 1.0001f;
  current = updateGrad(mileage, current);
  EXPECT_EQ(current, &list[1]);
  EXPECT_EQ(field(), "1 IN 150 FALLING  ");
}

// A mileage of 5 is past three untils, yet each call steps one node. 100 is drawn as rising, 0 as
// level and -100 as falling, and the fourth call stays because 5 is short of 9.0.
TEST_F(GradientTest, OneSectionPerFrameWhenSeveralArePassed) {
  add(0, 0.1f);
  add(100, 0.2f);
  add(0, 0.3f);
  add(-100, 9.0f);
  GradNode* current = list.head();
  const float mileage = 5.0f;
  current = updateGrad(mileage, current);
  EXPECT_EQ(current, &list[1]);
  EXPECT_EQ(field(), "1 IN 100 RISING   ");
  current = updateGrad(mileage, current);
  EXPECT_EQ(current, &list[2]);
  EXPECT_EQ(field(), "LEVEL             ") << "the trailing blanks wipe the longer text";
  current = updateGrad(mileage, current);
  EXPECT_EQ(current, &list[3]);
  EXPECT_EQ(field(), "1 IN 100 FALLING  ");
  EXPECT_EQ(updateGrad(mileage, current), current);
}

// The marker survives, showing that passing the last until does not redraw the section.
TEST_F(GradientTest, TheLastSectionStaysCurrentAndNothingIsRedrawn) {
  add(0, 0.1f);
  add(300, 0.5f);
  GradNode* current = updateGrad(1.0f, list.head());
  screen.print_at(9, 16, "%s", "marker");
  EXPECT_EQ(updateGrad(1.0f, current), &list[1]);
  EXPECT_EQ(drawn(screen, 9, 16, 6), "marker");
}

// 2000 has one more digit, so the text takes 19 characters. It is drawn in the attribute set
// beforehand.
TEST_F(GradientTest, WritesInTheColourInForce) {
  add(0, 0.1f);
  add(-2000, 1.0f);
  screen.set_attr(0x13);
  updateGrad(0.2f, list.head());
  EXPECT_EQ(testing::drawn_attr(screen, 9, 16), 0x13);
  EXPECT_EQ(drawn(screen, 9, 16, 19), "1 IN 2000 FALLING  ");
}

// add stores a name through set_text and the section end.
class PlaceTest : public WithVirtualPlatform {
 protected:
  void add(const std::string& name, float until) {
    PlaceNode& node = list.add();
    set_text(node.name, name);
    node.until = until;
  }
  NodeChain<PlaceNode> list;
};

// Each name drawn fills all 80 columns: 79 X's plus one blank, short names padded with blanks, and
// an empty name as a blank row. Row 13 stays blank, so no name runs onto the next row.
TEST_F(PlaceTest, EachNameReplacesTheWholeRow) {
  add("                              Never shown", 0.1f);
  add(std::string(79, 'X'), 0.5f);
  add("          Short", 1.0f);
  add("", 2.0f);
  PlaceNode* current = list.head();
  EXPECT_EQ(updatePlace(0.1f, current), current);
  EXPECT_EQ(screen.drawn_text(12, 0, 80), blanks(80));
  current = updatePlace(0.15f, current);
  EXPECT_EQ(current, &list[1]);
  EXPECT_EQ(screen.drawn_text(12, 0, 80), std::string(79, 'X') + " ");
  current = updatePlace(0.6f, current);
  EXPECT_EQ(screen.drawn_text(12, 0, 80), "          Short" + blanks(65));
  current = updatePlace(1.5f, current);
  EXPECT_EQ(current, &list[3]);
  EXPECT_EQ(screen.drawn_text(12, 0, 80), blanks(80)) << "an empty name blanks the row";
  EXPECT_EQ(screen.drawn_text(13, 0, 80), blanks(80)) << "nothing spills onto the next row";
}

}  // namespace
}  // namespace kx
