/*
 * Opens chests through a ChestOpener and checks what that does to the stored counts, the rewards
 * and the shop's look. BoxOpen takes a chest, draws a business, cards, rubies and experience,
 * credits them to the preferences and shows them on the bonus screen. Draws are random, so the
 * tests either narrow a bound until one result is left, or open many times and look at the set or
 * the maximum of the results. Rewards add up in the store, so single openings are measured as
 * differences.
 */
#include <algorithm>
#include <set>

#include "ProgressionWorld.h"
#include "progression/ChestOffer.h"
#include "progression/ChestOpener.h"
#include "progression/Chests.h"

namespace progression_test {
namespace {

class ChestsTest : public ProgressionWorld {
 protected:
  ChestsTest() {
    engine::Object& shopObject = Obj("Shop");
    shop = &shopObject.AddComponent<Chests>();
    shop->chest1 = &shopObject.AddChild("Box1");
    shop->chest1Off = &shopObject.AddChild("Box1Off");
    shop->chest2 = &shopObject.AddChild("Box2");
    shop->chest2Off = &shopObject.AddChild("Box2Off");
    shop->chest3 = &shopObject.AddChild("Box3");
    // The empty look of the third chest is the field chestOff, without a number, unlike the other
    // two.
    shop->chestOff = &shopObject.AddChild("Box3Off");
    engine::Object& cards = Obj("Cards");
    cards.SetActive(false);
    // The template for business d sits at index d - 1, and the parent is inactive, so none of them
    // shows by itself.
    for (int d = 1; d <= 21; ++d) cardTemplates.push_back(&Obj("Card" + std::to_string(d), &cards));
  }

  // Any kind other than 1 or 2 gets the third box. Calling it again for a kind adds an opener to
  // the same box, so a test must use the reference it was last given.
  ChestOpener& Opener(int kind) {
    engine::Object& o = *(kind == 1 ? shop->chest1 : kind == 2 ? shop->chest2 : shop->chest3);
    auto& box = o.AddComponent<ChestOpener>();
    box.chestNumber = kind;
    box.shop = &shop->object();
    box.hideList = {&o.AddChild("Closed")};
    box.bonus = &Obj("Bonus" + std::to_string(kind));  // apart from the opener, which hides when empty
    box.bonus->SetActive(false);
    box.peopleDropCount = &TextOn(*box.bonus, "Cards");
    box.cPeoples = cardTemplates;
    box.cPeopleScreen = &box.bonus->AddChild("Card");
    box.anim = &AnimationOn(o, "Zoom", {"zoom"});
    box.rubiesText = &TextOn(*box.bonus, "Rubies");
    box.xpText = &TextOn(*box.bonus, "Xp");
    Live();
    return box;
  }
  int CardsOf(int business) const {
    return keys::business::staffCardsCount.For(keys::BusinessPrefix(business)).Get(prefs);
  }

