/*
 * Checks how clip JSON becomes an animation clip, and what the error says when it can't. The
 * parameterised cases hand parsed JSON straight to the clip loader and look for the clip's name
 * and the fault in the message. ClipAssetTest goes through an asset library over a temporary
 * folder instead, so file reading, caching and missing files are covered too. The last test points
 * such a library at the real assets folder and loads each clip file there.
 */
#include <fstream>

#include "AnimFixture.h"
#include "engine/anim/ClipAssets.h"
#include "engine/data/AssetError.h"
#include "engine/data/AssetLibrary.h"
#include "prefs/TempFolder.h"

using ::testing::HasSubstr;

namespace {

struct BadClip {
  const char* json;
  const char* says;
};

class BadClipTest : public AnimTest, public ::testing::WithParamInterface<BadClip> {};

TEST_P(BadClipTest, NamesTheFileAndTheFault) {
  try {
    // Only the name "bad" is passed, with no file behind it; the loader builds the path
    // clips/bad.json in its message from that name.
    engine::LoadAnimationClip(nlohmann::json::parse(GetParam().json), "bad");
    FAIL() << "accepted " << GetParam().json;
  } catch (const engine::EngineError& e) {
    EXPECT_THAT(e.what(), HasSubstr("clip \"bad\" (clips/bad.json)"));
    EXPECT_THAT(e.what(), HasSubstr(GetParam().says));
  }
}

// Each text breaks one rule, and its message part is matched as a substring. Tracks, keys and
// events are counted from 1 in messages: with keys at 1 and 0.5 the second goes back in time, so
// the error names key 2 at 0.5 s. The first key fixes how many numbers a value has, so [1, 2]
// followed by [1, 2, 3] is refused. Event arguments are not converted: the text "3" does not pass
// for a whole number.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadClipTest,
    ::testing::Values(
        BadClip{R"([1, 2])", "a clip is a JSON object"}, BadClip{R"({"lenght": 1})", "unknown key \"lenght\""},
        BadClip{R"({"length": -1})", "must not be negative"},
        BadClip{R"({"length": "1"})", "\"length\" must be a number"},
        BadClip{R"({"loop": true, "length": 0})", "a looping clip needs a \"length\" above 0"},
        BadClip{R"({"tracks": [{"property": "size", "keys": [[0, 1]]}]})", "track 1: unknown property \"size\""},
        BadClip{R"({"tracks": [{"property": "scale", "keys": []}]})", "\"keys\" must be a non-empty array"},
        BadClip{R"({"tracks": [{"property": "scale", "keys": [[1, 1], [0.5, 0]]}]})", "key 2 at 0.5 s comes before"},
        BadClip{R"({"tracks": [{"property": "position", "keys": [[0, [1, 2]], [1, [1, 2, 3]]]}]})",
                "key 2 has 3 numbers where the keys before it have 2"},
        BadClip{R"({"tracks": [{"path": "Bubble", "property": "position", "keys": [[0, 5]]}]})",
                "track 1: position of \"Bubble\": key 1 value must be [x, y] or [x, y, z]"},
        BadClip{R"({"tracks": [{"property": "color", "keys": [[0, "#12345"]]}]})", "key 1 value: expected colour"},
        BadClip{R"({"tracks": [{"property": "active", "keys": [[0, 1]]}]})", "must be true or false"},
        BadClip{R"({"length": 1, "tracks": [{"property": "alpha", "keys": [[0, 1], [2, 0]]}]})",
                "a key at 2 s is past the clip's length of 1 s"},
        BadClip{R"({"events": [{"time": 0, "component": "Nobody", "operation": "Ping"}]})",
                "event 1: unknown component type \"Nobody\""},
        BadClip{R"({"events": [{"time": 0, "component": "AnimProbe", "operation": "Pong"}]})",
                "AnimProbe has no operation \"Pong\""},
        BadClip{R"({"events": [{"time": 0, "component": "AnimProbe", "operation": "Count", "arg": "3"}]})",
                "AnimProbe.Count: the operation takes a whole number, the event gives a text"},
        BadClip{R"({"events": [{"time": 0, "component": "AnimProbe", "operation": "Ping", "arg": 1}]})",
                "takes no argument"},
        BadClip{R"({"events": [{"component": "AnimProbe", "operation": "Ping"}]})", "\"time\" is missing"}));

TEST_F(AnimTest, ALengthDefaultsToTheLastKeyOrEvent) {
  auto* clip = Clip("short", R"({"tracks": [{"property": "alpha", "keys": [[0, 1], [0.4, 0]]}],
                                "events": [{"time": 0.6, "component": "AnimProbe", "operation": "Ping"}]})");
  // No length is given, so the later of the last key (0.4) and the last event (0.6) decides.
  EXPECT_DOUBLE_EQ(clip->length, 0.6);
}

class ClipAssetTest : public AnimTest {
 protected:
  // The library is built from the path before the folders exist, since initialisers run ahead of
  // the body. The clips folder must be there before Write, because opening a stream creates no
  // directories.
  ClipAssetTest() : library(root.path / "assets") {
    std::filesystem::create_directories(root.path / "assets" / "clips");
    engine::RegisterClipAssets(library);
  }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // the library can read it straight away.
    std::ofstream(root.path / "assets" / "clips" / (name + ".json")) << text;
  }
  // Declared before library, whose initialiser uses its path.
  prefs_test::TempFolder root;
  engine::AssetLibrary library;
};

TEST_F(ClipAssetTest, ClipsLoadByNameFromTheClipsFolder) {
  Write("pulse",
        R"({"length": 1, "loop": true, "tracks": [{"property": "scale", "keys": [[0, 1], [0.5, 1.1], [1, 1]]}]})");
  auto* clip = library.Find<engine::AnimationClip>("pulse");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "pulse");
  EXPECT_TRUE(clip->loop);
  EXPECT_EQ(library.Find<engine::AnimationClip>("pulse"), clip) << "loaded once";
}

TEST_F(ClipAssetTest, ABadOrMissingClipFileIsAnAssetErrorNamingTheFile) {
  Write("broken", R"({"length": 1, "tracks": [)");
  Write("wrong", R"({"length": 1, "tracks": [{"property": "spin", "keys": [[0, 1]]}]})");
  // Three separate failures: text cut off in mid-array, valid JSON with an unknown property, and a
  // file that was never written. All must surface as AssetError, with the path starting at the
  // assets folder.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"broken", "clip \"broken\" (assets/clips/broken.json): not valid JSON"},
      {"wrong", "clip \"wrong\" (assets/clips/wrong.json): track 1: unknown property \"spin\""},
      {"absent", "assets/clips/absent.json"}};
  for (const auto& [name, says] : cases) {
    try {
      library.Find<engine::AnimationClip>(name);
      // Does not leave the test, unlike FAIL, so the remaining cases still run.
      ADD_FAILURE() << name << " loaded";
    } catch (const engine::AssetError& e) {
      EXPECT_THAT(e.what(), HasSubstr(says));
    }
  }
}

// The clips the game and the demo ship must all load.
TEST_F(AnimTest, EveryShippedClipLoads) {
  engine::AssetLibrary shipped(ENERGY_IDLE_ASSETS);
  engine::RegisterClipAssets(shipped);
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ENERGY_IDLE_ASSETS) / "clips")) {
    if (entry.path().extension() != ".json") continue;
    ++count;
    EXPECT_NO_THROW(shipped.Find<engine::AnimationClip>(entry.path().stem().string())) << entry.path().filename();
  }
  // Without this an empty clips folder would pass, as the loop would have checked nothing.
  EXPECT_GT(count, 0);
}

}  // namespace
