/*
 * Builds each scene in turn under an inactive stage object and holds its translated texts against
 * the language files. ReadLanguages loads the tables once, then Checker walks the object tree and
 * tries each text in each language for its key, its glyphs and its size. Faults do not stop the
 * run: the steps all append to one shared list of messages, which is the result.
 */
#include "app/SceneTextCheck.h"

#include <SDL2/SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/backends/SdlFonts.h"
#include "engine/backends/SdlTextBlock.h"
#include "engine/core/World.h"
#include "engine/data/SceneList.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/DrawList.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageFile.h"
#include "localisation/TextTranslator.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// A text may stand out of its control by this much (canvas units) before it counts: the
// font's line height runs a little over the letters themselves.
constexpr int kSlack = 2;

// One language file: its file name serves as the code, and the table maps keys to texts.
struct Language {
  std::string code;
  LanguageTable table;
};

// Loads the files whose name is a language code and skips other entries. A file with a parse error
// is reported, yet its table is still added, so the scenes are checked against whatever could be
// read.
std::vector<Language> ReadLanguages(const fs::path& folder, std::vector<std::string>& problems) {
  std::vector<Language> languages;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string code = entry.path().filename().string();
    if (!entry.is_regular_file() || !IsLanguageCode(code)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    LanguageFile file = ParseLanguageFile(content.str());
    if (file.error) problems.push_back(fmt::format("language {}: assets/Languages/{}, {}", code, code, *file.error));
    languages.push_back({code, std::move(file.table)});
  }
  if (error) problems.push_back(fmt::format("cannot list the language files: {}", error.message()));
  // Directory order is unspecified; sorting by code keeps the messages in the same order from run
  // to run.
  std::sort(languages.begin(), languages.end(), [](const Language& a, const Language& b) { return a.code < b.code; });
  return languages;
}

// The code points of UTF-8 text (a broken byte stands for itself).
std::vector<uint32_t> CodePoints(const std::string& text) {
  std::vector<uint32_t> points;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The top bits of the first byte give the sequence length. For the bytes C3 A9, C3 >> 5 is 6,
    // so the length is 2; the mask 7f >> 2 = 1f leaves 3, and the next byte adds its low six bits:
    // 3 << 6 | 29 = E9 (all hex).
    const int length = byte < 0x80 ? 1 : byte >> 5 == 6 ? 2 : byte >> 4 == 14 ? 3 : byte >> 3 == 30 ? 4 : 1;
    uint32_t point = length == 1 ? byte : byte & (0x7f >> length);
    // A sequence cut off by the end of the text stops there instead of reading past it.
    for (int k = 1; k < length && i + k < text.size(); ++k) point = point << 6 | (text[i + k] & 0x3f);
    points.push_back(point);
    i += static_cast<size_t>(length);
  }
  return points;
}

// Holds the fonts and languages for the whole run, so that they are not loaded again for each
// scene. It writes to the caller's problem list by reference, so that list must outlive it.
class Checker {
 public:
  Checker(const fs::path& assetsDir, std::vector<Language> languages, std::vector<std::string>& problems)
      : _fonts(assetsDir, &_log), _languages(std::move(languages)), _problems(problems) {
    _log.Capture();
  }

  // Visits the object and then its children, depth first. Only an object with both a
  // TextTranslator and a Text is checked; the stage is passed down unchanged so that Check can
  // shorten paths.
  void Walk(const engine::Object& object, const std::string& scene, const engine::Object& stage) {
    if (const auto* translator = object.GetComponent<TextTranslator>())
      if (const auto* text = object.GetComponent<engine::Text>()) Check(*translator, *text, scene, stage);
    for (const auto& child : object.children()) Walk(*child, scene, stage);
  }

 private:
  void Check(const TextTranslator& translator, const engine::Text& control, const std::string& scene,
             const engine::Object& stage) {
    std::string path = control.object().Path();
    // Drops the stage's own path, so a message names the object as the scene knows it, without
    // "(checking)".
    if (const std::string prefix = stage.Path() + "/"; path.starts_with(prefix)) path.erase(0, prefix.size());
    for (const Language& language : _languages) {
      const std::string where =
          fmt::format("scene {}, object {}, key {}, language {}", scene, path, translator.key, language.code);
      const auto it = language.table.find(translator.key);
      if (it == language.table.end()) {
        _problems.push_back(fmt::format("{}: no such key in assets/Languages/{}", where, language.code));
        // Without a text there is nothing to measure, but the other languages are still checked.
        continue;
      }
      CheckGlyphs(control, it->second, where);
      CheckFit(control, it->second, where);
    }
  }