  Chests* shop = nullptr;
  std::vector<engine::Object*> cardTemplates;
};

TEST_F(ChestsTest, OpeningTakesOneChestOfItsKind) {
  for (int kind = 1; kind <= 3; ++kind) keys::Chest(kind).Set(prefs, 3);
  ChestOpener& box = Opener(2);
  box.BoxOpen();
  EXPECT_EQ(keys::Chest(1).Get(prefs), 3);
  EXPECT_EQ(keys::Chest(2).Get(prefs), 2);
  EXPECT_EQ(keys::Chest(3).Get(prefs), 3);
  EXPECT_FALSE(Shown(box.hideList[0]));
  EXPECT_TRUE(Shown(box.bonus));
  EXPECT_TRUE(box.anim->IsPlaying("zoom"));
}

TEST_F(ChestsTest, OpeningTheLastChestSwapsTheOpenerForItsEmptyLook) {
  // Chest 2 is left unset, which reads as none, so one opening shows both cases for the other
  // boxes: chest 1 with stock stays visible, chest 2 gives way to its empty look.
  keys::Chest(3).Set(prefs, 1);
  keys::Chest(1).Set(prefs, 2);
  Opener(3).BoxOpen();
  EXPECT_EQ(keys::Chest(3).Get(prefs), 0);
  EXPECT_FALSE(Shown(shop->chest3));
  EXPECT_TRUE(Shown(shop->chestOff));
  EXPECT_TRUE(Shown(shop->chest1));
  EXPECT_FALSE(Shown(shop->chest1Off));
  EXPECT_FALSE(Shown(shop->chest2));
  EXPECT_TRUE(Shown(shop->chest2Off));
}

TEST_F(ChestsTest, AnOpenerWithNoChestLeftStillOpens) {
  ChestOpener& box = Opener(1);
  // With a bound of 2 the only possible draw is 1, so the exact ruby count can be checked. The
  // chest count stays at 0 and doesn't go negative.
  box.rubiesMax = 2;
  box.BoxOpen();
  EXPECT_EQ(keys::Chest(1).Get(prefs), 0);
  EXPECT_EQ(keys::rubies.Get(prefs), 1);
}

// Every draw is from 1 up to its bound, the bound itself excluded.
TEST_F(ChestsTest, DrawsStayBelowTheirBounds) {
  ChestOpener& box = Opener(1);
  box.dropCountMax = 6;
  box.rubiesMax = 4;
  box.xpMax = 3;
  std::set<int> businesses, cards, rubies, xp;
  for (int i = 0; i < 400; ++i) {
    std::vector<int> before;
    for (int d = 1; d <= 21; ++d) before.push_back(CardsOf(d));
    const int rubiesBefore = keys::rubies.Get(prefs), xpBefore = keys::exp.Get(prefs);
    box.BoxOpen();
    for (int d = 1; d <= 21; ++d)
      if (CardsOf(d) != before[d - 1]) {
        // Businesses count from 1 and the vector from 0, hence d - 1. The difference is what this
        // opening dropped, and the text must show that and not the total.
        businesses.insert(d);
        cards.insert(CardsOf(d) - before[d - 1]);
        EXPECT_EQ(box.peopleDropCount->text, std::to_string(CardsOf(d) - before[d - 1]));
      }
    rubies.insert(keys::rubies.Get(prefs) - rubiesBefore);
    xp.insert(keys::exp.Get(prefs) - xpBefore);
    EXPECT_EQ(box.rubiesText->text, "+" + std::to_string(keys::rubies.Get(prefs) - rubiesBefore));
    EXPECT_EQ(box.xpText->text, "+" + std::to_string(keys::exp.Get(prefs) - xpBefore));
  }
  // The default bound leaves out business 21. If the 20 others are equally likely, the chance that
  // 400 openings miss one of them is far below one in a million.
  EXPECT_EQ(businesses.size(), 20u);
  EXPECT_EQ(*businesses.begin(), 1);
  EXPECT_EQ(*businesses.rbegin(), 20);
  EXPECT_EQ(cards, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(rubies, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(xp, (std::set<int>{1, 2}));
  // Nothing but the rewards changes: a level-up is the level watch's business.
  EXPECT_FALSE(keys::level.Has(prefs));
}

// A chest fills at most a third of the level's bar: the start gift's four chests, opened at level
// 1, would otherwise carry a new player through half the early levels in the first seconds.
TEST_F(ChestsTest, ExperienceStopsAtAThirdOfWhatTheLevelAsksFor) {
  struct Case {
    int target;  // the experience the level asks for
    int most;    // the most a chest then gives
  };
  // The third is rounded down: 10 gives 3, 25 gives 8, 365 gives 121. For 1 it would be 0, but a
  // chest still gives 1.
  for (const Case c : {Case{10, 3}, Case{25, 8}, Case{365, 121}, Case{1, 1}}) {
    SCOPED_TRACE(c.target);
    ChestOpener& box = Opener(1);
    // Far above each expected cap, so the level's target and not the draw's own bound sets the
    // maximum.
    box.xpMax = 1000;
    keys::nextLevelCountExp.Set(prefs, c.target);
    int most = 0;
    for (int i = 0; i < 200; ++i) {
      const int before = keys::exp.Get(prefs);
      box.BoxOpen();
      const int xp = keys::exp.Get(prefs) - before;
      EXPECT_EQ(box.xpText->text, "+" + std::to_string(xp)) << "the shown experience is what was credited";
      most = std::max(most, xp);
    }
    EXPECT_EQ(most, c.most);
  }
}

TEST_F(ChestsTest, DroppedCardGoesToItsBusinessAndItsPictureIsShown) {
  ChestOpener& box = Opener(1);
  box.buildingsCount = 2;  // always business 1
  box.dropCountMax = 2;    // always one card
  box.BoxOpen();
  box.BoxOpen();
  EXPECT_EQ(keys::business::staffCardsCount.For("N1").Get(prefs), 2);
  // Two openings leave one picture, so the earlier one must be cleared and not piled up.
  ASSERT_EQ(box.cPeopleScreen->children().size(), 1u);
  EXPECT_EQ(box.cPeopleScreen->children()[0]->name, "Card1");
  EXPECT_TRUE(Shown(box.cPeopleScreen->children()[0].get()));
  // The number dropped by the last opening, not the 2 cards now stored.
  EXPECT_EQ(box.peopleDropCount->text, "1");
}

TEST_F(ChestsTest, MissingCardPictureStillCreditsTheCards) {
  ChestOpener& box = Opener(1);
  // Pictures remain for businesses 1 to 3 while the draw covers 1 to 5, so 4 and 5 have none.
  box.cPeoples.resize(3);
  box.buildingsCount = 6;
  for (int i = 0; i < 40; ++i) box.BoxOpen();
  int total = 0;
  for (int d = 1; d <= 5; ++d) total += CardsOf(d);
  // Each opening credits one card, so 40 openings must add up to 40 even when there was no picture
  // to show.
  EXPECT_EQ(total, 40);
  EXPECT_TRUE(log.Contains("no staff card picture for business"));
}

// An offer whose kind the scene got wrong fails before the rubies are taken.
TEST_F(ChestsTest, AnOfferOfAKindThatDoesNotExistTakesNoRubies) {
  auto& offer = Obj("Buy4").AddComponent<ChestOffer>();
  offer.kind = 4;
  offer.price = 50;
  offer.shop = shop;
  // 60 rubies cover the price of 50, so only the wrong kind can stop the purchase, and an
  // unchanged 60 shows that the kind is checked before payment.
  keys::rubies.Set(prefs, 60);
  Live();
  EXPECT_THROW(offer.Buy(), std::out_of_range);
  EXPECT_EQ(keys::rubies.Get(prefs), 60);
}

}  // namespace
}  // namespace progression_test
