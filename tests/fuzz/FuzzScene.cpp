// A scene file of any bytes, built with every game type and the shipped templates and assets,
// as the game loads one: either it builds, or a SceneError says why. Nothing becomes live.
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/demo/RegisterAppTypes.h"
#include "engine/core/World.h"
#include "engine/data/AssetFolder.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/JsonFile.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/SceneError.h"
#include "engine/data/SceneFiles.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/Clock.h"
#include "game/RegisterGameTypes.h"

namespace {

struct Game {
  Game() : folder(ENERGY_IDLE_ASSETS), assets(ENERGY_IDLE_ASSETS), files(folder), world(prefs, clock, log) {
    log.Capture();
    RegisterGameTypes(engine::Registry::Get());
    app::RegisterAppTypes(engine::Registry::Get());
  }
  engine::AssetFolder folder;
  engine::AssetLibrary assets;
  engine::SceneFiles files;
  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock;
  engine::Log log;
  engine::World world;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game game;
  engine::Object& stage = game.world.CreateObject("(fuzz)");
  stage.SetActive(false);
  try {
    const auto scene = engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    engine::SceneBuilder builder(game.files, game.assets, stage, stage);
    builder.BuildScene(scene, "fuzz.json");
    builder.Finish();
  } catch (const engine::SceneError&) {
  }
  game.world.DestroyNow(stage);
  return 0;
}
