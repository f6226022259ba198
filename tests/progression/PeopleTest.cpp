/*
 * Exercises the staff side of a business: what an upgrade costs, when a card shows its faces or
 * its marker, and what one press on the shared screen spends. All state travels through the
 * preference store: Make wires a live component, Stage writes one business's keys plus the rubies,
 * and the call under test is judged by the texts, images, clips and keys it leaves. A press works
 * on the business held in keys::nNameCurrent, not on the component's own nName, so the press tests
 * give the two different names.
 */
#include "ProgressionWorld.h"
#include "engine/render/Sprite.h"
#include "progression/People.h"

namespace progression_test {
namespace {

namespace business = keys::business;

class PeopleTest : public ProgressionWorld {
 protected:
  // A business card's staff view plus the shared screen, both on one component as the scene
  // wires them.
  People& Make(const std::string& prefix) {
    engine::Object& o = Obj("People" + prefix);
    auto& people = o.AddComponent<People>();
    people.nName = prefix;
    people.faces = &o.AddChild("Faces");
    people.peopleUpgrade = &o.AddChild("Upgrade");
    people.notRubies = &AnimationOn(o, "NotRubies", {"notRubies"});
    people.notPeople = &AnimationOn(o, "NotPeople", {"notPeople"});
    people.cbody = &ImageOn(o, "Body");
    people.chair = &ImageOn(o, "Hair");
    people.ckit = &ImageOn(o, "Kit");
    people.cbodyScreen = &ImageOn(o, "ScreenBody");
    people.chairScreen = &ImageOn(o, "ScreenHair");
    people.ckitScreen = &ImageOn(o, "ScreenKit");
    people.progress1 = &ImageOn(o, "Progress");
    people.priceText = &TextOn(o, "Price");
    people.progressText = &TextOn(o, "ProgressText");
    people.progress2 = &ImageOn(o, "ScreenProgress");
    people.progress2Text = &TextOn(o, "ScreenProgressText");
    people.staffCardCoefficient = &TextOn(o, "ScreenCoefficient");
    people.staffCardPriceText = &TextOn(o, "ScreenPrice");
    people.nextFactor = &TextOn(o, "NextFactor");
    people.coefficient = {&TextOn(o, "Coefficient1"), &TextOn(o, "Coefficient2")};
    // Activation comes after all the pointers are set, so nothing that runs when the component
    // goes live can meet an unset one.
    Live();
    return people;
  }

