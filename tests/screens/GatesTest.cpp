// Level gates, the rubies gate and the relays.
#include <gtest/gtest.h>

#include "ScreensWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "screens/CheckLevel.h"
#include "screens/PointerEnter.h"
#include "screens/PointerLongClick.h"
#include "screens/ShopCheck.h"
#include "screens/ShowHide.h"

namespace screens_test {
namespace {

using Gates = ScreensWorld;

TEST_F(Gates, LevelGatesOpenAsThePlayerLevels) {
  struct Case {
    int level;  // 0: absent
    // True means the object is expected to be shown. At level 7, for example, L4 and L7 are hidden
    // while L8 and L6Hide are shown.
    bool level4, level7, level8, level6Hide;
  } cases[] = {
      {0, true, true, true, false},    {1, true, true, true, false},  {3, true, true, true, false},
      {4, false, true, true, true},    {7, false, false, true, true}, {8, false, false, false, true},
      {30, false, false, false, true}, {2, true, true, true, false},  // a level that drops closes the gates again
  };
  auto& gate = Obj("Gate").AddComponent<CheckLevel>();
  gate.level4 = {&Obj("L4")};
  gate.level7 = {&Obj("L7")};
  gate.level8 = {&Obj("L8")};
  // This list works the other way round from the gates: it is hidden up to level 3 and shown from
  // level 4.
  gate.level6Hide = {&Obj("L6Hide")};
  // Both lists hold the same object, which has to stay shown in every case, so Check must leave
  // these two lists alone.
  gate.level3 = gate.level3Hide = {&Obj("Untouched")};
  // The same gate and objects pass through all the cases, so Check must show objects again as well
  // as hide them.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    // Level 0 removes the key, which tests a player with no stored level and not a stored zero.
    if (c.level)
      keys::level.Set(prefs, c.level);
    else
      prefs.DeleteKey("level");
    gate.Check();
    EXPECT_EQ(Shown(gate.level4[0]), c.level4);
    EXPECT_EQ(Shown(gate.level7[0]), c.level7);
    EXPECT_EQ(Shown(gate.level8[0]), c.level8);
    EXPECT_EQ(Shown(gate.level6Hide[0]), c.level6Hide);
    EXPECT_TRUE(Shown(gate.level3[0]));
  }
}

TEST_F(Gates, CheckLevelAppliesWhenItBecomesLive) {
  keys::level.Set(prefs, 5);
  auto& gate = Obj("Gate").AddComponent<CheckLevel>();
  gate.level4 = {&Obj("L4")};
  world.ActivatePending();
  EXPECT_FALSE(Shown(gate.level4[0]));
}

TEST_F(Gates, TheRubiesGateHidesAtTheCount) {
  auto& gate = Obj("Shop").AddComponent<ShopCheck>();
  gate.count = 10;
  gate.listShow = {&Obj("Show")};
  gate.listHide = {&Obj("Hide")};
  // Hidden beforehand, so that Check has to turn it on.
  gate.listShow[0]->SetActive(false);
  keys::rubies.Set(prefs, 9);
  gate.Check();
  EXPECT_TRUE(Shown(gate.listShow[0]));
  EXPECT_TRUE(Shown(gate.listHide[0]));
  // The bound is inclusive: 9 rubies leave the hide list shown, and exactly 10 hide it.
  keys::rubies.Set(prefs, 10);
  gate.Check();
  EXPECT_FALSE(Shown(gate.listHide[0]));
}

TEST_F(Gates, RelaysShowAndHide) {
  auto& relay = Obj("Relay").AddComponent<ShowHide>();
  engine::Object& a = Obj("A");
  engine::Object& b = Obj("B");
  relay.listShow = {&a};
  relay.listHide = {&a, &b};
  relay.HideList();
  EXPECT_FALSE(Shown(&a));
  EXPECT_FALSE(Shown(&b));
  relay.ShowList();
  EXPECT_TRUE(Shown(&a));
  // Show and Hide with an argument act on that object, whichever lists it is in.
  relay.Show(&b);
  EXPECT_TRUE(Shown(&b));
  relay.Hide(&b);
  EXPECT_FALSE(Shown(&b));
}

TEST_F(Gates, PointerRelaysCallTheirListsOnEnterAndExit) {
  engine::UiSystem ui(world);
  world.AddSystem(ui);
  engine::Object& pad = Obj("Pad");
  // The size and the Image give the pad a drawn area under the press at the canvas centre.
  pad.size = {400, 400};
  pad.AddComponent<engine::Image>();
  auto& longClick = pad.AddComponent<PointerLongClick>();
  auto& pointer = pad.AddComponent<PointerEnter>();
  engine::Object& onMark = Obj("On");
  engine::Object& offMark = Obj("Off");
  engine::Object& enterMark = Obj("Enter");
  auto& relay = Obj("Relay").AddComponent<ShowHide>();
  onMark.SetActive(false);
  enterMark.SetActive(false);
  auto bind = [&](engine::Object& target, const char* op) {
    // The component and the operation are given as strings, so they must match the registered
    // names exactly.
    return engine::EventBinding{&relay.object(), "ShowHide", op, &target};
  };
  longClick.onPointerEnter = {bind(onMark, "Show")};
  longClick.onPointerExit = {bind(offMark, "Hide")};
  pointer.onPointerEnter = {bind(enterMark, "Show")};
  world.ActivatePending();

  const engine::Vec2 centre{540, 960};
  // A press counts as entering, and both components on the pad hear it. The exit list waits for
  // the release, which is why Off is still shown in between.
  Press(centre);
  EXPECT_TRUE(Shown(&onMark));
  EXPECT_TRUE(Shown(&enterMark));
  EXPECT_TRUE(Shown(&offMark));
  Release(centre);
  EXPECT_FALSE(Shown(&offMark));
}

}  // namespace
}  // namespace screens_test
