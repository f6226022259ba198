// Resource display, number check, boost, clock, and the Harvest and Pay helpers.
#include <gtest/gtest.h>

#include "BusinessWorld.h"
#include "business/Boost.h"
#include "business/CheckNumber.h"
#include "business/Clock.h"
#include "business/Harvest.h"
#include "business/Pay.h"
#include "business/Resources.h"

namespace business_test {
namespace {

using SmallComponents = BusinessWorld;

// The balance is not checked before subtracting: 3 - 2 leaves 1, then 1 - 5 is stored as -4.
TEST_F(SmallComponents, PayMinusHasNoLowerBound) {
  keys::rubies.Set(prefs, 3);
  auto& pay = world.CreateObject("Shop").AddComponent<Pay>();
  pay.Minus(2);
  EXPECT_EQ(GetInt("rubies"), 1);
  pay.Minus(5);
  EXPECT_EQ(GetInt("rubies"), -4);
}

TEST_F(SmallComponents, HarvestHidesEveryAnimationInOrder) {
  auto& object = world.CreateObject("Hider");
  auto& harvest = object.AddComponent<Harvest>();
  harvest.Check();  // an empty list does nothing
  auto& a = AddAnimation(object.AddChild("A"));
  auto& b = AddAnimation(object.AddChild("B"));
  harvest.anim = {&a, &b};
  harvest.Check();
  EXPECT_TRUE(a.IsPlaying("hide"));
  EXPECT_TRUE(b.IsPlaying("hide"));
}

TEST_F(SmallComponents, ResourcesFollowTheStoreWithinASecond) {
  auto& header = world.CreateObject("Header");
  auto& resources = header.AddComponent<Resources>();
  resources.energy = &header.AddChild("Energy").AddComponent<engine::Text>();
  resources.rubies = &header.AddChild("Rubies").AddComponent<engine::Text>();
  resources.level = &header.AddChild("Level").AddComponent<engine::Text>();
  // Nothing is stored yet, so the first refresh shows the fallbacks: 0 for energy and rubies, but
  // 1 for the level.
  Frame();
  EXPECT_EQ(resources.energy->text, "0");
  EXPECT_EQ(resources.rubies->text, "0");
  EXPECT_EQ(resources.level->text, "1");

  keys::energy.Set(prefs, BigNum(1500));
  keys::rubies.Set(prefs, -5);
  keys::level.Set(prefs, 12);
  Run(1);
  EXPECT_EQ(resources.energy->text, "1.5K");
  EXPECT_EQ(resources.rubies->text, "-5");
  EXPECT_EQ(resources.level->text, "12");

  // A damaged energy skips refreshes while it lasts; the header shows the next good one.
  prefs.SetString("energy", "plenty");
  // Three seconds cover several refreshes that all meet the same unreadable value, so a single
  // line shows that repeats are not logged again. The count is of the whole log, so no earlier
  // step of this test may log anything.
  Run(3);
  EXPECT_EQ(log.Lines().size(), 1u) << "one line for the damaged value, not one a second";
  keys::energy.Set(prefs, BigNum(2500));
  // The refreshing has to survive the failure: one more second is enough to show the new energy,
  // unlike the number check below, which ends at its first failure.
  Run(1);
  EXPECT_EQ(resources.energy->text, "2.5K");
}

// The input 5 becomes 5 x 10^21, shown shortened as 5c.
TEST_F(SmallComponents, CheckNumberShowsTheInputTimesTenToThe21st) {
  auto& object = world.CreateObject("Check");
  auto& check = object.AddComponent<CheckNumber>();
  check.n1 = &object.AddChild("Out").AddComponent<engine::Text>();
  check.n2 = &object.AddChild("In").AddComponent<engine::Text>();
  check.n1->text = "before";
  check.n2->text = "5";
  Frame(0.05);
  EXPECT_EQ(check.n1->text, "5c");
  // Each refresh logs the old output and then the input before it writes the result, which is why
  // the first line is still "before".
  const auto lines = log.Take();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "before");
  EXPECT_EQ(lines[1], "5");

  // Empty input counts as zero instead of failing, so the task goes on to the next case.
  check.n2->text = "";
  Frame(0.1);
  EXPECT_EQ(check.n1->text, "0");

