/*
 * Plays clips in a scene loaded from files, covering the path from scene JSON through the asset
 * library to the running animation. The fixture writes a build list and one clip file to a
 * temporary folder; Load then writes the scene around the given components and loads it into the
 * world. The tests fire triggers and step frames, or supply a faulty clip and read the error.
 */
#include <fstream>
#include <optional>

#include "AnimFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipAssets.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/SceneList.h"
#include "engine/ui/Image.h"
#include "prefs/TempFolder.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Clips reached the way the game reaches them: named in scene data, loaded from clips/.
class SceneClipTest : public AnimTest {
 protected:
  SceneClipTest() : assets(root.path / "assets"), library(assets) {
    std::filesystem::create_directories(assets / "scenes");
    std::filesystem::create_directories(assets / "clips");
    engine::RegisterClipAssets(library);
    Write("scenes/build.json", R"({"scenes": ["card"]})");
    Write("clips/grow.json",
          R"({"length": 1, "tracks": [{"path": "Bubble", "property": "scale", "keys": [[0, 0], [1, 1]]}],
        "events": [{"time": 1, "component": "AnimProbe", "operation": "Say", "arg": "grown"}]})");
  }
  void Write(const std::string& file, const std::string& text) { std::ofstream(assets / file) << text; }
  // Takes the inside of the Card object's components array, so several components are passed
  // separated by commas. Bubble is added as a child with an Image because the clips address it by
  // path and fade its colour. Index 0 is "card", the only entry in build.json.
  void Load(const std::string& components) {
    Write("scenes/card.json", R"({"objects": [{"name": "Card", "components": [)" + components +
                                  R"(], "children": [{"name": "Bubble", "components": [{"type": "Image"}]}]}]})");
    list.emplace(assets, library);
    world.SetSceneSource(&*list);
    world.LoadSceneNow(0);
  }

  prefs_test::TempFolder root;
  std::filesystem::path assets;
  engine::AssetLibrary library;
  std::optional<engine::SceneList> list;
};

TEST_F(SceneClipTest, ClipFilesInlineClipsAndTriggersFromSceneData) {
  Load(R"({"type": "AnimProbe"},
          {"type": "Animation", "clips": ["grow"],
           "inlineClips": [{"name": "fade", "length": 0.5, "tracks": [{"path": "Bubble", "property": "alpha", "keys": [[0, 1], [0.5, 0]]}]}]},
          {"type": "Animator", "triggers": [["Go", "grow"], {"trigger": "Out", "clip": "fade"}]})");
  engine::Object* card = world.Find("Card");
  ASSERT_NE(card, nullptr);
  engine::Object* bubble = card->Find("Bubble");
  auto* animator = card->GetComponent<engine::Animator>();

  animator->typeInfo()->Invoke(*animator, "SetTrigger", std::string("Go"));
  // Ten frames of 0.1 s bring the 1 s clip to its end, where the last key and the event both lie.
  Frames(10, 0.1);
  EXPECT_FLOAT_EQ(bubble->scale.x, 1);
  EXPECT_THAT(journal, ElementsAre("Say(grown)"));

  animator->SetTrigger("Out");
  // After 0.3 s of a 0.5 s fade from 1 to 0, alpha is 1 - 0.3 / 0.5 = 0.4.
  Frames(3, 0.1);
  EXPECT_NEAR(bubble->GetComponent<engine::Image>()->color.a, 0.4, 1e-4);
}

TEST_F(SceneClipTest, ABadClipFailsTheSceneNamingTheClip) {
  // Replaces the clip written by the fixture, and must come before Load, which reads it.
  Write("clips/grow.json", R"({"length": 1, "tracks": [{"property": "scale", "keys": [[0, "big"]]}]})");
  try {
    Load(R"({"type": "Animation", "clips": ["grow"]})");
    FAIL() << "the scene loaded";
  } catch (const std::exception& e) {
    EXPECT_THAT(e.what(), HasSubstr("clip \"grow\" (assets/clips/grow.json): track 1: scale of \"\": key 1 value"));
  }
  try {
    // There are no keys or events to take a length from, so looping is refused. The clip has no
    // file of its own, and the error names the scene file.
    Load(R"({"type": "Animation", "inlineClips": [{"name": "x", "loop": true}]})");
    FAIL() << "the scene loaded";
  } catch (const std::exception& e) {
    EXPECT_THAT(e.what(), HasSubstr("assets/scenes/card.json"));
    EXPECT_THAT(e.what(), HasSubstr("a looping clip needs a \"length\" above 0"));
  }
}

}  // namespace
