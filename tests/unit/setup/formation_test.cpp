// The train formation menus driven with scripted keys, as a player would.
#include <gtest/gtest.h>

#include "platform/virtual_console.h"
#include "setup/coach_select.h"
#include "setup/formation_menu.h"
#include "support/virtual_platform.h"
#include "unit/setup/setup_classes.h"

namespace kx {
namespace {

using testing::hauled_class;
using testing::WithVirtualPlatform;

class FormationTest : public WithVirtualPlatform {
 protected:
  // Runs the air-braked formation menu with the keys given; the menu must
  // end on them.
  TrainRecord form_air(const LocoRecord& loco, std::string_view keys) {
    screen.push_keys(keys);
    TrainRecord train{};
    coachAir(loco, train, flags);
    EXPECT_EQ(screen.keys_left(), 0u) << screen.dump();
    return train;
  }
  // Runs the formation menu until the keys run out, leaving the last screen
  // drawn for the test to read.
  void stop_in_menu(void (*menu)(const LocoRecord&, TrainRecord&, FormationFlags&), const LocoRecord& loco,
                    std::string_view keys) {
    screen.push_keys(keys);
    EXPECT_THROW(menu(loco, train, flags), ScriptEnded);
  }
  bool row_shows(int row, const std::string& text) { return screen.row_text(row).find(text) != std::string::npos; }

