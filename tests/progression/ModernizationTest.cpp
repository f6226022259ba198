/*
 * Exercises trading completed missions for a higher modernization level, which clears the
 * businesses and raises a coefficient. Check compares the completed count with the stored need and
 * sets the text, bar and button. Up goes further when the need is met and a higher level exists:
 * it stores the new level's values, spends the missions and removes the business keys due for
 * reset. Each test stores a state, acts, then reads the store and the display back.
 */
#include <map>

#include "ProgressionWorld.h"
#include "progression/Modernization.h"

namespace progression_test {
namespace {

namespace business = keys::business;

class ModernizationTest : public ProgressionWorld {
 protected:
  Modernization& Make() {
    engine::Object& o = Obj("Modernization");
    auto& m = o.AddComponent<Modernization>();
    m.buttonModernization = &o.AddChild("Button");
    m.progress = &ImageOn(o, "Bar");
    m.info = &TextOn(o, "Info");
    m.listShow = {&o.AddChild("Welcome")};
    m.listShow[0]->SetActive(false);
    m.listHide = {&o.AddChild("Panel")};
    Live();
    return m;
  }
  // A bought and upgraded business `number`, with staff.
  void Business(int number) {
    const std::string p = keys::BusinessPrefix(number);
    business::built.For(p).Set(prefs, 1);
    business::total.For(p).Set(prefs, BigNum(500));
    business::coefficient.For(p).Set(prefs, 4);
    business::bafNextLevelCount.For(p).Set(prefs, 100);
    business::boxIsOpen.For(p).Set(prefs, 1);
    business::x10.For(p).Set(prefs, 1);
    business::timeRecorded.For(p).Set(prefs, kEpoch);
    business::bafTotalPrev.For(p).Set(prefs, 50);
    business::bafTotal.For(p).Set(prefs, 60);
    business::bafLevel.For(p).Set(prefs, 4);
    business::bafIncome.For(p).Set(prefs, BigNum(900));
    business::bafPrice.For(p).Set(prefs, BigNum(1000));
    // From here on come the staff values, which a modernization must keep.
    business::peopleLevel.For(p).Set(prefs, 3);
    business::staffCardsCount.For(p).Set(prefs, 5);
    business::staffCardsCountNext.For(p).Set(prefs, 8);
    business::peopleLevelCoefficient.For(p).Set(prefs, BigNum(4));
  }
};

// RowAt takes the level being left. In the rows up to 14 the coefficient is 2 to the power of the
// level and the next need three times that: level 7 gives 128 and 384. Level 15 departs from this
// with 200000, and 16 has no row because nothing follows it.
TEST_F(ModernizationTest, Table) {
  struct Row {
    int level, coefficient, nextNeed;
  } rows[] = {{1, 2, 6}, {2, 4, 12}, {7, 128, 384}, {14, 16384, 49152}, {15, 32768, 200000}};
  for (const Row& r : rows) {
    EXPECT_EQ(Modernization::RowAt(r.level).coefficient, r.coefficient) << r.level;
    EXPECT_EQ(Modernization::RowAt(r.level).nextNeed, r.nextNeed) << r.level;
  }
  EXPECT_THROW(Modernization::RowAt(16), std::out_of_range);
}

// The need is 3 while none is stored, and reaching it exactly is enough for the button.
TEST_F(ModernizationTest, CheckShowsProgressAndTheButtonOnceEnoughMissionsAreDone) {
  Modernization& m = Make();
  m.Check();
  EXPECT_EQ(m.info->text, "0/3");
  EXPECT_EQ(m.progress->fillAmount, 0);
  EXPECT_FALSE(Shown(m.buttonModernization));
  keys::countCompletedQuests.Set(prefs, 2);
  m.Check();
  EXPECT_FALSE(Shown(m.buttonModernization));
  keys::countCompletedQuests.Set(prefs, 3);
  m.Check();
  EXPECT_EQ(m.info->text, "3/3");
  EXPECT_TRUE(Shown(m.buttonModernization));
}

TEST_F(ModernizationTest, PressAtLevelOneWithFiveMissionsDone) {
  // Index 21 is the last one cleared; 22 is there to show where the clearing stops.
  for (int number : {0, 1, 20, 21, 22}) Business(number);
  keys::energy.Set(prefs, BigNum(123456));
  // Two more than the need of 3. The surplus carries over, 5 - 3 = 2, and counts towards the new
  // need of 6, too little for the button to stay.
  keys::countCompletedQuests.Set(prefs, 5);
  keys::level.Set(prefs, 6);
  keys::exp.Set(prefs, 7);
  keys::rubies.Set(prefs, 99);
  keys::Chest(2).Set(prefs, 3);
  keys::QuestsCompleted(1).Set(prefs, 4);
  keys::boost.Set(prefs, 2);
  Modernization& m = Make();
  m.xp = 100;
  m.Up();

  EXPECT_EQ(keys::modernizationLevel.Get(prefs), 2);
  EXPECT_EQ(keys::modernizationLevelCoefficient.Get(prefs), 2);
  EXPECT_EQ(keys::modernizationNextLevelCount.Get(prefs), 6);
  EXPECT_EQ(keys::countCompletedQuests.Get(prefs), 2);
  EXPECT_EQ(keys::energy.Text(prefs), "0");
  EXPECT_EQ(m.info->text, "2/6");
  EXPECT_FALSE(Shown(m.buttonModernization));
  EXPECT_TRUE(Shown(m.listShow[0]));
  EXPECT_FALSE(Shown(m.listHide[0]));

  for (int number : {0, 1, 20, 21}) {
    const std::string p = keys::BusinessPrefix(number);
    SCOPED_TRACE(p);
    // An absent key passes, so a suffix added to this list is really tested only if Business
    // stores a value for it.
    for (std::string_view suffix : business::resetByModernization) EXPECT_FALSE(prefs.HasKey(p + std::string(suffix)));
    EXPECT_EQ(business::peopleLevel.For(p).Get(prefs), 3);
    EXPECT_EQ(business::staffCardsCount.For(p).Get(prefs), 5);
    EXPECT_EQ(business::staffCardsCountNext.For(p).Get(prefs), 8);
    EXPECT_EQ(business::peopleLevelCoefficient.For(p).Text(prefs), "4");
  }
  // Past buildingsCount nothing is touched.
  EXPECT_EQ(business::built.For("N22").Get(prefs), 1);
  EXPECT_EQ(keys::level.Get(prefs), 6);
  EXPECT_EQ(keys::exp.Get(prefs), 107) << "kept, and the modernization's experience added";
  EXPECT_EQ(keys::rubies.Get(prefs), 99);
  EXPECT_EQ(keys::Chest(2).Get(prefs), 3);
  // The chain keeps its position, although the count of completed missions was spent.
  EXPECT_EQ(keys::QuestsCompleted(1).Get(prefs), 4);
  EXPECT_EQ(keys::boost.Get(prefs), 2);
}

// Presses that store nothing: only the display is refreshed.
TEST_F(ModernizationTest, PressesThatChangeNothing) {
  // The first two cases are one mission short. At level 16 no further level exists, so even 500000
  // against a need of 3 changes nothing.
  struct Case {
    int level, done, need;
  } cases[] = {{1, 2, 3}, {3, 23, 24}, {16, 500000, 3}, {16, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.done << "/" << c.need);
    ClearStore();
    keys::modernizationLevel.Set(prefs, c.level);
    keys::countCompletedQuests.Set(prefs, c.done);
    keys::modernizationNextLevelCount.Set(prefs, c.need);
    Business(1);
    // Taken before Make, so it also catches a write made as the component becomes live. It covers
    // the 100 xp too, which must not be paid.
    const std::map<std::string, engine::PrefValue> before = prefs.All();
    Modernization& m = Make();
    m.xp = 100;
    m.Up();
    EXPECT_EQ(prefs.All(), before);
    EXPECT_EQ(m.info->text, std::to_string(c.done) + "/" + std::to_string(c.need));
    world.DestroyNow(m.object());
  }
}

// Having exactly the need is enough, and 49152 - 49152 leaves 0. The new values come from row 15.
TEST_F(ModernizationTest, LastModernization) {
  keys::modernizationLevel.Set(prefs, 15);
  keys::countCompletedQuests.Set(prefs, 49152);
  keys::modernizationNextLevelCount.Set(prefs, 49152);
  Make().Up();
  EXPECT_EQ(keys::modernizationLevel.Get(prefs), 16);
  EXPECT_EQ(keys::modernizationLevelCoefficient.Get(prefs), 32768);
  EXPECT_EQ(keys::modernizationNextLevelCount.Get(prefs), 200000);
  EXPECT_EQ(keys::countCompletedQuests.Get(prefs), 0);
}

}  // namespace
}  // namespace progression_test
