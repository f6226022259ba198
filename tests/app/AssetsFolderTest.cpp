/*
 * Checks how the folder of the game's assets is chosen and how the program's own folder is worked
 * out. Each lookup test builds a throwaway tree with a build/release folder, places asset folders
 * in it, and compares what FindAssetsFolder returns or throws. The environment variable and the
 * working directory belong to the whole process, so the fixture clears or remembers them before a
 * test and puts them back after it.
 */
#include "app/AssetsFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "prefs/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// One file, scenes/build.json, is what makes a folder count as holding assets here; a folder
// without it is refused with an error naming that file.
void MakeAssets(const fs::path& folder) {
  fs::create_directories(folder / "scenes");
  std::ofstream(folder / "scenes" / "build.json") << R"({"scenes": ["demo"]})";
}

// A tree like the source checkout: <root>/assets, <root>/build/release/energy-idle.
class AssetsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string before the unset, since the pointer from getenv need not outlive a
    // change to the environment.
    if (const char* env = std::getenv("ENERGY_IDLE_ASSETS")) _savedEnv = env;
    ::unsetenv("ENERGY_IDLE_ASSETS");
    fs::create_directories(temp.path / "build" / "release");
    programFolder = temp.path / "build" / "release";
    _savedFolder = fs::current_path();
  }
  void TearDown() override {
    fs::current_path(_savedFolder);
    if (_savedEnv)
      ::setenv("ENERGY_IDLE_ASSETS", _savedEnv->c_str(), 1);
    else
      ::unsetenv("ENERGY_IDLE_ASSETS");
  }

  prefs_test::TempFolder temp;
  fs::path programFolder;

 private:
  std::optional<std::string> _savedEnv;
  fs::path _savedFolder;
};

TEST_F(AssetsFolderTest, FoundFromTheProgramsFolderInTheSourceTree) {
  MakeAssets(temp.path / "assets");
  EXPECT_EQ(FindAssetsFolder(std::nullopt, programFolder), fs::weakly_canonical(temp.path / "assets"));
}

TEST_F(AssetsFolderTest, TheOptionThenTheVariableComeFirst) {
  MakeAssets(temp.path / "assets");
  MakeAssets(temp.path / "other");
  MakeAssets(temp.path / "fromEnv");
  ::setenv("ENERGY_IDLE_ASSETS", (temp.path / "fromEnv").c_str(), 1);
  EXPECT_EQ(FindAssetsFolder(temp.path / "other", programFolder), temp.path / "other");
  EXPECT_EQ(FindAssetsFolder(std::nullopt, programFolder), temp.path / "fromEnv");
}

TEST_F(AssetsFolderTest, AFolderNamedButNotHoldingAssetsIsAnError) {
  // Good assets lie where the search would find them, so the throws below show that a bad named
  // folder is not passed over for them.
  MakeAssets(temp.path / "assets");
  fs::create_directories(temp.path / "empty");
  try {
    FindAssetsFolder(temp.path / "empty", programFolder);
    FAIL() << "an empty folder was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("--assets"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("scenes/build.json"), std::string::npos) << e.what();
  }
  ::setenv("ENERGY_IDLE_ASSETS", (temp.path / "empty").c_str(), 1);
  EXPECT_THROW(FindAssetsFolder(std::nullopt, programFolder), std::runtime_error);
}

TEST_F(AssetsFolderTest, NoneFoundSaysWhatWasTried) {
  // Away from where the tests were started, so assets near that directory cannot turn up.
  fs::current_path(temp.path / "build" / "release");
  try {
    FindAssetsFolder(std::nullopt, programFolder);
    FAIL() << "a folder was found";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("--assets DIR"), std::string::npos) << e.what();
  }
}

// The program's folder is the one holding the running file itself, with no separator left at
// its end (FindAssetsFolder climbs from it with "..").
TEST(ProgramFolder, IsTheFolderOfTheRunningFile) {
  const fs::path self = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(ProgramFolder("elsewhere/some-name"), self.parent_path());
  EXPECT_EQ(ProgramFolder(nullptr).filename(), self.parent_path().filename());
}

}  // namespace
}  // namespace app
