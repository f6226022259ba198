#include <gtest/gtest.h>

#include "app/RegisterGameTypes.h"
#include "app/SceneTextCheck.h"
#include "app/demo/RegisterAppTypes.h"
#include "engine/backends/SdlTextMeasure.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneList.h"
#include "engine/render/LayoutCheck.h"

namespace {

// Every scene of the game's build list builds with the game's types, every text fits its
// control and no control covers another by mistake.
TEST(ShippedScenes, EverySceneBuildsAndItsLayoutHolds) {
  engine::Registry& registry = engine::Registry::Get();
  RegisterGameTypes(registry);
  app::RegisterAppTypes(registry);
  engine::AssetLibrary assets(ENERGY_IDLE_ASSETS);
  engine::SceneList scenes(ENERGY_IDLE_ASSETS, assets);
  engine::LayoutCheck layout;
  layout.measure = engine::SdlTextMeasure(ENERGY_IDLE_ASSETS);
  const auto problems =
      scenes.Validate([&layout](const std::string& scene, const engine::Object& root, std::vector<std::string>& found) {
        layout.Check(root, scene, found);
      });
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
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
