/*
 * Tests the AWS rules of the lineside code. aws_caution maps a signal type, a count and a flag to
 * whether the magnet sounds the caution horn, and the table below checks sample rows of types 0 to
 * 13. getAWS updates a status integer in place. On the cases shown, a clear magnet gives 1 from 0
 * and 0 from 1, 2 or 3, restrictive types set kAwsCaution, type 10 gives kAwsClear, and type 14
 * gives kAwsClear plus a message printed at the cursor. WithVirtualPlatform supplies the screen
 * that these checks read.
 */
#include "lineside/aws.h"
#include "support/virtual_platform.h"

namespace kx {
namespace {

using testing::WithVirtualPlatform;

// Whether the magnet of each signal type sounds the horn, by count and flag.
struct CautionCase {
  int type;
  int count;
  int flag;
  bool caution;
};

// The streamed text names the failing row, because every row runs in the same test.
TEST(AwsCautionTest, TheCautionRuleOfEverySignalType) {
  const CautionCase cases[] = {
      {0, 0, 1, true},   {0, 1, 1, true},   {0, 2, 0, true},   {0, 3, 0, false},  {0, 4, 0, false},
      {1, 0, 1, true},   {1, 2, 0, true},   {1, 3, 0, false},  {2, 0, 1, true},   {2, 1, 1, true},
      {2, 2, 0, false},  {3, 0, 1, true},   {3, 3, 1, true},   {3, 1, 0, false},  {5, 1, 1, true},
      {5, 2, 0, false},  {7, 1, 1, true},   {7, 1, 0, false},  {4, 0, 1, true},   {4, 1, 1, false},
      {6, 0, 1, true},   {6, 1, 1, false},  {8, 0, 1, true},   {8, 2, 0, false},  {9, 1, 1, true},
      {9, 3, 0, true},   {11, 2, 0, true},  {11, 5, 0, true},  {10, 0, 1, false}, {10, 1, 0, false},
      {12, 0, 0, true},  {12, 1, 1, true},  {12, 2, 0, false}, {13, 0, 0, true},  {13, 3, 1, true},
      {13, 3, 0, false},
  };
  for (const CautionCase& c : cases) {
    EXPECT_EQ(aws_caution(c.type, c.count, c.flag), c.caution)
        << "type " << c.type << " count " << c.count << " flag " << c.flag;
  }
}

class GetAwsTest : public WithVirtualPlatform {};

// Type 1 with count 3 and flag 0 is a non-caution row of the table. From 0 the status becomes 1
// and from any other tried value it becomes 0, so two clear magnets in a row never leave the same
// value.
TEST_F(GetAwsTest, AClearMagnetAlwaysChangesTheValueSoTheBellRingsAgain) {
  const int before[] = {0, 1, 2, 3};
  const int after[] = {1, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    int status = before[i];
    getAWS(status, 1, 3, 0);
    EXPECT_EQ(status, after[i]) << "from " << before[i];
  }
}

// Type 4 with count 0 and flag 1 is a caution row of the table, and the previous status makes no
// difference.
TEST_F(GetAwsTest, ARestrictiveSignalGivesTheHornWhateverCameBefore) {
  for (int status_before : {0, 1, 2, 3}) {
    int status = status_before;
    getAWS(status, 4, 0, 1);
    EXPECT_EQ(status, kAwsCaution) << "from " << status_before;
  }
}

// Type 10 with flag 1 is a non-caution row, and it gives kAwsClear.
TEST_F(GetAwsTest, BufferStopsRingTheBell) {
  int status = kAwsNone;
  getAWS(status, 10, 0, 1);
  EXPECT_EQ(status, kAwsClear);
}

// The cursor is placed first because the message is printed where the cursor stands. The rise in
// the refresh count shows the message is flushed at once.
TEST_F(GetAwsTest, AnUnknownTypeIsReportedAfterTheClearIndication) {
  int status = kAwsNone;
  screen.move_to(4, 0);
  int refreshes = screen.refreshes();
  getAWS(status, 14, 0, 1);
  EXPECT_EQ(status, kAwsClear);
  EXPECT_EQ(screen.drawn_text(4, 0, 30), "sigs: Got Invliad signal type ");
  EXPECT_GT(screen.refreshes(), refreshes);
}

}  // namespace
}  // namespace kx