  check.n2->text = "1.5";  // not a whole number: the display stops for good
  Frame(0.1);
  // A valid number after the failure must change nothing, which proves that the task has ended and
  // did not just skip one refresh.
  check.n2->text = "7";
  Frame(0.1);
  EXPECT_EQ(check.n1->text, "0");
  EXPECT_TRUE(log.Contains("task CheckRes"));
}

class BoostTest : public BusinessWorld {
 protected:
  BoostTest() {
    auto& object = world.CreateObject("Boost");
    boost = &object.AddComponent<Boost>();
    boost->slider = &object.AddChild("Bar").AddComponent<engine::Image>();
    boost->tText = &object.AddChild("BoostTime").AddComponent<engine::Text>();
    boost->label = &object.AddChild("BoostLabel");
    boost->slider->fillAmount = 0.5f;
    boost->tText->text = "-";
  }
  Boost* boost = nullptr;
};

TEST_F(BoostTest, NoEndStoredMeansNoBoost) {
  keys::boost.Set(prefs, 2);
  Frame();
  EXPECT_EQ(GetInt("boost"), 1);
  EXPECT_FLOAT_EQ(boost->slider->fillAmount, 0.5f);  // left as it was
  EXPECT_EQ(boost->tText->text, "-");
  EXPECT_FALSE(boost->label->activeSelf()) << "no \"Boost x2\" without a boost";
}

TEST_F(BoostTest, RunningBoostShowsItsTimeLeft) {
  struct Case {
    int64_t left;
    float fill;
    const char* text;
  };
  const Case cases[] = {
      {14400, 1.0f / 3, "4 h. 0 m. 0 s"},
      {7 * 3600, 7.0f / 12, "7 h. 0 m. 0 s"},
      {16 * 3600, 1.0f, "16 h. 0 m. 0 s"},  // more than the bar holds: full
  };
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    keys::timeBoost.Set(prefs, clock.Now() + 1 + c.left);  // as seen by the next step, a second on
    Run(1);
    EXPECT_EQ(GetInt("boost"), 2);
    EXPECT_TRUE(boost->label->activeSelf());
    EXPECT_NEAR(boost->slider->fillAmount, c.fill, 1e-4);
    EXPECT_EQ(boost->tText->text, c.text);
  }
}

TEST_F(BoostTest, EndedBoostKeepsTheLastBarAndText) {
  keys::timeBoost.Set(prefs, clock.Now() + 3);
  Frame();
  Run(2);  // the last step that sees the boost running: one second left
  const std::string lastText = boost->tText->text;
  const float lastFill = boost->slider->fillAmount;
  EXPECT_EQ(GetInt("boost"), 2);
  Run(3);
  EXPECT_EQ(GetInt("boost"), 1);
  EXPECT_FALSE(boost->label->activeSelf());
  EXPECT_EQ(boost->tText->text, lastText);
  EXPECT_EQ(boost->slider->fillAmount, lastFill);
}

// The task ends as the failure rule says, but a doubled income must not outlive it.
// A damaged end is no boost: the doubled income stops, and the boost runs again as soon as a
// sound end is stored over it (the next boost video does that).
TEST_F(BoostTest, DamagedEndReadsAsOverUntilASoundOneIsStored) {
  keys::timeBoost.Set(prefs, clock.Now() + 100);
  Frame();
  EXPECT_EQ(GetInt("boost"), 2);
  prefs.SetString("TimeBoost", "soon");
  Run(3);
  EXPECT_EQ(GetInt("boost"), 1);
  EXPECT_TRUE(log.Contains("stored \"TimeBoost\"")) << "reported, naming the key";
  keys::timeBoost.Set(prefs, clock.Now() + 100);
  Run(2);
  EXPECT_EQ(GetInt("boost"), 2);
}

// Each call starts its own five seconds and does not cancel the earlier ones. The calls come at 0
// and 3 seconds, so the clock is already hidden at 5, not at 8.
TEST_F(SmallComponents, ClockShowsForFiveSecondsFromEachCall) {
  auto& object = world.CreateObject("ClockHolder");
  auto& clockComponent = object.AddComponent<Clock>();
  clockComponent.clockObject = &object.AddChild("Clock");
  clockComponent.clock = &AddAnimation(*clockComponent.clockObject);
  clockComponent.clockObject->SetActive(false);
  Frame();
  clockComponent.On();
  EXPECT_TRUE(clockComponent.clockObject->activeSelf());
  EXPECT_TRUE(clockComponent.clock->IsPlaying("Clock"));
  Run(3);
  clockComponent.On();  // the first call still hides it 5 seconds after itself
  Run(2);
  EXPECT_FALSE(clockComponent.clockObject->activeSelf());
}

}  // namespace
}  // namespace business_test