  void CheckGlyphs(const engine::Text& control, const std::string& text, const std::string& where) {
    const std::string& file = _fonts.PathOf(control.font);
    // Whether a font has a glyph does not depend on the size, so one fixed size serves for
    // controls of any font size.
    TTF_Font* font = _fonts.Get(file, 24, false, false);
    if (!font) return _problems.push_back(fmt::format("{}: the font {} does not open", where, file));
    for (const uint32_t point : CodePoints(text)) {
      // A newline breaks the line and is not drawn, so it needs no glyph.
      if (point == '\n' || TTF_GlyphIsProvided32(font, point)) continue;
      _problems.push_back(
          fmt::format("{}: the font {} has no letter U+{:04X}", where, fs::path(file).filename().string(), point));
      // One missing letter is enough for a message; a text in an unsupported script would
      // otherwise give one for nearly each character.
      return;
    }
  }

  void CheckFit(const engine::Text& control, const std::string& text, const std::string& where) {
    const engine::Vec2 rect = control.object().size;
    if (rect.x <= 0 || rect.y <= 0 || control.shrinkToFit) return;  // no rect, or it shrinks to fit
    std::vector<engine::TextRun> runs = engine::TextRuns(text, control.richText);
    for (engine::TextRun& run : runs) {
      // Runs without a size or colour of their own take the control's, so the measured block has
      // the sizes set on the control.
      if (run.size <= 0) run.size = control.fontSize;
      if (!run.color) run.color = control.color;
    }
    if (runs.empty()) return;
    engine::DrawItem item;
    item.kind = engine::DrawKind::Text;
    item.size = rect;
    item.font = control.font;
    item.fontSize = control.fontSize;
    item.alignment = control.align();
    item.wrap = control.wrap;
    item.lineSpacing = control.lineSpacing;
    // The text is really laid out, with the control's wrapping, alignment and line spacing, and
    // the resulting surface gives the size to compare.
    SDL_Surface* block = engine::RenderTextBlock(_fonts, item, runs, 1, 1);
    if (!block) return;
    const int width = block->w, height = block->h;
    // Only the two sizes are needed, so the surface is freed before either way out.
    SDL_FreeSurface(block);
    const int rectWidth = static_cast<int>(std::lround(rect.x)), rectHeight = static_cast<int>(std::lround(rect.y));
    // With a slack of 2, a 100 x 30 control accepts a block of 102 x 32 but reports one of 103 x
    // 32.
    if (width <= rectWidth + kSlack && height <= rectHeight + kSlack) return;
    _problems.push_back(fmt::format("{}: \"{}\" takes {} x {} at font size {}, the control is {} x {}", where, text,
                                    width, height, control.fontSize, rectWidth, rectHeight));
  }

  // Declared before _fonts because members are built in this order and the fonts receive its
  // address.
  engine::Log _log;
  engine::SdlFonts _fonts;
  std::vector<Language> _languages;
  std::vector<std::string>& _problems;
};

}  // namespace

// Language file faults come first in the result, then the scenes in build list order. With no
// language loaded the scenes are still built, so one that fails to build is reported all the same.
std::vector<std::string> CheckSceneTexts(const fs::path& assetsDir, engine::SceneList& scenes) {
  std::vector<std::string> problems;
  std::vector<Language> languages = ReadLanguages(assetsDir / "Languages", problems);
  if (languages.empty()) problems.emplace_back("no language file in assets/Languages");
  Checker checker(assetsDir, std::move(languages), problems);

  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock;
  engine::Log log;
  log.Capture();
  engine::World world(prefs, clock, log);
  for (int i = 0; i < scenes.Count(); ++i) {
    // Each scene gets a fresh stage, so its objects never mix with those of the scene before.
    engine::Object& stage = world.CreateObject("(checking)");
    stage.SetActive(false);  // nothing becomes live: the texts stay as the scene wrote them
    try {
      scenes.Build(world, stage, i);
      checker.Walk(stage, scenes.NameOf(i), stage);
    } catch (const std::exception& e) {
      // A scene that fails to build gives one message and the loop goes on to the next.
      problems.push_back(e.what());
    }
    // Placed after the try block, so a half-built scene is removed as well.
    world.DestroyNow(stage);
  }
  return problems;
}

}  // namespace app
