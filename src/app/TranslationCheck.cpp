/*
 * Looks through a scene's object tree for faulty texts, adding a message for each finding to the
 * caller's list. CheckTextsComeFromTable takes the objects without a TextTranslator and reports
 * wording fixed in the scene; Check takes those with one and tests their key and the font's glyphs
 * for one language. Both split text into code points, since letters and glyphs are matched by
 * code, not by byte.
 */
#include "app/TranslationCheck.h"

#include <SDL2/SDL_ttf.h>
#include <fmt/format.h>

#include <functional>
#include <optional>

#include "engine/backends/SdlFonts.h"
#include "engine/core/Object.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Text.h"
#include "localisation/TextTranslator.h"

namespace app {

namespace {

// The code points of UTF-8 text (a broken byte stands for itself).
std::vector<uint32_t> CodePoints(const std::string& text) {
  std::vector<uint32_t> points;
  for (size_t i = 0; i < text.size();) {
    const std::optional<engine::Utf8Char> decoded = engine::DecodeUtf8(text, i);
    points.push_back(decoded ? decoded->code : static_cast<unsigned char>(text[i]));
    // A broken byte moves on by one, so the loop ends on any input.
    i += decoded ? decoded->length : 1;
  }
  return points;
}

// Parents come before their children, so messages follow the order of the tree; the starting
// object is visited too.
void Walk(const engine::Object& object, const std::function<void(const engine::Object&)>& visit) {
  visit(object);
  for (const auto& child : object.children()) Walk(*child, visit);
}

// The object's path below the scene's root.
std::string PathInScene(const engine::Object& object, const engine::Object& sceneRoot) {
  std::string path = object.Path();
  // The slash keeps a root "Main" from cutting into "MainMenu/Title". The root itself lacks this
  // prefix and keeps its full path.
  if (const std::string prefix = sceneRoot.Path() + "/"; path.starts_with(prefix)) path.erase(0, prefix.size());
  return path;
}

// Letters of the alphabets a language file may use: Latin with its accented forms, Greek and
// Cyrillic. Signs such as "×" or "≡" are not letters.
bool IsLetter(uint32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  if (c == 0xD7 || c == 0xF7) return false;  // × and ÷ sit among the accented letters
  return (c >= 0xC0 && c <= 0x24F) || (c >= 0x370 && c <= 0x3FF) || (c >= 0x400 && c <= 0x52F);
}

}  // namespace

// Looks for a run of two or more letters that does not directly follow a digit. So "12k", "x5" and
// "30min" hold no words, while "Level 3" and "5 min" do: the space parts the digit from the run.
bool HoldsWords(const std::string& text) {
  const std::vector<uint32_t> points = CodePoints(text);
  for (size_t i = 0; i < points.size();) {
    if (!IsLetter(points[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < points.size() && IsLetter(points[i])) ++i;
    const bool afterDigit = start > 0 && points[start - 1] >= '0' && points[start - 1] <= '9';
    const bool oneLetter = i - start == 1;
    if (!afterDigit && !oneLetter) return true;
  }
  return false;
}

void CheckTextsComeFromTable(const engine::Object& sceneRoot, const std::string& sceneName,
                             std::vector<std::string>& problems) {
  Walk(sceneRoot, [&](const engine::Object& object) {
    const auto* text = object.GetComponent<engine::Text>();
    if (!text || object.GetComponent<TextTranslator>() || !HoldsWords(text->text)) return;
    problems.push_back(fmt::format("scene {}, object {}: the text \"{}\" is not from the language table (give it "
                                   "a TextTranslator and a key in assets/Languages/)",
                                   sceneName, PathInScene(object, sceneRoot), text->text));
  });
}

TranslationCheck::TranslationCheck(const std::filesystem::path& assetRoot)
    : _fonts(std::make_unique<engine::SdlFonts>(assetRoot, nullptr)) {}

TranslationCheck::~TranslationCheck() = default;

void TranslationCheck::Check(const engine::Object& sceneRoot, const std::string& sceneName, const std::string& language,
                             const LanguageTable& table, std::vector<std::string>& problems) {
  Walk(sceneRoot, [&](const engine::Object& object) {
    const auto* translator = object.GetComponent<TextTranslator>();
    const auto* text = object.GetComponent<engine::Text>();
    if (!translator || !text) return;
    const std::string where = fmt::format("scene {}, object {}, key {}, language {}", sceneName,
                                          PathInScene(object, sceneRoot), translator->key, language);
    const auto found = table.find(translator->key);
    if (found == table.end()) {
      problems.push_back(fmt::format("{}: no such key in assets/Languages/{}", where, language));
      return;
    }
    const std::string& file = _fonts->PathOf(text->font);
    // The size has no bearing on the result, as only the presence of glyphs is asked.
    TTF_Font* font = _fonts->Get(file, 24, false, false);
    if (!font) return problems.push_back(fmt::format("{}: the font {} does not open", where, file));
    for (const uint32_t point : CodePoints(found->second)) {
      // A line break is laid out, not drawn, so the font need not have it.
      if (point == '\n' || TTF_GlyphIsProvided32(font, point)) continue;
      problems.push_back(fmt::format("{}: the font {} has no letter U+{:04X}", where,
                                     std::filesystem::path(file).filename().string(), point));
      // One missing character is enough: the object gets a single message for this language,
      // naming the first one found.
      return;
    }
  });
}

}  // namespace app
