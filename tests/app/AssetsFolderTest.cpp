/*
 * Checks where the game looks for its assets folder and in what order: the option, then the
 * environment variable, then the surroundings of the executable. Each test builds a small tree in
 * a temporary folder, with scenes/build.json marking a usable assets folder. The variable and the
 * working directory belong to the whole process, so the fixture saves both and puts them back.
 */
#include "app/AssetsFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "prefs/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

void MakeAssets(const fs::path& folder) {
  fs::create_directories(folder / "scenes");
  std::ofstream(folder / "scenes" / "build.json") << R"({"scenes": ["demo"]})";
}

// A tree like the source checkout: <root>/assets, <root>/build/release/energy-idle.
class AssetsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string before the variable is unset, as the pointer from getenv may not
    // outlive that.
    if (const char* env = std::getenv("ENERGY_IDLE_ASSETS")) _savedEnv = env;
    ::unsetenv("ENERGY_IDLE_ASSETS");
    fs::create_directories(temp.path / "build" / "release");
    executable = temp.path / "build" / "release" / "energy-idle";
    _savedFolder = fs::current_path();
  }
  void TearDown() override {
    // Leaves the temporary folder before its destructor runs, which is after TearDown.
    fs::current_path(_savedFolder);
    if (_savedEnv)
      ::setenv("ENERGY_IDLE_ASSETS", _savedEnv->c_str(), 1);
    else
      ::unsetenv("ENERGY_IDLE_ASSETS");
  }

  prefs_test::TempFolder temp;
  fs::path executable;

 private:
  std::optional<std::string> _savedEnv;
  fs::path _savedFolder;
};

TEST_F(AssetsFolderTest, FoundBesideTheExecutableInTheSourceTree) {
  MakeAssets(temp.path / "assets");
  // A folder found from the executable comes back in canonical form, whereas one named by option
  // or variable is compared as given.
  EXPECT_EQ(FindAssetsFolder(std::nullopt, executable), fs::weakly_canonical(temp.path / "assets"));
}

TEST_F(AssetsFolderTest, TheOptionThenTheVariableComeFirst) {
  MakeAssets(temp.path / "assets");
  MakeAssets(temp.path / "other");
  MakeAssets(temp.path / "fromEnv");
  ::setenv("ENERGY_IDLE_ASSETS", (temp.path / "fromEnv").c_str(), 1);
  EXPECT_EQ(FindAssetsFolder(temp.path / "other", executable), temp.path / "other");
  EXPECT_EQ(FindAssetsFolder(std::nullopt, executable), temp.path / "fromEnv");
}

TEST_F(AssetsFolderTest, AFolderNamedButNotHoldingAssetsIsAnError) {
  // A usable folder beside the executable shows that a bad option or variable is an error and does
  // not fall back to the search.
  MakeAssets(temp.path / "assets");
  fs::create_directories(temp.path / "empty");
  try {
    FindAssetsFolder(temp.path / "empty", executable);
    FAIL() << "an empty folder was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("--assets"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("scenes/build.json"), std::string::npos) << e.what();
  }
  ::setenv("ENERGY_IDLE_ASSETS", (temp.path / "empty").c_str(), 1);
  EXPECT_THROW(FindAssetsFolder(std::nullopt, executable), std::runtime_error);
}

TEST_F(AssetsFolderTest, NoneFoundSaysWhatWasTried) {
  // Moves to a directory without assets, so that the one the tests were started from can't supply
  // them.
  fs::current_path(temp.path / "build" / "release");
  try {
    FindAssetsFolder(std::nullopt, executable);
    FAIL() << "a folder was found";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("--assets DIR"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace app
