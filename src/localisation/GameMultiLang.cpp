/*
 * Keeps one static table of texts for the current language and fills it from a file picked by the
 * stored preference. A component going live either claims the instance slot or is destroyed in
 * favour of the holder, and in both cases the table is reloaded; lookups need no instance. Each
 * load empties the table first, so one that fails on the code or on opening the file leaves no
 * texts of the previous language behind.
 */
#include "localisation/GameMultiLang.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/AssetLibrary.h"
#include "engine/log/Log.h"
#include "state/Keys.h"

GameMultiLang* GameMultiLang::Instance = nullptr;
std::optional<LanguageTable> GameMultiLang::Fields;

namespace {

constexpr const char* kFolder = "Languages/";

const engine::AssetFolder& AssetsOf(engine::World& world) {
  auto* assets = world.service<engine::AssetLibrary>();
  if (!assets) throw std::runtime_error("the languages need the asset library, and this world has none");
  return assets->folder();
}

}  // namespace

std::optional<std::string> GameMultiLang::GetTraduction(const std::string& key, engine::Log& log) {
  if (!Fields) throw std::runtime_error(fmt::format("no language is loaded yet, so \"{}\" has no text", key));
  if (auto it = Fields->find(key); it != Fields->end()) return it->second;
  log.Write("There is no key with name: [" + key + "] in your text files");
  return std::nullopt;
}

void GameMultiLang::OnBecomeLive() {
  if (!Instance) {
    Instance = this;
    object().keepOnLoad = true;
  } else {
    world().Destroy(object());
  }
  LoadLanguage();
}

void GameMultiLang::OnDestroy() {
  // A duplicate that goes must not clear the slot held by the first instance.
  if (Instance == this) Instance = nullptr;
}

std::string GameMultiLang::ChosenLanguage() {
  auto& prefs = world().prefs();
  const std::string stored = keys::language.Get(prefs, defaultLang);
  if (stored == defaultLang) return stored;
  const char* why = nullptr;
  // The shape is tested first, so a string such as "../x" is never joined to the folder path.
  if (!IsLanguageCode(stored))
    why = "is not a language code";
  else if (!std::filesystem::is_regular_file(AssetsOf(world()).File(kFolder + stored)))
    why = "has no language file";
  if (!why) return stored;
  world().log().Info("the stored language \"{}\" {}; showing \"{}\"", stored, why, defaultLang);
  return defaultLang;
}

void GameMultiLang::LoadLanguage() {
  // From here on GetTraduction no longer throws, even if the rest of this load fails.
  if (!Fields) Fields.emplace();
  Fields->clear();
  auto& prefs = world().prefs();
  const std::string code = ChosenLanguage();
  // A missing index reads as -1, so a first run stores position 0.
  if (keys::languageIndex.Get(prefs, -1) == -1) keys::languageIndex.Set(prefs, 0);

  const auto& folder = AssetsOf(world());
  const std::string relative = kFolder + code;
  const std::string shown = folder.Shown(relative);
  // The table stays empty when the code cannot name a file (a scene's defaultLang may be bad).
  if (!IsLanguageCode(code)) throw std::runtime_error(fmt::format("\"{}\" is not a language code", code));
  std::ifstream in(folder.File(relative), std::ios::binary);
  if (!in) throw std::runtime_error(fmt::format("cannot read the language file {}", shown));
  std::ostringstream content;
  content << in.rdbuf();
  LanguageFile file = ParseLanguageFile(content.str());
  *Fields = std::move(file.table);
  // The entries before a repeated key are already in the table and stay usable after this throw.
  if (file.error) throw std::runtime_error(fmt::format("{}, {}; the rest of the file is not read", shown, *file.error));
}

void GameMultiLang::Describe(engine::Describer<GameMultiLang>& d) {
  d.Field("defaultLang", &GameMultiLang::defaultLang).Operation("LoadLanguage", &GameMultiLang::LoadLanguage);
}
