/*
 * Follows a mission from its hidden template, through the copy a board shows, to the claimed
 * reward. A mission compares the counter stored under its nameResources key with its target; a
 * successful claim pays, adds to the completed count and moves the chain's stored index, after
 * which the board shows the mission at that index. The counter has to be in prefs before a copy is
 * made, because the copy fills its display as it becomes live.
 */
#include "ProgressionWorld.h"
#include "engine/render/Sprite.h"
#include "progression/MissionBoard.h"
#include "progression/Missions.h"
#include "progression/Modernization.h"

namespace progression_test {
namespace {

class MissionsTest : public ProgressionWorld {
 protected:
  // The members declared below are ready before this body runs, so templates already exists.
  // Hiding it keeps the originals inactive; only copies act.
  MissionsTest() {
    on.name = "on";
    off.name = "off";
    templates.SetActive(false);
  }

  // A mission template, kept under a hidden object as the scene keeps them.
  engine::Object& Template(const std::string& name, const std::string& counter, const std::string& target,
                           bool isString = false, int chain = 1, bool discharge = false) {
    engine::Object& o = Obj(name, &templates);
    auto& mission = o.AddComponent<Missions>();
    mission.nameResources = counter;
    mission.count = target;
    mission.isString = isString;
    mission.place = keys::QuestsCompleted(chain).name;
    mission.discharge = discharge;
    mission.info = &TextOn(o, "Info");
    mission.progress = &ImageOn(o, "Bar");
    mission.button = &ImageOn(o, "Claim");
    mission.buttonOn = &on;
    mission.buttonOf = &off;
    mission.success = &AnimationOn(o, "Refused", {"Check"});
    return o;
  }
  // A shown copy, as the board makes one.
  Missions& Copy(engine::Object& original) {
    // The new parent is shown, so the copy becomes live here without a call to Live.
    return *world.Instantiate(original, Obj("Slot")).GetComponent<Missions>();
  }

  // The board "Missions" with five slots and the modernization panel.
  MissionBoard& Board() {
    engine::Object& o = Obj("Missions");
    auto& board = o.AddComponent<MissionBoard>();
    for (int k = 1; k <= 5; ++k) board.wrap.push_back(&o.AddChild("Slot" + std::to_string(k)));
    engine::Object& panel = o.AddChild("Modernization");
    modernization = &panel.AddComponent<Modernization>();
    modernization->info = &TextOn(panel, "Info");
    board.missions = &panel;
    Live();
    return board;
  }
  // Chains count from 1, wrap from 0. Null means the chain shows no mission. A claim replaces the
  // copy, so ask again after GetReward instead of keeping the pointer.
  Missions* InSlot(const MissionBoard& board, int chain) const {
    const auto& children = board.wrap[chain - 1]->children();
    return children.empty() ? nullptr : children.back()->GetComponent<Missions>();
  }

