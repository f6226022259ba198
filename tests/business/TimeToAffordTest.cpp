// The time to afford a price: the figure from the balance, the waiting energy and the income,
// and the text beside a control that counts it down.
#include <gtest/gtest.h>

#include <string>

#include "BusinessWorld.h"
#include "business/AffordTime.h"
#include "business/Affordable.h"
#include "business/IncomeTotal.h"
#include "business/TimeToAfford.h"

namespace business_test {
namespace {

using Kind = AffordTime::Kind;

TEST(AffordTime, IsTheShortfallOverTheIncomeRoundedUp) {
  struct Case {
    std::string price, balance, waiting, perSecond;
    AffordTime expected;
    const char* told;
  };
  const Case cases[] = {
      {"100", "100", "0", "5", {Kind::paid, 0}, ""},
      {"100", "250", "0", "0", {Kind::paid, 0}, ""},
      {"100", "40", "60", "0", {Kind::collect, 0}, "collect to pay"},  // what waits covers the rest
      {"100", "40", "0", "6", {Kind::in, 10}, "in 10 S"},              // 60 / 6
      {"100", "40", "0", "7", {Kind::in, 9}, "in 9 S"},                // 60 / 7 = 8.6, rounded up
      {"100", "40", "59", "7", {Kind::in, 1}, "in 1 S"},
      {"100", "0", "0", "0", {Kind::noIncome, 0}, "no income yet"},
      {"100", "0", "0", "-3", {Kind::noIncome, 0}, "no income yet"},
      {"86399", "0", "0", "1", {Kind::in, 86399}, "in 23 h. 59 m. 59 s"},  // the longest time told
      {"86400", "0", "0", "1", {Kind::far, 0}, "in over a day"},
      {"1" + std::string(300, '0'), "0", "0", "1", {Kind::far, 0}, "in over a day"},  // no overflow
      {"200", "0", "0", "1" + std::string(300, '0'), {Kind::in, 1}, "in 1 S"},
  };
  AffordTimer timer;  // one for all the cases, as a button keeps one
  for (const Case& c : cases) {
    const AffordTime time = timer.Of(BigNum(c.price), BigNum(c.balance), BigNum(c.waiting), BigNum(c.perSecond));
    EXPECT_EQ(time, c.expected) << c.price << " from " << c.balance << " + " << c.waiting << " at " << c.perSecond;
    EXPECT_EQ(TimeToAfford::Told(time), c.told) << c.price;
  }
}

// An automated business earning beside an upgrade it cannot pay yet: the time falls by a second
// each second, says to collect once the bubble holds the rest, and goes in the frame the
// balance covers the price, giving the hint back.
class TimeToAffordText : public BusinessWorld {
 protected:
  TimeToAffordText() {
    StoreBuilt("N1", true);
    card = MakeCard("N1");
    auto& header = world.CreateObject("Header");
    income = &header.AddComponent<IncomeTotal>();
    auto& control = world.CreateObject("Offer");
    affordable = &control.AddComponent<Affordable>();
    affordable->price = "100";
    afford = &control.AddComponent<TimeToAfford>();
    afford->affordable = affordable;
    afford->income = income;
    afford->text = &control.AddChild("Afford").AddComponent<engine::Text>();
    hint = &control.AddChild("Hint");
    afford->hides = hint;
  }

  Card card;
  IncomeTotal* income = nullptr;
  Affordable* affordable = nullptr;
  TimeToAfford* afford = nullptr;
  engine::Object* hint = nullptr;
};

TEST_F(TimeToAffordText, CountsDownAndGoesWhenTheBalanceArrives) {
  Frame();
  ASSERT_EQ(afford->shown().kind, Kind::in);
  const int64_t first = afford->shown().seconds;
  EXPECT_GT(first, 3);
  EXPECT_EQ(afford->text->text, "in " + std::to_string(first) + " S");
  EXPECT_TRUE(afford->text->object().activeSelf());
  EXPECT_FALSE(hint->activeSelf());
  for (int64_t second = 1; second <= 3; ++second) {
    Run(1);
    EXPECT_EQ(afford->shown(), (AffordTime{Kind::in, first - second}));
  }

  // The bubble holds the rest: nothing more to wait for but a collection.
  keys::energy.Set(prefs, BigNum(100) - card.business->Waiting());
  Frame();
  EXPECT_EQ(afford->text->text, "collect to pay");

  keys::energy.Set(prefs, BigNum(100));
  Frame();
  EXPECT_EQ(afford->shown().kind, Kind::paid);
  EXPECT_FALSE(afford->text->object().activeSelf());
  EXPECT_TRUE(hint->activeSelf());
}

// The sums are kept between asks: a change between two of them, in the store or in what a
// business holds, must show at the next ask, in the same frame.
TEST_F(TimeToAffordText, TheSumsFollowEveryChangeBetweenTwoAsks) {
  Run(2);
  const BigNum perSecond = income->PerSecondNow();
  ASSERT_GT(perSecond, BigNum(0));
  ASSERT_GT(income->WaitingNow(), BigNum(0));
  EXPECT_EQ(income->PerSecondNow(), perSecond);

  keys::business::coefficient.For("N1").Set(prefs, 2);
  EXPECT_EQ(income->PerSecondNow(), perSecond * BigNum(2));
  card.business->Harvest();  // what it held is handed over
  EXPECT_EQ(income->WaitingNow(), BigNum(0));
  // A second's income accrues with nothing new in the store (the wall clock stands still, and
  // with no staff the cycle too): the business's own change.
  keys::business::peopleLevel.For("N1").Set(prefs, 0);
  world.Frame(1);
  const BigNum before = income->WaitingNow();
  world.Frame(1);
  EXPECT_EQ(income->WaitingNow(), before + income->PerSecondNow());
  keys::business::built.For("N1").Set(prefs, 0);
  EXPECT_EQ(income->PerSecondNow(), BigNum(0));
}

TEST_F(TimeToAffordText, SaysSoWhenNothingEarns) {
  keys::business::built.For("N1").Set(prefs, 0);
  Frame();
  EXPECT_EQ(afford->text->text, "no income yet");
}

}  // namespace
}  // namespace business_test
