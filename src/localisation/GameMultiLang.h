#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "localisation/LanguageFile.h"

namespace engine {
class Log;
}

// Loads the table of the chosen language from assets/Languages/<code> and answers lookups.
// The first instance stays across scene loads; a later one (a scene that brings its own) loads
// the table again with the stored language and then goes.
class GameMultiLang : public engine::Component {
 public:
  static GameMultiLang* Instance;
  // The current table; empty until the first load.
  static std::optional<LanguageTable> Fields;

  std::string defaultLang = "en";

  // The text of `key` in the current table, or nothing (logged) when the table lacks it.
  // Throws when no table was ever loaded, so the caller leaves its text as it is.
  static std::optional<std::string> GetTraduction(const std::string& key, engine::Log& log);
  // Empties the table and fills it again from the stored language's file.
  void LoadLanguage();
  // The code whose file LoadLanguage reads: the stored one when it is a plain code with a
  // shipped file, else `defaultLang` (the reason is logged).
  std::string ChosenLanguage();

  void OnBecomeLive() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<GameMultiLang>& d);
};