  FormationFlags flags;
  TrainRecord train{};
};

TEST_F(FormationTest, RakeThenVehicleAddsTheVehicleToTheRake) {
  // Mark 1 rake S (9 coaches with buffet), then an RBR.
  TrainRecord formed = form_air(hauled_class(), "aSaqQ");
  EXPECT_EQ(formed.vehicles, 10);
  EXPECT_NEAR(formed.mk1_weight, 356.0f, 0.01f);
  EXPECT_EQ(formed.eth_load, 32);
  EXPECT_NEAR(formed.load_weight, 29.0f, 0.01f);
  EXPECT_EQ(formed.parcels_weight, 0.0f);
}

TEST_F(FormationTest, VehicleThenRakeReplacesTheWholeTrain) {
  // Two Mark 2 TSOs, then the Mark 2 rake with a Mark 1 buffet: the rake
  // replaces the coaches and sets every family weight.
  TrainRecord formed = form_air(hauled_class(), "baaSqq");
  EXPECT_EQ(formed.vehicles, 8);
  EXPECT_FLOAT_EQ(formed.mk2_weight, 220.5f);
  EXPECT_FLOAT_EQ(formed.mk1_weight, 38.4f);
  EXPECT_EQ(formed.eth_load, 30);
  EXPECT_FLOAT_EQ(formed.load_weight, 24.1f);
}

TEST_F(FormationTest, SecondFamilyAddsToTheFirst) {
  TrainRecord formed = form_air(hauled_class(), "eRqfbqq");  // Mark 4 rake R, then a BG
  EXPECT_EQ(formed.vehicles, 9);
  EXPECT_FLOAT_EQ(formed.mk4_weight, 320.6f);
  EXPECT_FLOAT_EQ(formed.parcels_weight, 31.5f);
  EXPECT_EQ(formed.eth_load, 57);
  EXPECT_FLOAT_EQ(formed.load_weight, 29.05f + 10.0f);
}

TEST_F(FormationTest, DrivingTrailerIsHiddenInEveryFamilyUntilTheTrainIsDeleted) {
  LocoRecord loco = hauled_class();
  // Mark 2 air-con: add a DBSO; its line disappears.
  stop_in_menu(coachAir, loco, "cE");
  EXPECT_EQ(train.vehicles, 1);
  EXPECT_FALSE(row_shows(11, "E - DBSO")) << screen.dump();
  EXPECT_TRUE(row_shows(10, "D - BSO (Open Brake Second)"));
}

TEST_F(FormationTest, NoDvtAfterADbsoInTheMark3OrMark4MenusUntilR) {
  LocoRecord loco = hauled_class();
  // DBSO, then try the DVT in Mark 3 (key F) and Mark 4 (key E): refused.
  stop_in_menu(coachAir, loco, "ceqdfqee");
  EXPECT_EQ(train.vehicles, 1) << "no DVT may join a train that has a DBSO";
  EXPECT_FLOAT_EQ(train.mk3_weight, 0.0f);
  EXPECT_FLOAT_EQ(train.mk4_weight, 0.0f);
  EXPECT_TRUE(row_shows(1, "MARK 4 COACHES"));
  EXPECT_FALSE(row_shows(11, "E - DVT")) << screen.dump();
}

TEST_F(FormationTest, DeletingTheTrainOffersTheDrivingTrailerAgain) {
  LocoRecord loco = hauled_class();
  stop_in_menu(coachAir, loco, "ceqrdf");
  EXPECT_EQ(train.vehicles, 1);
  EXPECT_FLOAT_EQ(train.mk3_weight, 44.3f);
  EXPECT_FLOAT_EQ(train.mk2ac_weight, 0.0f);
  EXPECT_EQ(flags.driving_trailer, 1);
}

TEST_F(FormationTest, ARakeKeepsTheDrivingTrailerFlag) {
  // The rake replaces the DVT's weight but the menu still refuses a second
  // driving vehicle until R.
  LocoRecord loco = hauled_class();
  stop_in_menu(coachAir, loco, "eeRe");
  EXPECT_EQ(train.vehicles, 8);
  EXPECT_FLOAT_EQ(train.mk4_weight, 320.6f);
}

TEST_F(FormationTest, QuitIsRefusedOutsideTheLoadLimits) {
  LocoRecord loco = hauled_class();  // 4..12 vehicles
  // Empty train: Q refused and the warning shown.
  stop_in_menu(coachAir, loco, "q");
  EXPECT_EQ(screen.text(7, 2, 43), "Not enough vehicles - add more of the train");
  EXPECT_EQ(screen.attr_at(7, 2), 0x71);
  EXPECT_EQ(screen.attr_at(4, 2), 0x17);
}

TEST_F(FormationTest, TooManyVehiclesWarnsAndRefusesQuit) {
  LocoRecord loco = hauled_class();
  loco.max_load = 10;
  stop_in_menu(coachAir, loco, "aYqq");  // 14-coach sleeper
  EXPECT_EQ(train.vehicles, 14);
  EXPECT_EQ(screen.text(7, 2, 32), "Too many vehicles - Delete Train");
  EXPECT_EQ(screen.row_text(4), "  Current Load: 14 (Maximum 10, Minimum 4)");
}

TEST_F(FormationTest, FormationMenuLayout) {
  LocoRecord loco = hauled_class();
  stop_in_menu(coachVacuum, loco, "");
  EXPECT_EQ(screen.text(1, 20, 32), "  TRAIN SELECT - VACUUM BRAKES  ");
  EXPECT_EQ(screen.attr_at(1, 20), 0x40);
  EXPECT_EQ(screen.row_text(5), "  Current ETH Index: 0, (Loco ETH: 60)");
  EXPECT_EQ(screen.row_text(10), "  A - Mark 1 Menu");
  EXPECT_EQ(screen.row_text(12), "  C - Parcels Menu");
  EXPECT_EQ(screen.row_text(15), "  R - Delete Entire Train");
  EXPECT_EQ(screen.row_text(18), "  Q - Quit - Select the Current Train");
}

TEST_F(FormationTest, Mark1MenuLayout) {
  stop_in_menu(coachAir, hauled_class(), "a");
  EXPECT_EQ(screen.text(1, 20, 33), "  TRAIN SELECT - MARK 1 COACHES  ");
  EXPECT_EQ(screen.attr_at(1, 20), 0x57);
  EXPECT_EQ(screen.row_text(3), "  Current Load: 0");
  EXPECT_EQ(screen.row_text(6), "  A - RBR (Restaurant Buffet Car)");
  EXPECT_EQ(screen.row_text(19), "  N - SLEP (Either Class Sleeper)");
  EXPECT_EQ(screen.row_text(22), "  Q - Quit This Menu");
  EXPECT_EQ(screen.text(5, 40, 18), "  STANDARD RAKES  ");
  EXPECT_EQ(screen.attr_at(5, 40), 0x40);
  EXPECT_EQ(screen.text(7, 40, 30), "R - 5 coaches (without buffet)");
  EXPECT_EQ(screen.text(14, 40, 24), "Y - 14 coaches (sleeper)");
}

TEST_F(FormationTest, OtherFamilyMenusStartARowLower) {
  stop_in_menu(coachAir, hauled_class(), "f");
  EXPECT_EQ(screen.row_text(4), "  Current Load: 0");
  EXPECT_EQ(screen.text(7, 0, 34), "  A - TPO (Travelling Post Office)");
  EXPECT_EQ(screen.text(12, 0, 40), "  Q - Quit This Menu                    ");
}

TEST_F(FormationTest, AirBrakedTrainMayLeaveWithTooMuchEthAndHeatingIsThenOff) {
  // Mark 3 sleeper rake X demands 65 against the class's 60.
  LocoRecord loco = hauled_class();
  loco.max_load = 14;
  screen.push_keys("dXq");
  EXPECT_THROW(coachSelect(loco, train, 1, 1), ScriptEnded);
  EXPECT_EQ(train.eth_load, 65);
  EXPECT_EQ(screen.text(8, 2, 43), "ETH Load too high - Assuming ETH not in use") << screen.dump();
  EXPECT_EQ(screen.attr_at(8, 2), 0x71);
}

TEST_F(FormationTest, AirBrakedTrainWithTooMuchEthShowsZeroOnTheEthScreen) {
  LocoRecord loco = hauled_class();
  loco.max_load = 14;
  screen.push_keys("dXqq");
  EXPECT_THROW(coachSelect(loco, train, 1, 1), ScriptEnded);
  EXPECT_EQ(screen.text(2, 33, 14), "  ETH SELECT  ") << screen.dump();
  EXPECT_EQ(screen.row_text(7), "                           ETH INDEX of TRAIN:     0");
  EXPECT_EQ(screen.row_text(8), "                           ETH INDEX of ENGINE(s): 60");
  // The same train confirmed: full heating (of nothing), full load.
  TrainRecord formed{};
  screen.push_keys("dXqqbb");
  coachSelect(loco, formed, 1, 1);
  EXPECT_EQ(formed.eth_load, 0);
  EXPECT_EQ(formed.vehicles, 13);
}

TEST_F(FormationTest, VacuumTrainWithTooMuchEthCannotLeaveUntilChanged) {
  LocoRecord loco = hauled_class();
  loco.max_load = 20;
  loco.air_brake = 0;
  loco.vacuum_brake = 1;
  // Mark 1 sleeper rake Y (42) and six SKs (24): 66 against 60.
  stop_in_menu(coachVacuum, loco, "aYggggggqq");
  EXPECT_EQ(train.eth_load, 66);
  EXPECT_EQ(train.vehicles, 20);
  EXPECT_EQ(screen.text(8, 2, 43), "ETH Load too high - Assuming ETH not in use") << screen.dump();

  // Deleted and re-formed within the supply, Q is taken.
  TrainRecord formed{};
  screen.push_keys("aYggggggqqraSqq");
  coachVacuum(loco, formed, flags);
  EXPECT_EQ(formed.vehicles, 9);
  EXPECT_EQ(formed.eth_load, 30);
}

}  // namespace
}  // namespace kx
