// The time skip: a business credited at once with the income of a number of seconds.
#include <gtest/gtest.h>

#include "BusinessWorld.h"
#include "business/StepIncome.h"
#include "state/ParseError.h"
#include "state/ToKMB.h"

namespace business_test {
namespace {

namespace biz = keys::business;

class N1TimeBoost : public BusinessWorld {
 protected:
  // Everything is stored before the card is made, so the business starts from these values. An
  // income of 3 with a coefficient of 2 gives the 6 per second that the tests below count with.
  Card Started(bool built, bool automated) {
    if (built) StoreBuilt("N1", automated);
    biz::bafIncome.For("N1").Set(prefs, BigNum(3));
    biz::coefficient.For("N1").Set(prefs, 2);
    Card card = MakeCard("N1");
    world.ActivatePending();
    Frame();  // the first accrual step records the time
    return card;
  }
};

// One second passes on the clock after the last step, so the credit covers 3600 + 1 seconds: 6 x
// 3601 = 21606 on top of the earlier total.
TEST_F(N1TimeBoost, AutomatedBusinessGetsTheSecondsPlusThoseSinceItsLastStep) {
  Card card = Started(true, true);
  const BigNum before = card.business->currentTotal();
  clock.Jump(1);
  card.business->TimeBoost("3600");
  const BigNum expected = before + BigNum(6) * BigNum(3601);
  EXPECT_EQ(Get("N1Total"), expected.ToString());
  EXPECT_EQ(Get("N1TimeRecorded"), std::to_string(clock.Now()));
  EXPECT_TRUE(card.bgTotal->activeSelf());  // the cycle ended at once
  EXPECT_EQ(card.total->text, ToKMB::GetNumber(expected.ToString()));
  EXPECT_EQ(card.business->progress(), 0);
}

// The total must already be above zero, so that the unchanged amount is a real sum waiting to be
// collected and not an empty one.
TEST_F(N1TimeBoost, ManualBusinessGetsNothingButItsCycleEnds) {
  Card card = Started(true, false);
  const BigNum before = card.business->currentTotal();
  ASSERT_GT(before, BigNum(0));
  card.business->TimeBoost("3600");
  EXPECT_EQ(Get("N1Total"), before.ToString());
  EXPECT_TRUE(card.bgTotal->activeSelf());
}

TEST_F(N1TimeBoost, UnbuiltBusinessOnlyStoresItsBookkeeping) {
  Card card = Started(false, false);
  // The jump makes the recorded time differ from the one the first frame could have stored, so the
  // check on it proves a new write.
  clock.Jump(5);
  card.business->TimeBoost("3600");
  EXPECT_FALSE(card.bgTotal->activeSelf());
  EXPECT_EQ(Get("N1Total"), card.business->currentTotal().ToString());
  EXPECT_EQ(Get("N1TimeRecorded"), std::to_string(clock.Now()));
  EXPECT_FALSE(prefs.HasKey("N1_n"));
}

// No time has passed since the last step, so the whole credit is 6 x 1.
TEST_F(N1TimeBoost, NegativeSecondsCreditOneSecond) {
  Card card = Started(true, true);
  const BigNum before = card.business->currentTotal();
  card.business->TimeBoost("-600");
  EXPECT_EQ(Get("N1Total"), (before + BigNum(6)).ToString());
}

TEST_F(N1TimeBoost, TextThatIsNotANumberChangesNothing) {
  Card card = Started(true, true);
  const auto before = prefs.All();
  // With 30 seconds outstanding, a recorded time or an accrual written before the text is parsed
  // would show up as a difference in the stored values.
  clock.Jump(30);
  EXPECT_THROW(card.business->TimeBoost("an hour"), ParseError);
  EXPECT_EQ(prefs.All(), before);
}

}  // namespace
}  // namespace business_test
