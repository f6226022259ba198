/*
 * Runs the export and import commands in-process on saves in a temporary folder and compares the
 * saves by their text dumps. A test writes keys into a store, exports it to a file or a stream,
 * imports the result into another save, then dumps both. Success is status 0 and a refusal is
 * status 2, with the reason looked for in the error stream. The backup list shows whether an
 * import replaced anything.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/SaveTransfer.h"
#include "app/StoreCommands.h"
#include "engine/log/Log.h"
#include "engine/prefs/SaveBackups.h"
#include "engine/prefs/SaveFile.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "prefs/SaveFixture.h"
#include "prefs/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The clock value given to every export and import, so two imports in one test fall in the same
// second.
constexpr int64_t kNow = 1700000000;

// Opens the store anew for each call and closes it on return, so the text comes from what the file
// holds and not from a store kept in memory.
std::string Dump(const fs::path& save) {
  engine::Log log;
  log.Capture();
  engine::SqlitePrefStore store(save, log);
  return app::DumpStore(store);
}

// Puts the keys and flushes before the store closes at the end of the call, so the test holds no
// store open on the save when a command runs on it.
void Write(const fs::path& save, const std::map<std::string, engine::PrefValue>& values) {
  engine::Log log;
  log.Capture();
  engine::SqlitePrefStore store(save, log);
  for (const auto& [key, value] : values) store.Put(key, value);
  store.Flush();
}

class SaveTransfer : public testing::Test {
 protected:
  // Declared first because the two paths below are built from it, and members are initialised in
  // order of declaration.
  prefs_test::TempFolder folder;
  fs::path save = folder.path / "save.db";
  fs::path file = folder.path / "moved.save";
  std::istringstream in;
  // Both streams gather the text of every command in a test, so checks search them for a part
  // instead of comparing the whole.
  std::ostringstream out, err;
};

TEST_F(SaveTransfer, ExportThenImportOnAFreshSaveGivesTheSameDump) {
  // Text, int and float values all have to survive the trip. The energy has 20 digits and exceeds
  // even an unsigned 64-bit integer, so it has to travel as text.
  Write(save, {{"energy", std::string("98765432109876543210")},
               {"level", 12},
               {"N3_n", 4.5f},
               {"_language", std::string("ru")}});
  ASSERT_EQ(app::ExportSave(save, file, kNow, out, err), 0) << err.str();
  // Nothing here creates the folder "other", so the import has to.
  const fs::path fresh = folder.path / "other" / "save.db";
  ASSERT_EQ(app::ImportSave(fresh, file, kNow, in, out, err), 0) << err.str();
  EXPECT_EQ(Dump(fresh), Dump(save));
  EXPECT_NE(out.str().find("imported 4 keys"), std::string::npos) << out.str();
}

TEST_F(SaveTransfer, AnImportKeepsABackupOfTheSaveItReplaces) {
  Write(save, {{"level", 3}});
  const fs::path other = folder.path / "other.db";
  Write(other, {{"level", 20}, {"rubies", 5}});
  ASSERT_EQ(app::ExportSave(other, file, kNow, out, err), 0) << err.str();
  // Taken before the import replaces the save, to compare with the backup afterwards.
  const std::string before = Dump(save);
  ASSERT_EQ(app::ImportSave(save, file, kNow, in, out, err), 0) << err.str();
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
  ASSERT_EQ(app::ExportSave(folder.path / "a.db", file, kNow, out, err), 0) << err.str();
  ASSERT_EQ(app::ExportSave(folder.path / "b.db", second, kNow, out, err), 0) << err.str();
  const std::string own = Dump(save);
  ASSERT_EQ(app::ImportSave(save, file, kNow, in, out, err), 0) << err.str();
  const std::string firstImport = Dump(save);
  ASSERT_EQ(app::ImportSave(save, second, kNow, in, out, err), 0) << err.str();
  const auto backups = engine::SaveBackups(save).List();
  ASSERT_EQ(backups.size(), 2u);
  // The list is newest first. Level 1 is replaced by 2, then 2 by 3, so entry 0 holds level 2 and
  // entry 1 holds level 1.
  EXPECT_NE(backups[0].file, backups[1].file);
  EXPECT_EQ(Dump(backups[1].file), own) << "the player's own save is still kept";
  EXPECT_EQ(Dump(backups[0].file), firstImport);
  for (const auto& backup : backups)
    EXPECT_NE(out.str().find(backup.file.string()), std::string::npos) << "each import names its own backup";
}

TEST_F(SaveTransfer, ATruncatedOrForeignFileIsRefusedAndTheSaveStays) {
  Write(save, {{"level", 7}});
  const fs::path good = folder.path / "good.save";
  ASSERT_EQ(app::ExportSave(save, good, kNow, out, err), 0);
  const std::string bytes = prefs_test::ReadBytes(good);
  const fs::path oldExport = folder.path / "old.save";
  engine::CopySave(save, oldExport);
  const std::string oldBytes = prefs_test::ReadBytes(oldExport);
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
  // The prefix "energy-idle-save:1:" is 19 characters long, so substr(19) keeps all that follows
  // it and only the version differs. Index 30 lies past the prefix, and swapping A for B, or
  // anything else for A, guarantees a real change.
  const Case cases[] = {
      {"a code cut short", folder.path / "cut.save", bytes.substr(0, bytes.size() - 9), "cut.save"},
      {"a changed character", folder.path / "changed.save",
       bytes.substr(0, 30) + (bytes[30] == 'A' ? 'B' : 'A') + bytes.substr(31), "is damaged"},
      {"a newer version's code", folder.path / "newer.save", "energy-idle-save:2:" + bytes.substr(19), "newer version"},
      {"an old save file cut short", folder.path / "old-cut.save", oldBytes.substr(0, oldBytes.size() / 2),
       "old-cut.save"},
      {"a text file", folder.path / "notes.txt", "level=21\n", "notes.txt: it is not a save code"},
      {"an empty save", foreignDb, "", "holds no game"},
      {"missing", folder.path / "missing.save", "", "missing.save is not a file"},
  };
  const std::string before = Dump(save);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empty bytes cover two cases: foreign.db is already on disk and must not be overwritten,
    // while missing.save must stay absent.
    if (!c.bytes.empty()) prefs_test::WriteBytes(c.file, c.bytes);
    // These hide the fixture's streams, so a message from an earlier case cannot satisfy a later
    // one.
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(app::ImportSave(save, c.file, kNow, in, out, err), 2);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("the save is unchanged"), std::string::npos) << err.str();
    EXPECT_EQ(Dump(save), before);
  }
  EXPECT_TRUE(engine::SaveBackups(save).List().empty()) << "nothing was replaced, so nothing was kept";
}

// Players may hold files written before exports were codes: a save file in our SQLite layout.
TEST_F(SaveTransfer, AnOldSaveFileStillImports) {
  Write(save, {{"level", 9}, {"rubies", 40}});
  const fs::path oldExport = folder.path / "old.save";
  // The copy ends in .save just as a code file does, so the import has to tell the two formats
  // apart by content.
  engine::CopySave(save, oldExport);
  const fs::path fresh = folder.path / "other" / "save.db";
  ASSERT_EQ(app::ImportSave(fresh, oldExport, kNow, in, out, err), 0) << err.str();
  EXPECT_EQ(Dump(fresh), Dump(save));
}

// `save export -` writes the code alone on the standard output; `save import -` reads it back.
TEST_F(SaveTransfer, TheStandardStreamsCarryTheCode) {
  Write(save, {{"level", 5}, {"energy", std::string("1234")}});
  // With "-" the code takes the output stream, so the key count is reported on the error stream.
  ASSERT_EQ(app::ExportSave(save, "-", kNow, out, err), 0) << err.str();
  const std::string code = out.str();
  EXPECT_TRUE(code.starts_with("energy-idle-save:1:")) << code;
  EXPECT_EQ(code.find('\n'), code.size() - 1) << "the code and nothing else";
  EXPECT_NE(err.str().find("exported 2 keys"), std::string::npos) << err.str();
  const fs::path fresh = folder.path / "other" / "save.db";
  // The pasted text still ends in the export's newline, which the import has to accept.
  std::istringstream pasted(code);
  ASSERT_EQ(app::ImportSave(fresh, "-", kNow, pasted, out, err), 0) << err.str();
  EXPECT_EQ(Dump(fresh), Dump(save));
  std::istringstream junk("hello");
  // A stream of its own, as err already holds the messages of the export.
  std::ostringstream junkErr;
  EXPECT_EQ(app::ImportSave(fresh, "-", kNow, junk, out, junkErr), 2);
  EXPECT_NE(junkErr.str().find("the standard input: it is not a save code"), std::string::npos) << junkErr.str();
}

// No store is written first, so the save path names no file. The refusal must also leave no export
// file behind.
TEST_F(SaveTransfer, ExportNeedsASave) {
  EXPECT_EQ(app::ExportSave(save, file, kNow, out, err), 2);
  EXPECT_NE(err.str().find("there is no save at"), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
