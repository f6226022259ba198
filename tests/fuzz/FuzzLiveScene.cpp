// A scene file of any bytes that builds is made live in the running game for one frame, and the
// frame's draw list is built, as the window and the driver do: whatever the scene holds, the
// frame runs and draws (a component that fails is logged by the world, never more).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "app/GameApp.h"
#include "engine/core/World.h"
#include "engine/data/AssetFolder.h"
#include "engine/data/JsonFile.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/SceneError.h"
#include "engine/data/SceneFiles.h"
#include "engine/render/DrawList.h"

namespace {

struct LiveGame {
  LiveGame() : folder(ENERGY_IDLE_ASSETS), files(folder) {
    // One folder, emptied at each start: the game's own threads outlive what an exit handler
    // could safely remove, so the last run's files stay until the next.
    root = std::filesystem::temp_directory_path() / "energy-idle-fuzz-livescene";
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    app::GameConfig config;
    config.assetsDir = ENERGY_IDLE_ASSETS;
    config.savePath = root / "save.db";
    config.headless = true;
    config.epoch = 1'700'000'000;
    game = std::make_unique<app::GameApp>(std::move(config));
    game->log().Capture();  // kept in memory, not echoed: taken after each input
  }
  std::filesystem::path root;
  engine::AssetFolder folder;
  engine::SceneFiles files;
  std::unique_ptr<app::GameApp> game;
  engine::DrawList frame;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static LiveGame live;
  engine::World& world = live.game->world();
  engine::Object& stage = world.CreateObject("(fuzz)");
  stage.keepOnLoad = true;  // a scene load the fuzzed scene asks for leaves it in place
  stage.SetActive(false);
  try {
    const auto scene = engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    engine::SceneBuilder builder(live.files, live.game->assets(), stage, stage);
    builder.BuildScene(scene, "fuzz.json");
    builder.Finish();
  } catch (const engine::SceneError&) {
    world.DestroyNow(stage);
    return 0;
  }
  stage.SetActive(true);
  world.Frame(1.0 / 60);
  engine::BuildDrawList(world, live.frame);
  live.game->EndFrame();
  // The frame may have loaded another scene (and a world anew): the stage is looked for again.
  engine::World& after = live.game->world();
  for (const auto& child : after.root().children())
    if (child.get() == &stage) {
      after.DestroyNow(stage);
      break;
    }
  live.game->log().Take();
  return 0;
}
