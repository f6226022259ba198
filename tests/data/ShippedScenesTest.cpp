#include <gtest/gtest.h>

#include "app/RegisterGameTypes.h"
#include "app/SceneTextCheck.h"
#include "app/demo/RegisterAppTypes.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneList.h"

namespace {

// Every scene of the game's build list builds with the game's types (what `check-scenes` does).
TEST(ShippedScenes, EverySceneOfTheBuildListBuilds) {
  engine::Registry& registry = engine::Registry::Get();
  RegisterGameTypes(registry);
  app::RegisterAppTypes(registry);
  engine::AssetLibrary assets(ENERGY_IDLE_ASSETS);
  engine::SceneList scenes(ENERGY_IDLE_ASSETS, assets);
  for (const std::string& problem : scenes.Validate()) ADD_FAILURE() << problem;
}

// Every translated text has its key in every language file, a glyph for each of its letters,
// and room in its control.
TEST(ShippedScenes, EveryTranslatedTextIsInEveryLanguageAndFitsItsControl) {
  engine::Registry& registry = engine::Registry::Get();
  RegisterGameTypes(registry);
  app::RegisterAppTypes(registry);
  engine::AssetLibrary assets(ENERGY_IDLE_ASSETS);
  engine::SceneList scenes(ENERGY_IDLE_ASSETS, assets);
  for (const std::string& problem : app::CheckSceneTexts(ENERGY_IDLE_ASSETS, scenes)) ADD_FAILURE() << problem;
}

}  // namespace