  // Writes the values as given, with no check that they fit together, so the caller must pass the
  // target and coefficient that belong to the level. The rubies are one purse shared by all
  // businesses; the other four keys belong to the prefix.
  void Stage(const std::string& prefix, int level, int cards, int target, const std::string& coef, int rubies) {
    business::peopleLevel.For(prefix).Set(prefs, level);
    business::staffCardsCount.For(prefix).Set(prefs, cards);
    business::staffCardsCountNext.For(prefix).Set(prefs, target);
    business::peopleLevelCoefficient.For(prefix).Set(prefs, BigNum::Parse(coef));
    keys::rubies.Set(prefs, rubies);
  }
};

TEST_F(PeopleTest, PriceTable) {
  const std::pair<int, int> prices[] = {{1, 5},   {2, 10},  {3, 20},  {4, 40},   {5, 80},
                                        {6, 160}, {7, 320}, {8, 400}, {11, 400}, {0, 400}};
  // The price starts at 5 and doubles up to 320 at level 7. Doubling stops there: level 8 costs
  // 400, and so do 11 and the out-of-range 0.
  for (auto [level, price] : prices) EXPECT_EQ(People::PriceAt(level), price) << level;
  People& people = Make("N3");
  business::peopleLevel.For("N3").Set(prefs, 4);
  EXPECT_EQ(people.GetPrice("N3"), 40);
  // N4 has no stored level and is priced as level 1. GetPrice therefore goes by its argument, not
  // by the nName of the component, which is N3.
  EXPECT_EQ(people.GetPrice("N4"), 5);
}

// The staff screen's button is green only when both the cards and the rubies cover the step;
// from level 9 on there is no step left to pay for.
TEST(PeopleUpgrade, AffordableNeedsCardsAndRubies) {
  struct Case {
    int32_t level, cards;
    int64_t rubies;
    bool can;
  };
  // Both limits are inclusive: level 7 needs exactly 128 cards and 320 rubies, and one ruby less
  // refuses. Level 8 asks for 512 cards, four times level 7's 128, so 511 fail.
  const Case cases[] = {{1, 2, 5, true},      {1, 1, 5, false},       {1, 2, 4, false},
                        {7, 128, 320, true},  {7, 128, 319, false},   {8, 512, 400, true},
                        {8, 511, 400, false}, {9, 9999, 9999, false}, {1, 0, 10000, false}};
  for (const Case& c : cases)
    EXPECT_EQ(People::CanUpgrade(c.level, c.cards, c.rubies), c.can) << c.level << " " << c.cards << " " << c.rubies;
}

TEST_F(PeopleTest, CardOfANewBusinessShowsNothingCollected) {
  People& people = Make("N1");
  // The first refresh happens inside this call, since the texts are read below without running a
  // frame. With nothing stored, the card falls back to level 1, no cards, a target of 2 and a
  // coefficient of 1.
  people.StartCheckChanges();
  EXPECT_FALSE(Shown(people.faces));
  EXPECT_FALSE(Shown(people.peopleUpgrade));
  EXPECT_EQ(people.progressText->text, "0/2");
  EXPECT_EQ(people.priceText->text, "5");
  EXPECT_EQ(people.nextFactor->text, "X2");
  EXPECT_EQ(people.coefficient[0]->text, "X1");
  EXPECT_EQ(people.coefficient[1]->text, "X1");
  EXPECT_EQ(people.progress1->fillAmount, 0);
}

TEST_F(PeopleTest, CardShowsFacesWhileCollectingAndTheMarkerWhenReady) {
  People& people = Make("N2");
  Stage("N2", 2, 3, 4, "2", 0);
  people.StartCheckChanges();
  // Faces need at least one card and a count still below the target; 3 of 4 qualifies and fills
  // the bar to 0.75.
  EXPECT_TRUE(Shown(people.faces));
  EXPECT_FALSE(Shown(people.peopleUpgrade));
  EXPECT_EQ(people.progressText->text, "3/4");
  EXPECT_FLOAT_EQ(people.progress1->fillAmount, 0.75f);
  EXPECT_EQ(people.nextFactor->text, "X4");
  EXPECT_EQ(people.coefficient[0]->text, "X2");
  // Shown again, the card keeps its one refresh.
  people.StartCheckChanges();
  EXPECT_EQ(world.tasks().RunningCount(&people), 1u);

  // A chest drops a card: the card shows it within five seconds, not before.
  business::staffCardsCount.For("N2").Set(prefs, 4);
  Seconds(4);
  EXPECT_EQ(people.progressText->text, "3/4");
  Seconds(1);
  EXPECT_EQ(people.progressText->text, "4/4");
  // Reaching the target swaps the two objects: 4 of 4 hides the faces and shows the marker.
  EXPECT_FALSE(Shown(people.faces));
  EXPECT_TRUE(Shown(people.peopleUpgrade));
}

TEST_F(PeopleTest, OpeningTheScreenFromACardShowsThatCardsStaff) {
  People& card = Make("N5");
  engine::Sprite body, hair, kit;
  card.cbody->sprite = &body;
  card.chair->sprite = &hair;
  card.ckit->sprite = &kit;
  Stage("N5", 3, 5, 8, "4", 0);
  // An empty name stands for the card's own business, so N5 is stored as the current name and the
  // card's three pictures are copied to the screen. The bar is 5 / 8 = 0.625, and level 3 gives
  // the price of 20.
  card.SetStaffCardScreen("");
  EXPECT_EQ(keys::nNameCurrent.Get(prefs, ""), "N5");
  EXPECT_EQ(card.progress2Text->text, "5/8");
  EXPECT_FLOAT_EQ(card.progress2->fillAmount, 0.625f);
  EXPECT_EQ(card.staffCardCoefficient->text, "X4");
  EXPECT_EQ(card.staffCardPriceText->text, "20");
  EXPECT_EQ(card.cbodyScreen->sprite, &body);
  EXPECT_EQ(card.chairScreen->sprite, &hair);
  EXPECT_EQ(card.ckitScreen->sprite, &kit);

  // Refreshing for a named business leaves the pictures as they are.
  card.cbodyScreen->sprite = nullptr;
  // The body picture was cleared just before, so a copy made by this call would show up as a
  // non-null sprite. N6 has nothing stored and reads as 0 of 2.
  card.SetStaffCardScreen("N6");
  EXPECT_EQ(keys::nNameCurrent.Get(prefs, ""), "N6");
  EXPECT_EQ(card.progress2Text->text, "0/2");
  EXPECT_EQ(card.cbodyScreen->sprite, nullptr);
}

// One press on the staff screen, by staff level, cards and rubies at the press. The chained
// steps from level 8 each test their price first and take their cards from what is left.
TEST_F(PeopleTest, UpgradePressTable) {
  // From level 8 one press can climb several levels, at 400 rubies and 512, 1024 and 2048 cards.
  // With 1500 cards and 800 rubies the first step leaves 988 cards, too few for 1024, so the press
  // ends at level 9 with 400 rubies and no refusal clip. With 3584 cards and 1200 rubies all three
  // steps are paid exactly.
  struct Case {
    int level, cards, rubies;
    int levelAfter, cardsAfter, targetAfter;
    const char* coefAfter;
    int rubiesAfter;
    const char* clip;  // refusal played, or ""
  } cases[] = {
      {1, 3, 5, 2, 1, 4, "2", 0, ""},
      {1, 3, 4, 1, 3, 2, "1", 4, "notRubies"},
      {1, 1, 5, 1, 1, 2, "1", 5, "notPeople"},
      {2, 4, 10, 3, 0, 8, "4", 0, ""},
      {7, 130, 320, 8, 2, 256, "128", 0, ""},
      {8, 300, 400, 8, 300, 256, "128", 400, "notPeople"},
      {8, 1500, 400, 9, 988, 1024, "512", 0, ""},
      {8, 1500, 800, 9, 988, 1024, "512", 400, ""},
      {8, 1536, 800, 10, 0, 2048, "1024", 0, ""},
      {8, 2048, 1200, 10, 512, 2048, "1024", 400, ""},
      {8, 3584, 800, 10, 2048, 2048, "1024", 0, ""},
      {8, 3584, 1200, 11, 0, 4096, "2048", 0, ""},
      {9, 5000, 400, 9, 5000, 1024, "512", 400, "notPeople"},
      {11, 5000, 399, 11, 5000, 4096, "2048", 399, "notRubies"},
  };
  // The stored target and coefficient that the rows before the given level leave.
  auto targetAt = [](int level) { return level <= 8 ? 1 << level : 1 << (level + 1); };
  // Both helpers double per level except between 8 and 9, where they grow fourfold: the target
  // goes from 256 to 1024 and the coefficient from 128 to 512.
  auto coefAt = [](int level) { return std::to_string(level <= 8 ? 1 << (level - 1) : 1 << level); };
  People& screen = Make("N1");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.cards << " cards, " << c.rubies << " rubies");
    Stage("N7", c.level, c.cards, targetAt(c.level), coefAt(c.level), c.rubies);
    keys::nNameCurrent.Set(prefs, "N7");
    // One component serves all rows and no frame runs between them, so a clip from an earlier row
    // would still count as playing.
    screen.notRubies->Stop();
    screen.notPeople->Stop();
    screen.BafUp();
    EXPECT_EQ(business::peopleLevel.For("N7").Get(prefs), c.levelAfter);
    EXPECT_EQ(business::staffCardsCount.For("N7").Get(prefs), c.cardsAfter);
    EXPECT_EQ(business::staffCardsCountNext.For("N7").Get(prefs), c.targetAfter);
    EXPECT_EQ(business::peopleLevelCoefficient.For("N7").Text(prefs), c.coefAfter);
    EXPECT_EQ(keys::rubies.Get(prefs), c.rubiesAfter);
    // Both animations are checked in each row, so a second, unexpected refusal fails as well; an
    // empty clip means that neither may play.
    EXPECT_EQ(screen.notRubies->IsPlaying("notRubies"), std::string(c.clip) == "notRubies");
    EXPECT_EQ(screen.notPeople->IsPlaying("notPeople"), std::string(c.clip) == "notPeople");
    EXPECT_GE(keys::rubies.Get(prefs), 0);
  }
}

