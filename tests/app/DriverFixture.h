#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/GameProcess.h"
#include "prefs/TempFolder.h"

namespace app_test {

// Runs the game's driver on a save of its own in a temporary folder.
class DriverFixture : public ::testing::Test {
 protected:
  std::vector<std::string> DriverArgs(const std::string& script = "-") const {
    return {"--headless", "--script", script, "--save", save.string(), "--assets", assets.string()};
  }
  GameRun RunScript(const std::string& script, std::vector<std::string> extra = {}) const {
    std::vector<std::string> args = DriverArgs();
    args.insert(args.end(), extra.begin(), extra.end());
    return RunGame(args, script);
  }

  // An assets folder that is the game's own but for the scene files given (name -> JSON text)
  // and the build list; --assets names it on the next runs.
  void UseAssets(const std::vector<std::string>& buildList, const std::map<std::string, std::string>& scenes) {
    namespace fs = std::filesystem;
    const fs::path folder = UseOwnAssetsBut("scenes");
    auto write = [&](const std::string& file, const std::string& text) {
      fs::remove(folder / file);
      std::ofstream(folder / file) << text;
    };
    std::string list;
    for (const auto& name : buildList) list += (list.empty() ? "\"" : ", \"") + name + "\"";
    write("build.json", "{\"scenes\": [" + list + "]}");
    for (const auto& [name, text] : scenes) write(name + ".json", text);
  }

  // An assets folder that is the game's own, its folder `inside` ("scenes") linked file by file
  // so that a test can write some over (removing the link first); --assets names it on the next
  // runs. Returns that folder.
  std::filesystem::path UseOwnAssetsBut(const std::string& inside) {
    namespace fs = std::filesystem;
    const fs::path real = ENERGY_IDLE_ASSETS;
    assets = temp.path / "assets";
    fs::create_directories(assets / inside);
    for (const auto& entry : fs::directory_iterator(real))
      if (entry.path().filename() != inside) fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(real / inside))
      fs::create_symlink(entry.path(), assets / inside / entry.path().filename());
    return assets / inside;
  }

  prefs_test::TempFolder temp;
  std::filesystem::path save = temp.path / "save.db";
  std::filesystem::path assets = ENERGY_IDLE_ASSETS;
};

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

}  // namespace app_test
