/*
 * Looks up sounds by name in an asset library and checks which clip, or which error, comes back. A
 * name leads to a sound file, to a JSON tone description or, written as "tone:HZ:SECONDS", to a
 * tone with no file behind it. Most cases run on a temporary folder that the fixture fills; the
 * last goes through the game's own sounds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundAssets.h"
#include "engine/data/AssetError.h"
#include "engine/data/AssetLibrary.h"
#include "prefs/TempFolder.h"

using ::testing::HasSubstr;

namespace {

class SoundAssetsTest : public ::testing::Test {
 protected:
  // The library is built on the path before the folder exists; the folder only has to be there by
  // the first lookup. The member root is declared ahead of library because this initialiser reads
  // its path.
  SoundAssetsTest() : library(root.path / "assets") {
    std::filesystem::create_directories(root.path / "assets" / "sounds");
    engine::RegisterSoundAssets(library);
  }
  void Write(const std::string& file, const std::string& text) {
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a lookup reads it.
    std::ofstream(root.path / "assets" / "sounds" / file) << text;
  }
  prefs_test::TempFolder root;
  engine::AssetLibrary library;
};

TEST_F(SoundAssetsTest, FilesTonesAndToneDescriptions) {
  // Four bytes are no playable WAV; the lookup is still expected to give a clip that carries the
  // path.
  Write("coins.wav", "RIFF");
  Write("chime.json", R"({"toneHz": 660, "toneSeconds": 0.3, "toneEndHz": 990})");

  auto* file = library.Find<engine::AudioClip>("coins");
  EXPECT_THAT(file->file, HasSubstr("sounds/coins.wav"));
  EXPECT_FALSE(file->isTone());

  auto* tone = library.Find<engine::AudioClip>("tone:880:0.15");
  EXPECT_TRUE(tone->isTone());
  EXPECT_EQ(tone->toneHz, 880);

  auto* chime = library.Find<engine::AudioClip>("chime");
  EXPECT_TRUE(chime->isTone());
  EXPECT_EQ(chime->toneEndHz, 990);
  EXPECT_NE(chime->ContentKey(), tone->ContentKey());
}

TEST_F(SoundAssetsTest, BadSoundsAreAssetErrorsNamingTheFault) {
  Write("broken.json", R"({"toneHz": 660)");
  Write("typo.json", R"({"toneHz": 660, "toneSecs": 0.3})");
  Write("silent.json", R"({"toneHz": 660})");
  Write("shrill.json", R"({"toneHz": 66000, "toneSeconds": 0.3})");
  // Each fault has its own row: a missing brace, a misspelt key, a tone without a length, a pitch
  // out of range, a tone name without seconds, and a name with no file, whose message names the
  // .wav path.
  const std::vector<std::pair<std::string, std::string>> cases{{"broken", "assets/sounds/broken.json: not valid JSON"},
                                                               {"typo", "unknown key \"toneSecs\""},
                                                               {"silent", "\"toneSeconds\" is missing"},
                                                               {"shrill", "the pitch must be above 0"},
                                                               {"tone:880", "a tone is written \"tone:HZ:SECONDS\""},
                                                               {"absent", "assets/sounds/absent.wav"}};
  for (const auto& [name, says] : cases) {
    try {
      library.Find<engine::AudioClip>(name);
      // Reached only when nothing was thrown. The failure is recorded without leaving the loop, so
      // the other names are still tried.
      ADD_FAILURE() << name << " loaded";
    } catch (const engine::AssetError& e) {
      EXPECT_THAT(e.what(), HasSubstr(says)) << name;
    }
  }
}

// The named sounds the game ships must all load.
// Every file of the sounds folder is a sound that loads: a tone description or a file to play
// (the credits live in a folder of their own, so that none is taken for a sound).
TEST(ShippedSounds, EverySoundFileLoads) {
  engine::AssetLibrary shipped(ENERGY_IDLE_ASSETS);
  engine::RegisterSoundAssets(shipped);
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ENERGY_IDLE_ASSETS) / "sounds")) {
    const auto extension = entry.path().extension();
    if (extension != ".json" && extension != ".ogg" && extension != ".wav") continue;
    ++count;
    // Set to null for each file, so a lookup that throws leaves it null and the check below is
    // skipped.
    const engine::AudioClip* clip = nullptr;
    EXPECT_NO_THROW(clip = shipped.Find<engine::AudioClip>(entry.path().stem().string())) << entry.path().filename();
    if (clip) {
      EXPECT_EQ(clip->isTone(), extension == ".json") << entry.path().filename();
    }
  }
  // Without this an empty folder would pass, since the loop would check nothing.
  EXPECT_GT(count, 0);
}

}  // namespace
