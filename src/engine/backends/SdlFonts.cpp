/*
 * Finds the file behind a font and keeps it open in SDL_ttf, one handle per path, pixel size and
 * style. A caller gets a path from PathOf and passes it to Get, which opens the font or returns
 * the handle it already has. The number of open handles is capped and the least recently used one
 * is closed to make room, so a handle can go stale after a later Get.
 */
#include "engine/backends/SdlFonts.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <system_error>

#include "engine/data/EngineAssetKinds.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
constexpr size_t kMaxOpenFonts = 48;

bool IsFile(const std::filesystem::path& path) {
  // With an error code given, a path that cannot be examined counts as no file instead of
  // throwing.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}
}  // namespace

SdlFonts::SdlFonts(std::filesystem::path assetRoot, Log* log) : _assetRoot(std::move(assetRoot)), _log(log) {
  if (TTF_Init() != 0) throw std::runtime_error(fmt::format("fonts cannot start: {}", TTF_GetError()));
}

SdlFonts::~SdlFonts() {
  // Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last.
  for (auto& [key, open] : _open) TTF_CloseFont(open.font);
  TTF_Quit();
}

void SdlFonts::Report(const std::string& line) {
  if (!_reported.insert(line).second) return;
  if (_log) _log->Write(line);
}

const std::string& SdlFonts::PathOf(const Font* font) {
  static const std::string fallback = kSystemFont;
  if (!font || font->file.empty()) return fallback;
  auto it = _paths.find(font->file);
  if (it != _paths.end()) return it->second;
  const std::filesystem::path file = font->file;
  std::string found;
  // For "Title" this tries Title, ROOT/Title, then ROOT/fonts/Title.ttf.
  for (const auto& candidate : {file, _assetRoot / file, _assetRoot / "fonts" / (font->file + ".ttf")})
    if (IsFile(candidate)) {
      found = candidate.string();
      break;
    }
  if (found.empty()) {
    Report(fmt::format("font {}: no file {}, drawing with the default font", font->name, font->file));
    found = fallback;
  }
  // The fallback is remembered too, so a missing file is not searched for again. References into
  // an unordered_map survive rehashing.
  return _paths.emplace(font->file, found).first->second;
}

TTF_Font* SdlFonts::Get(const std::string& path, int pixelSize, bool bold, bool italic) {
  pixelSize = std::max(pixelSize, 1);
  _key.clear();  // its storage kept: a text laid out every second looks its fonts up again
  fmt::format_to(std::back_inserter(_key), "{}|{}|{}{}", path, pixelSize, bold ? 'b' : '-', italic ? 'i' : '-');
  if (auto it = _open.find(_key); it != _open.end()) {
    it->second.lastUse = ++_uses;
    return it->second.font;
  }
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    Report(fmt::format("font file {} does not open: {}", path, TTF_GetError()));
    if (path == kSystemFont) return nullptr;
    // This goes one level deep at most, as a failing kSystemFont has returned null above.
    return Get(kSystemFont, pixelSize, bold, italic);
  }
  TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // Making room before the insert keeps the new font from being picked: 48 open become 47, then
  // 48.
  if (_open.size() >= kMaxOpenFonts) DropOldest();
  _open.emplace(_key, Open{font, ++_uses});
  return font;
}

void SdlFonts::DropOldest() {
  auto oldest = std::min_element(_open.begin(), _open.end(),
                                 [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
  TTF_CloseFont(oldest->second.font);
  _open.erase(oldest);
}

}  // namespace engine
