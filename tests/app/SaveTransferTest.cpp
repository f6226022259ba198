#include <gtest/gtest.h>

#include <sstream>

#include "app/SaveTransfer.h"
#include "app/StoreCommands.h"
#include "engine/log/Log.h"
#include "engine/prefs/SaveBackups.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "prefs/SaveFixture.h"
#include "prefs/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kNow = 1700000000;

std::string Dump(const fs::path& save) {
  engine::Log log;
  log.Capture();
  engine::SqlitePrefStore store(save, log);
  return app::DumpStore(store);
}

void Write(const fs::path& save, const std::map<std::string, engine::PrefValue>& values) {
  engine::Log log;
  log.Capture();
  engine::SqlitePrefStore store(save, log);
  for (const auto& [key, value] : values) store.Put(key, value);
  store.Flush();
}

class SaveTransfer : public testing::Test {
 protected:
  prefs_test::TempFolder folder;
  fs::path save = folder.path / "save.db";
  fs::path file = folder.path / "moved.save";
  std::ostringstream out, err;
};

TEST_F(SaveTransfer, ExportThenImportOnAFreshSaveGivesTheSameDump) {
  Write(save, {{"energy", std::string("98765432109876543210")},
               {"level", 12},
               {"N3_n", 4.5f},
               {"_language", std::string("ru")}});
  ASSERT_EQ(app::ExportSave(save, file, out, err), 0) << err.str();
  const fs::path fresh = folder.path / "other" / "save.db";
  ASSERT_EQ(app::ImportSave(fresh, file, kNow, out, err), 0) << err.str();
  EXPECT_EQ(Dump(fresh), Dump(save));
  EXPECT_NE(out.str().find("imported 4 keys"), std::string::npos) << out.str();
}

TEST_F(SaveTransfer, AnImportKeepsABackupOfTheSaveItReplaces) {
  Write(save, {{"level", 3}});
  const fs::path other = folder.path / "other.db";
  Write(other, {{"level", 20}, {"rubies", 5}});
  ASSERT_EQ(app::ExportSave(other, file, out, err), 0) << err.str();
  const std::string before = Dump(save);
  ASSERT_EQ(app::ImportSave(save, file, kNow, out, err), 0) << err.str();
  EXPECT_EQ(Dump(save), Dump(other)) << "keys the import does not hold are gone too";
  const auto backups = engine::SaveBackups(save).List();
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].kind, "before-import");
  EXPECT_EQ(Dump(backups[0].file), before);
}

// Two imports in the same second: each keeps the very save it replaced, under a name of its own.
TEST_F(SaveTransfer, TwoImportsInOneSecondKeepTwoBackups) {
  Write(save, {{"level", 1}});
  const fs::path second = folder.path / "second.save";
  Write(folder.path / "a.db", {{"level", 2}});
  Write(folder.path / "b.db", {{"level", 3}});
  ASSERT_EQ(app::ExportSave(folder.path / "a.db", file, out, err), 0) << err.str();
  ASSERT_EQ(app::ExportSave(folder.path / "b.db", second, out, err), 0) << err.str();
  const std::string own = Dump(save);
  ASSERT_EQ(app::ImportSave(save, file, kNow, out, err), 0) << err.str();
  const std::string firstImport = Dump(save);
  ASSERT_EQ(app::ImportSave(save, second, kNow, out, err), 0) << err.str();
  const auto backups = engine::SaveBackups(save).List();
  ASSERT_EQ(backups.size(), 2u);
  EXPECT_NE(backups[0].file, backups[1].file);
  EXPECT_EQ(Dump(backups[1].file), own) << "the player's own save is still kept";
  EXPECT_EQ(Dump(backups[0].file), firstImport);
  for (const auto& backup : backups)
    EXPECT_NE(out.str().find(backup.file.string()), std::string::npos) << "each import names its own backup";
}

TEST_F(SaveTransfer, ATruncatedOrForeignFileIsRefusedAndTheSaveStays) {
  Write(save, {{"level", 7}});
  const fs::path good = folder.path / "good.save";
  ASSERT_EQ(app::ExportSave(save, good, out, err), 0);
  const std::string bytes = prefs_test::ReadBytes(good);
  const fs::path foreignDb = folder.path / "foreign.db";
  {
    engine::Log log;
    log.Capture();
    engine::SqlitePrefStore(foreignDb, log).Flush();  // an empty store holds no save
  }
  struct Case {
    const char* what;
    fs::path file;
    std::string bytes;  // written to `file` unless empty
    const char* says;
  };
  const Case cases[] = {
      {"truncated", folder.path / "cut.save", bytes.substr(0, bytes.size() - 1500), "cut.save"},
      {"a text file", folder.path / "notes.txt", "level=21\n", "notes.txt"},
      {"an empty save", foreignDb, "", "holds no game"},
      {"missing", folder.path / "missing.save", "", "missing.save is not a file"},
  };
  const std::string before = Dump(save);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.bytes.empty()) prefs_test::WriteBytes(c.file, c.bytes);
    std::ostringstream out, err;
    EXPECT_EQ(app::ImportSave(save, c.file, kNow, out, err), 2);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("the save is unchanged"), std::string::npos) << err.str();
    EXPECT_EQ(Dump(save), before);
  }
  EXPECT_TRUE(engine::SaveBackups(save).List().empty()) << "nothing was replaced, so nothing was kept";
}

TEST_F(SaveTransfer, ExportNeedsASave) {
  EXPECT_EQ(app::ExportSave(save, file, out, err), 2);
  EXPECT_NE(err.str().find("there is no save at"), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
