/*
 * Tests candidate folders for one marker file and takes the first that has it. A folder named by
 * option or environment is final: failing the test throws instead of falling through to the
 * guesses, and an empty variable counts as unset.
 */
#include "app/AssetsFolder.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

namespace fs = std::filesystem;

namespace {

bool HoldsAssets(const fs::path& folder) {
  // The error_code overload makes an unreadable or missing path answer false instead of throwing,
  // so the search can go on.
  std::error_code ignored;
  return fs::is_regular_file(folder / "scenes" / "build.json", ignored);
}

fs::path Named(const fs::path& folder, const char* source) {
  if (!HoldsAssets(folder))
    throw std::runtime_error(fmt::format("{} names {}, which holds no scenes/build.json", source, folder.string()));
  return folder;
}

}  // namespace

fs::path FindAssetsFolder(const std::optional<fs::path>& option, const fs::path& programFolder) {
  if (option) return Named(*option, "--assets");
  if (const char* env = std::getenv("ENERGY_IDLE_ASSETS"); env && *env) return Named(env, "ENERGY_IDLE_ASSETS");

  const std::vector<fs::path> tried{programFolder / ".." / "assets", programFolder / ".." / ".." / "assets", "assets"};
  for (const fs::path& folder : tried) {
    if (HoldsAssets(folder)) return fs::weakly_canonical(folder);
  }
  std::string list;
  for (const fs::path& folder : tried) list += (list.empty() ? "" : ", ") + folder.lexically_normal().string();
  throw std::runtime_error(fmt::format("no assets folder found (tried {}); name one with --assets DIR", list));
}

fs::path ProgramFolder(const char* argv0) {
  if (char* base = SDL_GetBasePath()) {
    // The trailing separator means parent_path drops only that: "/opt/game/" gives "/opt/game".
    fs::path folder = fs::path(base).parent_path();  // SDL ends it with a separator
    SDL_free(base);
    return folder;
  }
  std::error_code ignored;
  // A null argv0 becomes ".", whose absolute form "/work/." has the parent "/work", the current
  // folder.
  return fs::absolute(argv0 ? argv0 : ".", ignored).parent_path();
}

}  // namespace app