TEST_F(PeopleTest, PressLogsTheBusinessAndRefreshesTheScreen) {
  People& screen = Make("N1");
  Stage("N3", 1, 3, 2, "1", 5);
  keys::nNameCurrent.Set(prefs, "N3");
  screen.BafUp();
  EXPECT_TRUE(log.Contains("nNameCurrent N3"));
  // The press takes 2 of the 3 cards, and the remaining one is shown against the new target of 4,
  // with the level 2 price of 10.
  EXPECT_EQ(screen.progress2Text->text, "1/4");
  EXPECT_EQ(screen.staffCardCoefficient->text, "X2");
  EXPECT_EQ(screen.staffCardPriceText->text, "10");
  // Nothing of N1, the screen component's own business, changed.
  EXPECT_FALSE(business::peopleLevel.For("N1").Has(prefs));
}

TEST_F(PeopleTest, ANotRubiesPressLeavesTheScreenAsItWas) {
  People& screen = Make("N1");
  // A refresh would replace this text with a card count. Finding it intact shows that a press
  // refused for rubies, 4 against a price of 5, does not redraw the screen.
  screen.progress2Text->text = "before";
  Stage("N3", 1, 3, 2, "1", 4);
  keys::nNameCurrent.Set(prefs, "N3");
  screen.BafUp();
  EXPECT_EQ(screen.progress2Text->text, "before");
}

TEST_F(PeopleTest, ADamagedCoefficientEndsOnlyThatCardsRefresh) {
  People& people = Make("N4");
  // Stored as a raw string, because the typed key takes a BigNum and could not hold text that is
  // no number.
  prefs.SetString(business::peopleLevelCoefficient.For("N4").name, "x");
  people.StartCheckChanges();
  // The bad value ends the refresh task and leaves a log line; no exception reaches the caller of
  // StartCheckChanges.
  EXPECT_EQ(world.tasks().RunningCount(&people), 0u);
  EXPECT_TRUE(log.Contains("CheckChanges"));
}

}  // namespace
}  // namespace progression_test
