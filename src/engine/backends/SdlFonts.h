#pragma once
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Font;
class Log;

// Open TrueType fonts by (file, pixel size, style). A font's file is looked for as given, then
// below the asset folder, then as assets/fonts/NAME.ttf; the system's DejaVu Sans stands in
// for a missing file (reported once) and for no font at all.
class SdlFonts {
 public:
  SdlFonts(std::filesystem::path assetRoot, Log* log);
  ~SdlFonts();
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  // Missing files are reported to `log` from now on.
  void ReportTo(Log& log) { _log = &log; }
  // The file a font is drawn from.
  const std::string& PathOf(const Font* font);
  // Null only when not even the default font opens.
  TTF_Font* Get(const std::string& path, int pixelSize, bool bold, bool italic);

 private:
  struct Open {
    TTF_Font* font;
    uint64_t lastUse;
  };
  void Report(const std::string& line);
  void DropOldest();

  std::filesystem::path _assetRoot;
  Log* _log;
  std::unordered_map<std::string, std::string> _paths;  // by Font::file
  std::unordered_map<std::string, Open> _open;
  std::unordered_set<std::string> _reported;
  uint64_t _uses = 0;
  std::string _key;  // of the font being looked up
};

}  // namespace engine
