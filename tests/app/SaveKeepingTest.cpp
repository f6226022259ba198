/*
 * Checks that a player's progress survives a damaged save, starting over and an import that fails,
 * by way of the backups kept of the save. The game and its driver run inside the test process: a
 * test prepares the files, calls Start, then steers the game with driver commands. Checks are
 * partly `expect` commands and partly backup files read back. A save the game is to meet on
 * opening must be written before Start, and game time passes when a command such as `advance` runs
 * it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "app/ScriptLine.h"
#include "engine/prefs/SaveBackups.h"
#include "engine/prefs/SaveFile.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "prefs/SaveFixture.h"
#include "prefs/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kEpoch = 1700000000;

// The main scene on a save of its own, played through the driver's commands.
class SaveKeepingTest : public testing::Test {
 protected:
  // The store goes out of scope at the end, so a test can then copy the file or write over it.
  // Energy is stored as text, level as an integer.
  void WriteSave(int level) {
    engine::Log log;
    log.Capture();
    engine::SqlitePrefStore store(save, log);
    store.SetInt("level", level);
    store.SetString("energy", "5000");
    store.Flush();
  }
  void Start() {
    app::GameConfig config;
    config.assetsDir = ENERGY_IDLE_ASSETS;
    config.savePath = save;
    config.epoch = kEpoch;
    game = std::make_unique<app::GameApp>(config);
    driver = std::make_unique<app::HeadlessDriver>(*game, 60, answers);
  }
  void Run(const std::string& line) { driver->Execute(app::ScriptLine(line)); }
  // Keeps the order of List, newest first: the last test takes front() as the newest.
  std::vector<engine::SaveBackups::Backup> Kept(const std::string& kind) const {
    std::vector<engine::SaveBackups::Backup> kept;
    for (auto& backup : engine::SaveBackups(save).List())
      if (backup.kind == kind) kept.push_back(backup);
    return kept;
  }

  prefs_test::TempFolder folder;
  fs::path save = folder.path / "save.db";
  std::ostringstream answers;
  std::unique_ptr<app::GameApp> game;
  std::unique_ptr<app::HeadlessDriver> driver;
};

TEST_F(SaveKeepingTest, ADamagedSaveOffersItsNewestGoodBackup) {
  WriteSave(7);
  // Must come before the save is overwritten, while there is still a good file to copy. Dated 7200
  // seconds before the game's start, it makes the offer read 2 h. 0 m. 0 s.
  engine::SaveBackups(save).MakeDue(kEpoch - 7200);
  prefs_test::WriteBytes(save, "this is no longer a database of any kind, just words" + std::string(4000, '!'));
  Start();
  Run("advance 0.1");
  Run("expect visible BackupOffer = 1");
  Run("expect text Progression/BackupOfferRoot/BackupOffer/Panel/Info = 2 h. 0 m. 0 s");
  Run("tap RestoreButton");
  Run("advance 0.1");
  Run("expect get level = 7");
  Run("expect get energy = 5000");
  Run("expect visible BackupOffer = 0");
  ASSERT_EQ(Kept("before-restore").size(), 1u) << "the new save it replaced is kept too";

  Run("restart");
  Run("advance 0.1");
  Run("expect get level = 7");
  Run("expect visible BackupOffer = 0");
}

TEST_F(SaveKeepingTest, ADeclinedOfferPlaysOnTheNewSave) {
  WriteSave(7);
  engine::SaveBackups(save).MakeDue(kEpoch - 60);
  prefs_test::WriteBytes(save, std::string(8192, 'x'));
  Start();
  Run("advance 0.1");
  Run("tap DeclineButton");
  Run("advance 0.1");
  Run("expect visible BackupOffer = 0");
  Run("expect get level = (absent)");
  // back() is the oldest backup, here the one made before the damage.
  EXPECT_EQ(std::get<int32_t>(engine::ReadWholeSave(engine::SaveBackups(save).List().back().file).at("level")), 7)
      << "the backup stays for another day";
}

TEST_F(SaveKeepingTest, NoOfferWithoutAGoodBackup) {
  // No MakeDue here, so when the save is spoiled nothing good is left to offer.
  WriteSave(7);
  prefs_test::WriteBytes(save, std::string(8192, 'x'));
  Start();
  Run("advance 0.1");
  Run("expect visible BackupOffer = 0");
}

TEST_F(SaveKeepingTest, StartOverAsksTwiceAndKeepsABackup) {
  Start();
  Run("set level int 9");
  Run("advance 0.1");
  const std::string question = "Progression/SettingsRoot/Settings/Panel/";
  Run("tap MenuButton");
  Run("advance 0.2");
  Run("tap SettingsButton");
  Run("advance 0.2");
  Run("tap StartOverButton");
  // No closes the question and keeps level 9; on the second round one Yes only brings up the other
  // question, and the level goes at the second Yes.
  Run("tap " + question + "FirstQuestion/NoButton");
  Run("expect visible " + question + "FirstQuestion = 0");
  Run("expect get level = 9");

  Run("tap StartOverButton");
  Run("tap " + question + "FirstQuestion/YesButton");
  Run("expect visible " + question + "SecondQuestion = 1");
  Run("expect get level = 9");
  Run("tap " + question + "SecondQuestion/YesButton");
  Run("advance 0.1");
  Run("expect get level = (absent)");
  Run("expect visible Progression/SettingsRoot/Settings = 0");
  const auto kept = Kept("before-start-over");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(std::get<int32_t>(engine::ReadWholeSave(kept[0].file).at("level")), 9);
}

// An import replaces the save only after a backup of it is kept: where none can be (the backups'
// folder is a file here, which stops even a user the permissions do not), nothing changes and
// the panel says so, rather than "loading" on.
TEST_F(SaveKeepingTest, AnImportThatCannotKeepABackupReplacesNothing) {
  Start();
  Run("set level int 9");
  Run("advance 0.1");
  const fs::path backups = engine::SaveBackups(save).folder();
  // The folder has to go first, as a file cannot be written under its name while it is there.
  fs::remove_all(backups);
  prefs_test::WriteBytes(backups, "not a folder");
  const std::string panel = "Progression/SaveTransfer/Window/Panel/";
  Run("call Progression/SaveTransfer SaveTransferPanel Open");
  // Level 7, energy 1234567.
  Run("copy energy-idle-save:1:vsR06AAAAABlU/EAAmkFbGV2ZWwAAAAHdAZlbmVyZ3kHMTIzNDU2Nw==");
  Run("tap " + panel + "PasteButton");
  Run("tap " + panel + "Question/YesButton");
  Run("advance 0.1");
  Run("expect get level = 9");
  Run("expect visible " + panel + "Messages/Failed = 1");
  Run("expect visible " + panel + "Messages/Loading = 0");
  Run("expect log ~ nothing replaced, as no backup of it could be kept");
}

TEST_F(SaveKeepingTest, BackupsAreMadeWhilePlaying) {
  Start();
  Run("advance 1");
  ASSERT_EQ(Kept("hour").size(), 1u);
  // A change of the frames just before the copy is in it, not only what the save's file held.
  Run("set level int 12");
  // An hour on, a second hourly backup is due, but not a second daily one, as 3600 seconds fall
  // short of a day's 86400.
  Run("clock +3600");
  Run("advance 0.1");
  const auto hourly = Kept("hour");
  ASSERT_EQ(hourly.size(), 2u);
  EXPECT_EQ(Kept("day").size(), 1u);
  EXPECT_EQ(std::get<int32_t>(engine::ReadWholeSave(hourly.front().file).at("level")), 12);
}

}  // namespace
