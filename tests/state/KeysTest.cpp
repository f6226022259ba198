/*
 * Checks the typed keys through which saved values are read from and written to a preference
 * store: their names, defaults, conversions and failures. A key turns its value into one of the
 * store's own kinds, with big numbers and times kept as strings and counts as ints. Several tests
 * therefore write through the key and look at the raw entry, or the other way round, which catches
 * a mistake made alike in both directions. Tests about reports attach a capturing log to the store
 * before the first write.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "state/Keys.h"
#include "state/ParseError.h"

namespace {

TEST(Keys, PerBusinessNamesArePrefixPlusSuffix) {
  EXPECT_EQ(keys::business::bafIncome.For("N3").name, "N3BafIncome");
  // BusinessPrefix puts N before the number, so 12 gives N12 and the whole key is N12_n; zero is a
  // valid number too.
  EXPECT_EQ(keys::business::progress.For(keys::BusinessPrefix(12)).name, "N12_n");
  EXPECT_EQ(keys::business::timeRecorded.For(keys::BusinessPrefix(0)).name, "N0TimeRecorded");
  EXPECT_EQ(keys::business::built.For("N3").fallback, 0);
  EXPECT_EQ(keys::business::staffCardsCountNext.For("N3").fallback, 2);
}

TEST(Keys, NumberedKeys) {
  EXPECT_EQ(keys::QuestsCompleted(1).name, "QuestsCompletedN1");
  EXPECT_EQ(keys::QuestsCompleted(5).name, "QuestsCompletedN5");
  EXPECT_EQ(keys::Chest(3).name, "chest3");
  // A number outside the range throws instead of forming a name, so no value can end up under an
  // entry such as QuestsCompletedN6.
  EXPECT_THROW(keys::QuestsCompleted(6), std::out_of_range);
  EXPECT_THROW(keys::Chest(0), std::out_of_range);
}

TEST(Keys, ModernizationResetSparesTheStaffKeys) {
  // Duplicates collapse in the set, so the 12 below counts distinct suffixes and has to change
  // when a suffix joins or leaves the list.
  const std::set<std::string_view> reset(keys::business::resetByModernization.begin(),
                                         keys::business::resetByModernization.end());
  EXPECT_EQ(reset.size(), 12u);
  for (auto staff : {keys::business::peopleLevel.suffix, keys::business::staffCardsCount.suffix,
                     keys::business::staffCardsCountNext.suffix, keys::business::peopleLevelCoefficient.suffix}) {
    EXPECT_FALSE(reset.count(staff)) << staff;
  }
  EXPECT_TRUE(reset.count("BafPrice"));
  EXPECT_TRUE(reset.count("TimeRecorded"));
}

TEST(Keys, FreshStoreReadsDefaultsWithoutWriting) {
  engine::MemoryPrefStore prefs;
  EXPECT_EQ(keys::level.Get(prefs), 1);
  EXPECT_EQ(keys::energy.Get(prefs), BigNum(0));
  EXPECT_EQ(keys::destroyID.Get(prefs), -1);
  EXPECT_EQ(keys::countCompletedQuests.Get(prefs), 0);
  // A default given by the caller takes the place of the key's own: the same missing entry reads 0
  // above and 3 here.
  EXPECT_EQ(keys::countCompletedQuests.Get(prefs, 3), 3);
  EXPECT_EQ(keys::languageIndex.Get(prefs, -1), -1);
  EXPECT_EQ(keys::timeBoost.Get(prefs, 1'700'000'000), 1'700'000'000);
  EXPECT_EQ(keys::business::bafIncome.For("N1").Get(prefs, "2"), BigNum(2));
  EXPECT_EQ(keys::business::peopleLevelCoefficient.For("N1").Get(prefs), BigNum(1));
  EXPECT_EQ(keys::business::progress.For("N1").Get(prefs), "0.001");
  // A read that stored its default would freeze it: a later change of the default would no longer
  // reach that store.
  EXPECT_TRUE(prefs.All().empty());
}

TEST(Keys, ValuesRoundTripInTheirKinds) {
  engine::MemoryPrefStore prefs;
  // Forty digits fit no machine integer, so a conversion through int64_t anywhere on the way would
  // show.
  const BigNum huge = BigNum::Parse("-" + std::string(40, '7'));
  keys::energy.Set(prefs, huge);
  EXPECT_EQ(keys::energy.Get(prefs), huge);
  EXPECT_EQ(prefs.GetString("energy", ""), huge.ToString());
  EXPECT_EQ(keys::energy.Text(prefs), huge.ToString());

  keys::business::timeRecorded.For("N2").Set(prefs, 1'700'000'123);
  EXPECT_EQ(prefs.GetString("N2TimeRecorded", ""), "1700000123");
  EXPECT_EQ(keys::business::timeRecorded.For("N2").Get(prefs, 0), 1'700'000'123);

  keys::rubies.Set(prefs, 10000);
  EXPECT_EQ(prefs.GetInt("rubies", 0), 10000);
  EXPECT_TRUE(keys::rubies.Has(prefs));
  keys::rubies.Delete(prefs);
  EXPECT_FALSE(keys::rubies.Has(prefs));
}

// Points in time are read as floating-point text and truncated toward zero.
TEST(Keys, UnixSecondsText) {
  engine::MemoryPrefStore prefs;
  const auto key = keys::timeOfLastActivity;
  struct Case {
    std::string stored;
    int64_t read;
  };
  // Truncation goes toward zero, so -12.7 reads as -12 and not -13. An exponent is accepted as
  // long as the result fits.
  for (const Case& c : {Case{"1700000000", 1700000000}, Case{" 1700000000.9 ", 1700000000}, Case{"-12.7", -12},
                        Case{"+5", 5}, Case{"1.7e9", 1700000000}}) {
    prefs.SetString("TimeOfLastActivity", c.stored);
    EXPECT_EQ(key.Get(prefs, 0), c.read) << c.stored;
  }
  // Floating-point parsers commonly accept nan and inf, and 1e30 is a valid number far beyond
  // int64_t. Converting any of them to an integer is undefined behaviour, so they have to be
  // refused before that step.
  for (std::string bad : {"", "soon", "1,5", "nan", "inf", "1e30", "+-5"}) {
    prefs.SetString("TimeOfLastActivity", bad);
    EXPECT_THROW(key.Get(prefs, 0), ParseError) << bad;
  }
}

// The log then says which key holds the damaged text, and what it holds.
TEST(Keys, DamagedTextThrowsNamingTheKeyAndTheText) {
  engine::MemoryPrefStore prefs;
  prefs.SetString("N4Total", "12a");
  prefs.SetString("TimeBoost", "soon");
  try {
    keys::business::total.For("N4").Get(prefs);
    FAIL() << "no error";
  } catch (const ParseError& e) {
    EXPECT_STREQ(e.what(), R"(stored "N4Total": cannot read "12a" as a whole number)");
    // Only the message gains the name of the key; text() still gives the bare stored text.
    EXPECT_EQ(e.text(), "12a");
  }
  try {
    keys::timeBoost.Get(prefs, 0);
    FAIL() << "no error";
  } catch (const ParseError& e) {
    EXPECT_STREQ(e.what(), R"(stored "TimeBoost": cannot read "soon" as a number of seconds)");
  }
}

TEST(Keys, AddStopsAtTheEndsOfTheIntRange) {
  struct Case {
    int32_t stored;
    // The change is wider than the stored value, and -5 + INT64_MIN lies below even the 64-bit
    // range, so adding first and checking afterwards would overflow.
    int64_t delta;
    int32_t kept;
    bool reported;
  };
  // Landing exactly on a limit is not reported, being held back by it is: 2147483640 + 7 gives the
  // maximum quietly, while 2147483647 + 5 stays at the maximum and leaves a line in the log.
  const Case cases[] = {
      {5, 3, 8, false},
      {2147483640, 7, 2147483647, false},
      {2147483647, 5, 2147483647, true},
      {-2147483647, -1, -2147483647 - 1, false},
      {-2147483647 - 1, -1, -2147483647 - 1, true},
      {0, INT64_MAX, 2147483647, true},
      {-5, INT64_MIN, -2147483647 - 1, true},
  };
  for (const Case& c : cases) {
    // A new store and log for each case keep one case's report from answering for the next.
    engine::MemoryPrefStore prefs;
    engine::Log log;
    log.Capture();
    prefs.ReportTo(&log);
    keys::rubies.Set(prefs, c.stored);
    EXPECT_EQ(keys::rubies.Add(prefs, c.delta), c.kept) << c.stored << " + " << c.delta;
    EXPECT_EQ(keys::rubies.Get(prefs), c.kept);
    EXPECT_EQ(log.Contains("stored \"rubies\" would pass the 32-bit range"), c.reported) << c.stored;
  }
}

TEST(Keys, NegativeAmountsAreDamagedAndAKeyOfAnotherKindIsReported) {
  engine::MemoryPrefStore prefs;
  engine::Log log;
  log.Capture();
  prefs.ReportTo(&log);
  // Set accepts a negative value; it is GetNonNegative that refuses it on the way out.
  keys::business::bafPrice.For("N1").Set(prefs, BigNum(-4));
  keys::boost.Set(prefs, -1);
  try {
    // The default "4" must not stand in for the bad value: it is meant for a missing entry, and
    // this one exists.
    keys::business::bafPrice.For("N1").GetNonNegative(prefs, "4");
    ADD_FAILURE() << "a negative price was read";
  } catch (const ParseError& e) {
    EXPECT_STREQ(e.what(), "stored \"N1BafPrice\": cannot read \"-4\" as a value of zero or more");
  }
  EXPECT_THROW(keys::boost.GetNonNegative(prefs), ParseError);
  keys::boost.Set(prefs, 0);
  EXPECT_EQ(keys::boost.GetNonNegative(prefs), 0);

  prefs.SetFloat("rubies", 1.5f);
  EXPECT_EQ(keys::rubies.Get(prefs), 0);
  // The second read gives the same default but adds no line, so repeated reads do not flood the
  // log.
  EXPECT_EQ(keys::rubies.Get(prefs), 0);
  EXPECT_EQ(log.Lines(),
            std::vector<std::string>{"stored \"rubies\" holds a float, not an int: it reads as its default"});
}

}  // namespace
