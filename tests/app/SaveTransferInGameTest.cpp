// Settings → Save, through the driver: what the game exports, imported on a fresh save, gives
// the same dump; a refused code leaves the save as it was, with no backup made.
#include <gtest/gtest.h>

#include "app/DriverFixture.h"
#include "engine/prefs/SaveBackups.h"

namespace {

using app_test::Lines;

constexpr const char* kOpenSave =
    "tap Progression/ProgressionMenu/MenuButton\n"
    "tap Progression/ProgressionMenu/Menu/Panel/SettingsButton\n"
    "advance 0.3\n"
    "tap Progression/SettingsRoot/Settings/Panel/SaveButton\n";
constexpr const char* kPaste = "tap Progression/SaveTransfer/Window/Panel/PasteButton\n";
constexpr const char* kYes = "tap Progression/SaveTransfer/Window/Panel/Question/YesButton\n";

class SaveTransferInGame : public app_test::DriverFixture {
 protected:
  // The answers of `script` run on the save, one a line.
  std::vector<std::string> Answers(const std::string& script) {
    const app_test::GameRun run = RunScript(script, {"--epoch", "1700000000"});
    EXPECT_EQ(run.status, 0) << run.err;
    return Lines(run.out);
  }
};

TEST_F(SaveTransferInGame, AnExportImportedOnAFreshSaveGivesTheSameDump) {
  const auto exported =
      Answers(std::string("advance 3\ntap N1\nadvance 12\nset level int 9\nset rubies int 77\n") + kOpenSave +
              "tap Progression/SaveTransfer/Window/Panel/ExportButton\nclipboard\nrestart\ndump\n");
  ASSERT_EQ(exported.size(), 2u);
  const std::string& code = exported[0];
  const std::string& dump = exported[1];
  ASSERT_NE(dump.find("\"rubies\""), std::string::npos) << dump;

  save = temp.path / "fresh" / "save.db";
  // A new world starts on the imported save as one does on the exported save after a restart:
  // at the same moment of the clock, each brings its running businesses up to date alike.
  const auto imported = Answers("advance 15\ncopy " + code + "\n" + kOpenSave + kPaste + kYes + "dump\n");
  ASSERT_EQ(imported.size(), 1u);
  EXPECT_EQ(imported[0], dump);
  const auto backups = engine::SaveBackups(save).List();
  ASSERT_FALSE(backups.empty());
  EXPECT_EQ(backups[0].kind, "before-import");
}

TEST_F(SaveTransferInGame, ARefusedCodeLeavesTheSaveAsItWas) {
  const std::string good = Answers(std::string("set level int 4\n") + kOpenSave +
                                   "tap Progression/SaveTransfer/Window/Panel/ExportButton\n"
                                   "clipboard\n")
                               .at(0);
  const std::string changed = good.substr(0, 40) + (good[40] == 'A' ? 'B' : 'A') + good.substr(41);
  const std::string refused[] = {"not a code", "energy-idle-save:2:" + good.substr(19), changed,
                                 good.substr(0, good.size() / 2)};
  std::string script = std::string(kOpenSave) + "dump\n";
  for (const std::string& code : refused)
    script +=
        "copy " + code + "\n" + kPaste + "expect visible Progression/SaveTransfer/Window/Panel/Question = 0\ndump\n";
  const auto dumps = Answers(script);
  ASSERT_EQ(dumps.size(), 1 + std::size(refused));
  for (size_t i = 1; i < dumps.size(); ++i) EXPECT_EQ(dumps[i], dumps[0]) << "after " << refused[i - 1];
  EXPECT_NE(dumps[0].find("\"level\":{\"kind\":\"int\",\"value\":4}"), std::string::npos) << dumps[0];
  for (const auto& backup : engine::SaveBackups(save).List())
    EXPECT_NE(backup.kind, "before-import") << "nothing replaced, nothing kept";
}

}  // namespace
