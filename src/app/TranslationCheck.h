#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "localisation/LanguageFile.h"

namespace engine {
class Object;
class SdlFonts;
}  // namespace engine

namespace app {

// What the scene check asks of the translated texts of a built scene in one language, beside
// the layout check's fit: every translator's key is in the language's table, and the text's
// font has a letter for each of its characters. Each problem names scene, object, key and
// language.
class TranslationCheck {
 public:
  explicit TranslationCheck(const std::filesystem::path& assetRoot);
  ~TranslationCheck();

  void Check(const engine::Object& sceneRoot, const std::string& sceneName, const std::string& language,
             const LanguageTable& table, std::vector<std::string>& problems);

 private:
  std::unique_ptr<engine::SdlFonts> _fonts;
};

// Whether a text holds words, which must then come from the language table: a run of two or more
// letters that does not follow a digit. Numbers and amounts ("1.5K", "X2", "+5", "$0.99",
// "999.99AB", "×10", "≡") hold none. Letters are Latin, Greek and Cyrillic ones.
bool HoldsWords(const std::string& text);

// The scene check's rule that every shown text is the chosen language's: a text control whose
// scene text holds words and has no translator is one problem naming scene, object and text.
void CheckTextsComeFromTable(const engine::Object& sceneRoot, const std::string& sceneName,
                             std::vector<std::string>& problems);

}  // namespace app
