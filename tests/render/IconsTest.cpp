/*
 * Compares the icon names listed in a text file with the SVG files in the icons folder, then
 * rasterises each file found at 64 x 64 and counts its nearly opaque pixels. Both sides are sets,
 * so order and repeated names in the list make no difference.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// The names assets/pictures/icons.txt lists (a `#` starts a comment).
std::set<std::string> ListedIcons() {
  std::ifstream in(fs::path(ENERGY_IDLE_ASSETS) / "pictures/icons.txt");
  std::set<std::string> names;
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find('#'));
    // On a blank line the search gives npos, and npos + 1 wraps to 0, so the whole line is erased.
    // Stripping \r lets a list with Windows line ends match too.
    line.erase(line.find_last_not_of(" \t\r") + 1);
    line.erase(0, line.find_first_not_of(" \t"));
    if (!line.empty()) names.insert(line);
  }
  return names;
}

// What tools/import-icons wrote: the listed icons and nothing else, with the set's licence, and
// each one draws something.
TEST(Icons, TheFolderHoldsEveryListedIconWithItsLicenceAndEachDraws) {
  const fs::path folder = fs::path(ENERGY_IDLE_ASSETS) / "pictures/icons";
  const std::set<std::string> listed = ListedIcons();
  // A list that can't be opened reads as empty, and would otherwise equal a folder without icons.
  ASSERT_FALSE(listed.empty());
  EXPECT_TRUE(fs::is_regular_file(folder / "LICENSE.md"));
  std::set<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".svg") found.insert(entry.path().stem().string());
  EXPECT_EQ(found, listed) << "run tools/import-icons after editing assets/pictures/icons.txt";

  for (const std::string& name : found) {
    const std::string file = (folder / (name + ".svg")).string();
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    ASSERT_NE(in, nullptr) << name;
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(in, 64, 64);
    // The SVG loader leaves the stream open, so it is closed here, before the assertion can leave
    // the test.
    SDL_RWclose(in);
    ASSERT_NE(loaded, nullptr) << name << ": " << IMG_GetError();
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    int opaque = 0;
    for (int y = 0; y < pixels->h; ++y)
      for (int x = 0; x < pixels->w; ++x) {
        // The pitch is in bytes and may include padding, so the row is found before the cast to
        // 32-bit pixels.
        const auto* row = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch;
        if ((reinterpret_cast<const Uint32*>(row)[x] >> 24) > 200) ++opaque;
      }
    EXPECT_GT(opaque, 64 * 64 / 10) << name << " draws almost nothing";
    SDL_FreeSurface(pixels);
  }
}

}  // namespace
