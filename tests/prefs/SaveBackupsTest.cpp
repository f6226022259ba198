/*
 * Tests the backups kept of a save, and the copying and reading of whole save files. Each test
 * makes a real save in its own temporary folder, then drives the backups with times passed in as
 * plain seconds, so ten days go by without waiting. MakeDue() makes the copies that are due at a
 * given time, Keep() makes one of a named kind at once, and List() gives them newest first, which
 * several checks lean on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/log/Log.h"
#include "engine/prefs/PrefDbError.h"
#include "engine/prefs/SaveBackups.h"
#include "engine/prefs/SaveFile.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "prefs/SaveFixture.h"
#include "prefs/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using prefs_test::TempFolder;

constexpr int64_t kStart = 1700000000;
constexpr int64_t kHour = 3600;

// The store is closed when this returns, so the save is complete on disk before a test copies or
// cuts it. One value of each kind goes in: an integer, a text and a float.
void WriteSave(const fs::path& path, int level) {
  engine::Log log;
  log.Capture();
  engine::SqlitePrefStore store(path, log);
  store.SetInt("level", level);
  store.SetString("energy", "12345678901234567890");
  store.SetFloat("N1_n", 0.25f);
  store.Flush();
}

std::map<std::string, int> Kinds(const engine::SaveBackups& backups) {
  std::map<std::string, int> count;
  for (const auto& backup : backups.List()) ++count[backup.kind];
  return count;
}

TEST(SaveBackups, KeepOneAnHourForADayAndOneADayForAWeek) {
  TempFolder folder;
  const fs::path save = folder.path / "save.db";
  engine::SaveBackups backups(save);
  backups.MakeDue(kStart);
  EXPECT_TRUE(backups.List().empty()) << "no save yet, nothing to copy";

  WriteSave(save, 3);
  backups.MakeDue(kStart);
  EXPECT_EQ(Kinds(backups), (std::map<std::string, int>{{"day", 1}, {"hour", 1}}));
  backups.MakeDue(kStart + kHour / 2);
  EXPECT_EQ(Kinds(backups)["hour"], 1) << "the next hourly copy is not due yet";
  // 240 hourly calls end at day 10. Hourly copies aged 0 to 23 hours make 24, daily ones aged 0 to
  // 6 days make 7. The daily copy aged exactly 7 days is gone, hence the strict less-than below.
  for (int64_t at = kStart + kHour; at <= kStart + 10 * 24 * kHour; at += kHour) backups.MakeDue(at);
  EXPECT_EQ(Kinds(backups), (std::map<std::string, int>{{"day", 7}, {"hour", 24}}));
  for (const auto& backup : backups.List()) {
    const int64_t age = kStart + 10 * 24 * kHour - backup.madeAt;
    EXPECT_LT(age, backup.kind == "hour" ? 24 * kHour : 7 * 24 * kHour) << backup.file;
  }
  EXPECT_EQ(std::get<int32_t>(engine::ReadWholeSave(backups.List().front().file).at("level")), 3);
}

std::vector<fs::path> FilesOf(const engine::SaveBackups& backups, const std::string& kind) {
  std::vector<fs::path> files;
  for (const auto& backup : backups.List())
    if (backup.kind == kind) files.push_back(backup.file);
  return files;
}

// A clock set back leaves the newest copies dated ahead of it. Checked every 5 minutes as the
// game does, no copy falls due until the clock has gone forward by the copy's span, so every
// daily copy stays, whichever way the clock went.
TEST(SaveBackups, AClockSetBackKeepsEveryCopy) {
  for (const int64_t back : {kHour, 24 * kHour, 400 * 24 * kHour}) {
    SCOPED_TRACE("set back by " + std::to_string(back) + " s");
    TempFolder folder;
    const fs::path save = folder.path / "save.db";
    WriteSave(save, 1);
    int64_t now = kStart;
    {
      engine::SaveBackups week(save);
      // Eight calls a day apart, from day 0 to day 7, each make a daily and an hourly copy. The
      // first daily one is dropped, leaving 7; all 8 hourly ones stay, as up to 24 are kept.
      for (; now <= kStart + 7 * 24 * kHour; now += 24 * kHour) week.MakeDue(now);
    }
    engine::SaveBackups backups(save);  // the next start, with the clock set back
    const auto daily = FilesOf(backups, "day");
    ASSERT_EQ(daily.size(), 7u);
    // Copies are numbered upwards, so the rise of the newest number counts the copies made since,
    // whatever dates they bear.
    const int64_t lastNumber = backups.List().front().number;
    now = kStart + 7 * 24 * kHour - back;  // behind the last copies, made at kStart + 7 days
    // 60 checks 300 s apart cover 4 h 55 min, too short for a new daily copy even when the clock
    // went back by only an hour.
    for (int check = 0; check < 12 * 5; ++check, now += 300) backups.MakeDue(now);
    EXPECT_EQ(FilesOf(backups, "day"), daily);
    // Five hours of the clock going forward: five hourly copies at most, none at every check.
    EXPECT_LE(backups.List().front().number - lastNumber, 5);
    EXPECT_EQ(FilesOf(backups, "hour").size(), 8 + static_cast<size_t>(backups.List().front().number - lastNumber));
  }
}

TEST(SaveBackups, KeepTheLastTenCopiesMadeBeforeTheSaveWasReplaced) {
  TempFolder folder;
  const fs::path save = folder.path / "save.db";
  WriteSave(save, 1);
  engine::SaveBackups backups(save);
  for (int i = 0; i < 12; ++i) backups.Keep("before-import", kStart + i);
  // The copies this adds are dated after the twelve, so the oldest entry is still a before-import
  // one: 12 made and 10 kept drops those at kStart and kStart + 1.
  backups.MakeDue(kStart + 12);
  EXPECT_EQ(Kinds(backups)["before-import"], 10);
  EXPECT_EQ(backups.List().back().madeAt, kStart + 2) << "the two oldest went";
}

TEST(SaveBackups, TheNewestGoodOneSkipsDamagedCopies) {
  TempFolder folder;
  const fs::path save = folder.path / "save.db";
  WriteSave(save, 5);
  engine::SaveBackups backups(save);
  const fs::path older = backups.Keep("hour", kStart);
  const fs::path newer = backups.Keep("hour", kStart + kHour);
  // The first 1000 bytes still hold SQLite's 100-byte header, so the damage shows only when more
  // of the file is read.
  prefs_test::WriteBytes(newer, prefs_test::ReadBytes(newer).substr(0, 1000));
  ASSERT_TRUE(backups.NewestGood());
  EXPECT_EQ(backups.NewestGood()->file, older);
}

TEST(SaveFile, ACopyReadsBackAsTheSameValuesInOneFile) {
  TempFolder folder;
  const fs::path save = folder.path / "save.db";
  WriteSave(save, 9);
  // The folder of the copy does not exist yet, so CopySave() has to make it.
  const fs::path copy = folder.path / "copy" / "portable.save";
  engine::CopySave(save, copy);
  EXPECT_EQ(engine::ReadWholeSave(copy), engine::ReadWholeSave(save));
  EXPECT_FALSE(fs::exists(folder.path / "copy" / "portable.save-wal"));
  EXPECT_EQ(fs::directory_iterator(folder.path / "copy")->path().filename(), "portable.save") << "no partial file left";
}

TEST(SaveFile, AFileThatIsNotAWholeSaveIsRefusedByName) {
  TempFolder folder;
  const fs::path save = folder.path / "save.db";
  WriteSave(save, 2);
  const std::string bytes = prefs_test::ReadBytes(save);
  struct Case {
    const char* what;
    std::string bytes;
  };
  // SQLite's file header is 100 bytes long, so the last case has the right signature but no whole
  // page.
  const Case cases[] = {
      {"empty", ""},
      {"a text file", "level=99\n"},
      {"truncated", bytes.substr(0, bytes.size() / 2)},
      {"the header only", bytes.substr(0, 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = folder.path / "bad.save";
    prefs_test::WriteBytes(file, c.bytes);
    try {
      engine::ReadWholeSave(file);
      ADD_FAILURE() << "read";
    } catch (const engine::PrefDbError& e) {
      EXPECT_NE(std::string(e.what()).find("bad.save"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
