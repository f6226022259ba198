#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/TranslationCheck.h"
#include "app/TutorialCheck.h"
#include "app/demo/RegisterAppTypes.h"
#include "engine/backends/SdlTextMeasure.h"
#include "engine/core/Object.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneList.h"
#include "engine/render/LayoutCheck.h"
#include "engine/ui/Text.h"
#include "game/RegisterGameTypes.h"
#include "localisation/LanguageFile.h"
#include "localisation/TextTranslator.h"
#include "screens/DisplaySettings.h"

namespace {

namespace fs = std::filesystem;

LanguageTable ReadTable(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  LanguageFile read = ParseLanguageFile(content.str());
  EXPECT_FALSE(read.error) << file.filename() << ": " << read.error.value_or("");
  return std::move(read.table);
}

// Every scene of the game's build list builds with the game's types and, in every shipped
// language, every text fits its control at both text sizes, no control covers another by mistake, every
// translator's key is in the language's file and its font has every letter of the text, and
// every text that holds words comes from the language table, and every tutorial step shows a hint that leaves the control it asks for in view.
TEST(ShippedScenes, EverySceneBuildsAndItsLayoutHoldsInEveryLanguage) {
  engine::Registry& registry = engine::Registry::Get();
  RegisterGameTypes(registry);
  app::RegisterAppTypes(registry);
  engine::AssetLibrary assets(ENERGY_IDLE_ASSETS);
  engine::SceneList scenes(ENERGY_IDLE_ASSETS, assets);
  engine::LayoutCheck layout;
  layout.measure = engine::SdlTextMeasure(ENERGY_IDLE_ASSETS);
  // Beside the fit: each translator's key is in every table, each letter in the font.
  app::TranslationCheck translations(ENERGY_IDLE_ASSETS);

  int languages = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(ENERGY_IDLE_ASSETS) / "Languages")) {
    const std::string code = entry.path().filename().string();
    if (!IsLanguageCode(code)) continue;
    ++languages;
    const LanguageTable table = ReadTable(entry.path());
    // A translated text shows its table's text; the others what the scene gives them.
    layout.shownTexts = [&table](const engine::Object& object, const engine::Text& text) {
      const auto* translator = object.GetComponent<TextTranslator>();
      if (!translator) return engine::LayoutCheck::OwnTexts(object, text);
      const auto found = table.find(translator->key);
      return std::vector<std::string>{found == table.end() ? "" : found->second, text.longest};
    };
    const auto problems = scenes.Validate(
        [&](const std::string& scene, const engine::Object& root, std::vector<std::string>& found) {
          // The fit and the readable size at both text sizes the player can choose.
          for (const auto& [scale, size] : {std::pair{1.0f, ""}, std::pair{display::largeTextScale, ", large text"}}) {
            layout.textScale = scale;
            layout.Check(root, scene + " (" + code + size + ")", found);
          }
          translations.Check(root, scene, code, table, found);
          app::CheckTutorial(root, scene + " (" + code + ")", found);
          if (languages == 1) app::CheckTextsComeFromTable(root, scene, found);  // the same in every language
        });
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
  }
  EXPECT_GT(languages, 0);
}

// The code fills some texts in by key, with English standing in for a key a table lacks; so a
// key missing from one language would show English there unnoticed. Every shipped language has
// exactly the English file's keys.
TEST(ShippedScenes, EveryLanguageHasTheEnglishKeys) {
  const fs::path folder = fs::path(ENERGY_IDLE_ASSETS) / "Languages";
  const LanguageTable english = ReadTable(folder / "en");
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string code = entry.path().filename().string();
    if (!IsLanguageCode(code) || code == "en") continue;
    const LanguageTable table = ReadTable(entry.path());
    for (const auto& [key, text] : english)
      EXPECT_TRUE(table.contains(key)) << "assets/Languages/" << code << " has no key " << key;
    for (const auto& [key, text] : table)
      EXPECT_TRUE(english.contains(key)) << "assets/Languages/" << code << " has the key " << key << ", which en lacks";
  }
}

}  // namespace
