// Only the backends and the app may see SDL: the engine and the game build for platforms
// that have none. A file that includes an SDL header, or a header that leads to one, breaks that.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "prefs/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(ENERGY_IDLE_TESTS).parent_path() / "src";

// The includes of one file: SDL's (<SDL.h>, <SDL2/SDL_ttf.h>) and the project's own, relative to src/.
struct Includes {
  bool sdl = false;
  std::vector<std::string> own;
};

Includes Read(const fs::path& file) {
  static const std::regex include(R"re(^\s*#\s*include\s*([<"])([^>"]+)[>"])re");
  Includes found;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    const std::string name = m[2];
    if (name.starts_with("SDL") || name.starts_with("SDL2/"))
      found.sdl = true;
    else if (m[1] == "\"")
      found.own.push_back(name);
  }
  return found;
}

// Every file under src/, by its path relative to src/.
std::map<std::string, Includes> ReadTree(const fs::path& root) {
  std::map<std::string, Includes> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto ext = entry.path().extension();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
      tree[entry.path().lexically_relative(root).generic_string()] = Read(entry.path());
  }
  return tree;
}

bool MaySeeSdl(const std::string& file) { return file.starts_with("engine/backends/") || file.starts_with("app/"); }

// The files that reach SDL, directly or through the headers they include.
std::set<std::string> ReachingSdl(const std::map<std::string, Includes>& tree) {
  std::set<std::string> reaching;
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [file, includes] : tree) {
      if (reaching.contains(file)) continue;
      bool reaches = includes.sdl;
      for (const auto& own : includes.own) reaches = reaches || reaching.contains(own);
      if (reaches) grew = reaching.insert(file).second;
    }
  }
  return reaching;
}

std::vector<std::string> Offenders(const fs::path& root) {
  std::vector<std::string> offenders;
  for (const auto& file : ReachingSdl(ReadTree(root)))
    if (!MaySeeSdl(file)) offenders.push_back(file);
  return offenders;
}

TEST(SdlBoundary, OnlyTheBackendsAndTheAppReachSdl) {
  ASSERT_TRUE(fs::is_directory(kSource / "engine" / "backends")) << kSource;
  EXPECT_EQ(Offenders(kSource), std::vector<std::string>{});
}

// The check itself, on a small tree: a direct include and one through a backend header are
// both caught; the backends and the app are left alone.
TEST(SdlBoundary, CatchesDirectAndIndirectIncludes) {
  const prefs_test::TempFolder folder;  // its own, so two runs side by side never meet
  const fs::path& root = folder.path;
  const std::map<std::string, std::string> files = {
      {"engine/backends/SdlThing.h", "#include <SDL.h>\n"},
      {"app/Window.cpp", "#include <SDL2/SDL.h>\n#include \"engine/backends/SdlThing.h\"\n"},
      {"engine/render/Direct.cpp", "#include <SDL_ttf.h>\n"},
      {"business/Indirect.h", "#include \"engine/backends/SdlThing.h\"\n"},
      {"business/ThroughIndirect.cpp", "  #  include \"business/Indirect.h\"\n"},
      {"business/Clean.cpp", "#include <string>\n#include \"business/Other.h\"\n// SDL.h in a comment\n"},
  };
  for (const auto& [name, text] : files) {
    fs::create_directories((root / name).parent_path());
    std::ofstream(root / name) << text;
  }
  EXPECT_EQ(Offenders(root), (std::vector<std::string>{"business/Indirect.h", "business/ThroughIndirect.cpp",
                                                       "engine/render/Direct.cpp"}));
}

}  // namespace
