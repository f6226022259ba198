/*
 * Runs one set of tests against the in-memory and the SQLite store, so both must behave alike
 * behind `PrefStore`. The fixture builds a new store in a temporary folder for each test, through
 * the factory in the test's parameter. The tests cover defaults, value kinds, deletion, cached
 * slots and the change count, mostly by writing through one path, such as a name, and reading
 * through another, such as a slot.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "prefs/TempFolder.h"

namespace {

using engine::PrefStore;
using engine::PrefValue;

// A name for the test's title and a factory. Both backends share the factory's signature, though
// the memory one ignores the path and the log.
struct Backend {
  const char* name;
  std::function<std::unique_ptr<PrefStore>(const std::filesystem::path&, engine::Log&)> make;
};

void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }

// Members are destroyed in reverse order, so `store` goes first, while the log given to it and the
// folder holding its file still exist. Keep it declared last.
class PrefStoreTest : public testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    log.Capture();
    store = GetParam().make(folder.path / "save.db", log);
  }

  prefs_test::TempFolder folder;
  engine::Log log;
  std::unique_ptr<PrefStore> store;
};

TEST_P(PrefStoreTest, FreshStoreGivesEveryDefaultAndReadsWriteNothing) {
  EXPECT_EQ(store->GetInt("level", 1), 1);
  EXPECT_EQ(store->GetInt("destroyID", -1), -1);
  EXPECT_EQ(store->GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(store->GetString("energy", "0"), "0");
  EXPECT_FALSE(store->HasKey("level"));
  EXPECT_EQ(store->Get("level"), std::nullopt);
  // Commits after the reads, so a getter that stored its default would show up in `All()`.
  store->Commit();
  EXPECT_TRUE(store->All().empty());
}

TEST_P(PrefStoreTest, EachKeyKeepsItsKindAndOtherGettersGiveTheirDefault) {
  store->SetInt("rubies", 7);
  store->SetFloat("volume", 0.25f);
  store->SetString("energy", "12");
  // What each getter must return for one key. The defaults passed below (-1, -1.0f, "none") differ
  // from the stored values, so a conversion would be noticed: "energy" holds the text "12", and
  // `GetInt` must give -1, not 12.
  struct Case {
    const char* key;
    int32_t asInt;
    float asFloat;
    std::string asText;
  };
  for (const Case& c :
       {Case{"rubies", 7, -1.0f, "none"}, Case{"volume", -1, 0.25f, "none"}, Case{"energy", -1, -1.0f, "12"}}) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store->HasKey(c.key));
    EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(store->GetFloat(c.key, -1.0f), c.asFloat);
    EXPECT_EQ(store->GetString(c.key, "none"), c.asText);
    EXPECT_EQ(store->ViewString(c.key, "none"), c.asText);
    // The slot is made for this one call, so it has no earlier lookup to lean on.
    EXPECT_EQ(store->ViewString(engine::PrefSlot(c.key), "none"), c.asText);
  }
  EXPECT_EQ(store->Get("volume"), PrefValue(0.25f));

  // A later write of another kind replaces the kind too.
  store->SetFloat("rubies", 3.5f);
  // The int 7 must be gone, not kept beside the new float.
  EXPECT_EQ(store->GetInt("rubies", -1), -1);
  EXPECT_EQ(store->GetFloat("rubies", -1.0f), 3.5f);
}

TEST_P(PrefStoreTest, SetIsSeenAtOnceAndDeleteRemovesTheKey) {
  store->SetInt("step", 3);
  EXPECT_EQ(store->GetInt("step", 0), 3);
  store->SetInt("step", 4);
  EXPECT_EQ(store->GetInt("step", 0), 4);
  store->Commit();
  // The key has been committed by now, so the delete has to undo a value already handed over, not
  // just a pending one.
  store->DeleteKey("step");
  store->DeleteKey("Score");  // never written: nothing to do
  EXPECT_FALSE(store->HasKey("step"));
  EXPECT_EQ(store->GetInt("step", 0), 0);
  EXPECT_EQ(store->Get("step"), std::nullopt);
  store->Commit();
  EXPECT_TRUE(store->All().empty());
}

// Deleting by the name the store itself holds (walking All()) must not read a freed name.
TEST_P(PrefStoreTest, EveryKeyCanBeDeletedWhileWalkingTheStore) {
  // The loop below asks for `All()` again on each pass, because deleting an entry invalidates the
  // iterator to it. It ends after three deletes.
  for (const char* key : {"energy", "level", "rubies"}) store->SetInt(key, 1);
  store->Commit();
  while (!store->All().empty()) store->DeleteKey(store->All().begin()->first);
  store->Commit();
  EXPECT_FALSE(store->HasKey("level"));
}

// A slot caches where its value lives: it must follow the key as other keys come and go, as its
// own key is deleted and written again, and into another store.
TEST_P(PrefStoreTest, SlotFollowsItsKeyThroughAddsDeletesAndAnotherStore) {
  const engine::PrefSlot energy("energy");
  // Looks the slot up before its key exists; the miss must not be remembered once the key is
  // written on the next line.
  EXPECT_EQ(store->GetString(energy, "0"), "0");
  store->SetString("energy", "5");
  EXPECT_EQ(store->GetString(energy, "0"), "5");
  // Adding 100 keys gives the container reason to grow or rearrange, which would expose a slot
  // holding a stale position.
  for (int i = 0; i < 100; ++i) store->SetInt("k" + std::to_string(i), i);
  store->SetString(energy, "6");
  EXPECT_EQ(store->GetString("energy", "0"), "6");
  store->DeleteKey("energy");
  EXPECT_FALSE(store->HasKey(energy));
  EXPECT_EQ(store->GetString(energy, "0"), "0");
  store->SetString(energy, "7");
  EXPECT_EQ(store->Get("energy"), PrefValue(std::string("7")));
  store->SetInt(energy, 8);  // another kind
  EXPECT_EQ(store->GetString(energy, "none"), "none");
  EXPECT_EQ(store->GetInt("energy", 0), 8);
  store->Flush();

  // The old store must be gone before the new one opens the same file. Assigning the new store
  // directly would build it first and have both open at once.
  store.reset();
  store = GetParam().make(folder.path / "save.db", log);
  // Written again because the backends differ here: the memory store starts empty, while the
  // SQLite one opens the file that was flushed with 8. After this write both must give 9 through
  // the old slot.
  store->SetInt("energy", 9);
  EXPECT_EQ(store->GetInt(energy, 0), 9);
}

// What is worked out from stored values is kept while the store's change count stands: every
// way a value can change must move it, and a write of what the key holds already must not.
TEST_P(PrefStoreTest, ChangeCountMovesExactlyWhenAValueChanges) {
  const engine::PrefSlot level("level");
  store->SetInt("level", 1);
  struct Case {
    const char* what;
    std::function<void()> write;
    bool changes;
  };
  // The cases run in order and each starts from the state the one before left: level goes 1, 1, 1,
  // 2, 3, "3", "3", and volume 0.5, 0.25, deleted, still absent. Moving a case can change whether
  // its write counts as a change.
  const Case cases[] = {
      {"the same int by name", [&] { store->SetInt("level", 1); }, false},
      {"the same int by slot", [&] { store->SetInt(level, 1); }, false},
      {"another int by name", [&] { store->SetInt("level", 2); }, true},
      {"another int by slot", [&] { store->SetInt(level, 3); }, true},
      {"another kind by slot", [&] { store->SetString(level, "3"); }, true},
      {"the same text", [&] { store->SetString("level", "3"); }, false},
      {"a new key", [&] { store->SetFloat("volume", 0.5f); }, true},
      {"a value put back", [&] { store->Put("volume", PrefValue(0.25f)); }, true},
      {"a key deleted", [&] { store->DeleteKey("volume"); }, true},
      {"an absent key deleted", [&] { store->DeleteKey("volume"); }, false},
      {"a commit", [&] { store->Commit(); }, false},
  };
  for (const Case& c : cases) {
    const uint64_t before = store->changes();
    c.write();
    // Checks whether the count moved, not by how much, so a store may step it by more than one.
    EXPECT_EQ(store->changes() != before, c.changes) << c.what;
  }
}

// The name generator turns `Backend::name` into the end of the test's name, so a new backend needs
// a unique name without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Backends, PrefStoreTest,
                         testing::Values(Backend{"Memory",
                                                 [](const std::filesystem::path&, engine::Log&) {
                                                   return std::make_unique<engine::MemoryPrefStore>();
                                                 }},
                                         Backend{"Sqlite",
                                                 [](const std::filesystem::path& path, engine::Log& log) {
                                                   return std::make_unique<engine::SqlitePrefStore>(path, log);
                                                 }}),
                         [](const testing::TestParamInfo<Backend>& info) { return info.param.name; });

}  // namespace