  engine::Object& templates = Obj("Templates");
  engine::Sprite on, off;
  Modernization* modernization = nullptr;
};

// An absent counter counts as 0, which meets a target of 0 but not of 1. The last two rows compare
// 10^20 with 10^20 - 1: both exceed 64 bits, a double would hold them as equal, and comparing the
// text would order them wrongly.
TEST_F(MissionsTest, CompleteWhenTheCounterReachesTheTarget) {
  struct Case {
    const char* stored;  // under "energy" as text, or under "energyCollectionTimes" as an int
    bool isString;
    const char* target;
    bool complete;
  } cases[] = {
      {"10", false, "10", true},
      {"9", false, "10", false},
      {nullptr, false, "0", true},
      {nullptr, true, "1", false},
      {"100000000000000000000", true, "99999999999999999999", true},
      {"99999999999999999999", true, "100000000000000000000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.stored ? c.stored : "(absent)") << " vs " << c.target);
    ClearStore();
    const std::string key(c.isString ? keys::energy.name : keys::energyCollectionTimes.name);
    if (c.stored && c.isString) prefs.SetString(key, c.stored);
    if (c.stored && !c.isString) prefs.SetInt(key, std::stoi(c.stored));
    Missions& mission = Copy(Template("M", key, c.target, c.isString));
    EXPECT_EQ(mission.Check(), c.complete);
    EXPECT_EQ(mission.button->sprite, c.complete ? &on : &off);
  }
}

TEST_F(MissionsTest, DisplayIsFilledWhenTheCopyBecomesLive) {
  keys::energy.Set(prefs, BigNum(1500));
  Missions& mission = Copy(Template("M", std::string(keys::energy.name), "10000", true));
  EXPECT_EQ(mission.info->text, "1.5K/10K");
  EXPECT_FLOAT_EQ(mission.progress->fillAmount, 0.15f);
  // It does not follow later changes of the counter.
  keys::energy.Set(prefs, BigNum(20000));
  Seconds(2);
  EXPECT_EQ(mission.info->text, "1.5K/10K");
}

// The counter is one short, 4 of 5. Comparing the whole store shows that no pay, experience or
// chain index was written.
TEST_F(MissionsTest, RefusedClaimPlaysCheckAndStoresNothing) {
  keys::pumpingObjectsCount.Set(prefs, 4);
  Missions& mission = Copy(Template("M", std::string(keys::pumpingObjectsCount.name), "5"));
  mission.xp = 30;
  const auto before = prefs.All();
  mission.GetReward();
  EXPECT_TRUE(mission.success->IsPlaying("Check"));
  EXPECT_EQ(prefs.All(), before);
}

// The counter of 7 meets the target of 5 but not of 20. The claim pays 2 rubies (10 to 12) and the
// copy's xp (4 + 30 = 34), and raises the index from 0 to 1, which selects Harvest20.
TEST_F(MissionsTest, ClaimPaysCountsAndMovesTheChainOn) {
  MissionBoard& board = Board();
  board.listN3 = {&Template("Harvest5", std::string(keys::energyCollectionTimes.name), "5", false, 3),
                  &Template("Harvest20", std::string(keys::energyCollectionTimes.name), "20", false, 3)};
  keys::energyCollectionTimes.Set(prefs, 7);
  keys::rubies.Set(prefs, 10);
  keys::exp.Set(prefs, 4);
  board.Run();
  ASSERT_NE(InSlot(board, 3), nullptr);
  EXPECT_EQ(InSlot(board, 3)->count, "5");

  // Set on the shown copy, since that is the one claimed, not its template.
  InSlot(board, 3)->xp = 30;
  InSlot(board, 3)->GetReward();
  EXPECT_EQ(keys::rubies.Get(prefs), 12);
  EXPECT_EQ(keys::exp.Get(prefs), 34);
  EXPECT_EQ(keys::countCompletedQuests.Get(prefs), 1);
  EXPECT_EQ(keys::QuestsCompleted(3).Get(prefs), 1);
  // Without discharge the counter is not spent, so the same 7 counts towards the next target.
  EXPECT_EQ(keys::energyCollectionTimes.Get(prefs), 7);
  // The board was rebuilt: the slot shows the next mission, and the panel the new count.
  ASSERT_EQ(board.wrap[2]->children().size(), 1u);
  EXPECT_EQ(InSlot(board, 3)->count, "20");
  EXPECT_EQ(InSlot(board, 3)->info->text, "7/20");
  EXPECT_EQ(modernization->info->text, "1/3");
  EXPECT_TRUE(board.wrap[0]->children().empty());
}

// Index 2 selects the last of three missions. Its claim would make the index 3, past the end, so 0
// is stored and the first mission returns, already met by the 9 ads.
TEST_F(MissionsTest, ChainStartsOverAfterItsLastMission) {
  MissionBoard& board = Board();
  const std::string ads(keys::viewedAds.name);
  board.listN2 = {&Template("A", ads, "1", false, 2), &Template("B", ads, "2", false, 2),
                  &Template("C", ads, "3", false, 2)};
  keys::viewedAds.Set(prefs, 9);
  keys::QuestsCompleted(2).Set(prefs, 2);
  board.Run();
  EXPECT_EQ(InSlot(board, 2)->count, "3");
  InSlot(board, 2)->GetReward();
  EXPECT_EQ(keys::QuestsCompleted(2).Get(prefs), 0);
  EXPECT_EQ(InSlot(board, 2)->count, "1");
  EXPECT_EQ(InSlot(board, 2)->button->sprite, &on);
}

// Only the target is taken off, not the whole counter: 7 - 5 leaves 2.
TEST_F(MissionsTest, DischargeConsumesTheTargetFromTheWatchedAds) {
  keys::viewedAds.Set(prefs, 7);
  Missions& mission = Copy(Template("Ads5", std::string(keys::viewedAds.name), "5", false, 4, true));
  mission.GetReward();
  EXPECT_EQ(keys::viewedAds.Get(prefs), 2);
  EXPECT_EQ(keys::QuestsCompleted(4).Get(prefs), 1);
}

TEST_F(MissionsTest, ClaimWithoutABoardStillPays) {
  keys::energyCollectionTimes.Set(prefs, 3);
  Missions& mission = Copy(Template("M", std::string(keys::energyCollectionTimes.name), "3"));
  mission.GetReward();
  EXPECT_EQ(keys::rubies.Get(prefs), 2);
  EXPECT_EQ(keys::countCompletedQuests.Get(prefs), 1);
  EXPECT_EQ(keys::QuestsCompleted(1).Get(prefs), 1);
}

// Index 3 in a chain of one mission selects nothing. Run leaves the stored index as it is;
// starting over happens at a claim.
TEST_F(MissionsTest, ChainPastItsEndShowsNothing) {
  MissionBoard& board = Board();
  board.listN5 = {&Template("A", std::string(keys::viewedAds.name), "1", false, 5)};
  keys::QuestsCompleted(5).Set(prefs, 3);
  board.Run();
  EXPECT_TRUE(board.wrap[4]->children().empty());
  EXPECT_EQ(keys::QuestsCompleted(5).Get(prefs), 3);
}

}  // namespace
}  // namespace progression_test
