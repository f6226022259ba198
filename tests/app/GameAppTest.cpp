/*
 * Builds a GameApp in the test's own process, on a tiny asset folder and a save in a temporary
 * folder, and checks what survives a restart, a normal end and a broken first scene. The one scene
 * holds a TeardownWriter, which changes the store when it becomes live and again when it is
 * destroyed. These writes are the evidence: the count of starts must be kept, while the changes
 * made during a restart's teardown must not.
 */
#include "app/GameApp.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneError.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/time/Clock.h"
#include "prefs/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Counts its starts and writes on its way out, as no component of a killed app could.
class TeardownWriter : public engine::Component {
 public:
  // A missing key counts as 0, so the first start stores 1 and the one after a restart stores 2.
  void OnBecomeLive() override { world().prefs().SetInt("starts", world().prefs().GetInt("starts", 0) + 1); }
  void OnDestroy() override {
    world().prefs().SetInt("writtenAtTeardown", 1);
    world().prefs().DeleteKey("keptThroughRestart");
  }
};

class GameAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& registry = engine::Registry::Get();
    // The registry is shared by the whole process and SetUp runs before each test, so the type is
    // registered the first time and found after that.
    if (!registry.Find("TeardownWriter")) registry.Register<TeardownWriter>("TeardownWriter");
    fs::create_directories(temp.path / "assets" / "scenes");
    std::ofstream(temp.path / "assets" / "scenes" / "build.json") << R"({"scenes": ["only"]})";
    std::ofstream(temp.path / "assets" / "scenes" / "only.json")
        << R"({"objects": [{"name": "Writer", "components": [{"type": "TeardownWriter"}]}]})";
    fs::copy_file(fs::path(ENERGY_IDLE_ASSETS) / "settings.json", temp.path / "assets" / "settings.json");
    config.assetsDir = temp.path / "assets";
    config.savePath = temp.path / "save" / "game.db";
    // A fixed start time lets the tests compare the clock with exact numbers.
    config.epoch = 1'700'000'000;
  }

  prefs_test::TempFolder temp;
  GameConfig config;
};

TEST_F(GameAppTest, RestartIsAKillAfterTheLastCommit) {
  GameApp game(config);
  EXPECT_TRUE(fs::exists(temp.path / "save" / "energy-idle.log")) << "the log sits beside the save";
  // The component deletes this key as it is destroyed, so finding 7 after the restart shows that
  // the deletion was not saved.
  game.world().prefs().SetInt("keptThroughRestart", 7);  // not committed by any frame yet
  game.world().Frame(1);
  game.virtualClock()->Advance(100);
  // No frame follows this write, so Restart itself has to commit it before the old world goes.
  game.world().prefs().SetInt("setJustBefore", 3);

  game.Restart();
  // Fetched after Restart, so that the checks read the store of the new world.
  const engine::PrefStore& prefs = game.world().prefs();
  EXPECT_EQ(prefs.GetInt("starts", 0), 2);
  EXPECT_EQ(prefs.GetInt("keptThroughRestart", 0), 7);
  EXPECT_EQ(prefs.GetInt("setJustBefore", 0), 3);
  EXPECT_FALSE(prefs.HasKey("writtenAtTeardown")) << "the old world's last words are not saved";
  // The epoch 1'700'000'000 plus the 100 seconds advanced above; a clock built anew from the
  // config would have lost those 100.
  EXPECT_EQ(game.virtualClock()->Now(), 1'700'000'100) << "the clock keeps its time";
  EXPECT_NE(game.world().Find("Writer"), nullptr) << "scene 0 again";
}

TEST_F(GameAppTest, TheSaveOnDiskIsWhatTheGameLastSaw) {
  {
    GameApp game(config);
    game.world().prefs().SetString("energy", "1500");
    // The inner block ends the game before the file is opened again, so the checks read what is on
    // disk and not what the game holds in memory.
    game.world().Frame(1);
  }
  engine::Log log;
  log.Capture();
  engine::SqlitePrefStore store(config.savePath, log);
  EXPECT_EQ(store.GetString("energy", ""), "1500");
  EXPECT_EQ(store.GetInt("starts", 0), 1);
}

TEST_F(GameAppTest, ABadFirstSceneThrowsItsError) {
  // Overwrites the good scene from SetUp; the unknown type must surface from the GameApp
  // constructor itself.
  std::ofstream(temp.path / "assets" / "scenes" / "only.json") << R"({"objects": [{"name": "W", "components": [{"type": "Nope"}]}]})";
  EXPECT_THROW(GameApp{config}, engine::SceneError);
}

}  // namespace
}  // namespace app
