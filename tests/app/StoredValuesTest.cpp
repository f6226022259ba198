#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/DriverFixture.h"

namespace app_test {
namespace {

// Values a save can hold that the game never writes, or sums past the ends of a stored int:
// each costs at most its own key, and the game pays and charges as it should around it.
class StoredValues : public DriverFixture {
 protected:
  // Runs SQL on the save with the game closed, as a damaged file would hold it.
  void Damage(const char* sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
};

TEST_F(StoredValues, AreReadSoundlyAndSumsStopAtTheEndsOfTheRange) {
  // A game that has had its gift and holds 50 rubies, played before each case.
  const std::string played = "set startupGiftGranted int 1\nset rubies int 50\nadvance 0.1\n";
  struct Case {
    const char* what;
    std::string before;  // the first run, on a fresh save
    const char* sql;     // then done to the file (none: nothing)
    std::string then;    // the second run, its expectations
  } cases[] = {
      {"a damaged gift flag grants no second gift", played,
       "UPDATE prefs SET value = 'yes' WHERE key = 'startupGiftGranted'",
       "advance 0.5\nexpect get rubies = 50\n"},
      {"a TimeBoost that does not read: the next boost video pays its hours",
       played + "set TimeBoost text soon\n", nullptr,
       "call AdMob AdMob RequestVideoAd 2\nadvance 15\nexpect get TimeBoost ~ 17000144\n"
       "advance 1\nexpect get boost = 2\n"},
      {"\"-0\" as a price buys no upgrade", played + "set N1Built int 1\nset N1BoxIsOpen int 1\n", nullptr,
       "set energy text 1000\nset N1BafPrice text -0\ncall Page1/N1 N1 Upgrade\nexpect get energy = 1000\n"
       "expect get N1BafPrice = -0\nexpect get pumpingObjectsCount = (absent)\n"},
      {"rubies of a video stop at the top", played + "set rubies int 2147483640\n", nullptr,
       "call AdMob AdMob RequestVideoAd 0\nadvance 15\nexpect get rubies = 2147483647\n"
       "expect get viewedAds = 1\n"},
      {"a chest of a video and the videos watched stop at the top",
       played + "set chest1 int 2147483647\nset viewedAds int 2147483647\n", nullptr,
       "call AdMob AdMob RequestVideoAd 1\nadvance 15\nexpect get chest1 = 2147483647\n"
       "expect get viewedAds = 2147483647\n"},
      {"rubies of a purchase stop at the top", played + "set rubies int 2147483600\n", nullptr,
       "tap ShopButton\nadvance 0.2\npurchase n1 t-1\nadvance 0.1\nexpect get rubies = 2147483647\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GameRun first = RunScript(c.before, {"--fresh-save", "--epoch", "1700000000"});
    ASSERT_EQ(first.status, 0) << first.err;
    if (c.sql) Damage(c.sql);
    const GameRun second = RunScript(c.then, {"--epoch", "1700000000"});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.err.find("runtime error"), std::string::npos) << second.err;
  }
}

}  // namespace
}  // namespace app_test
