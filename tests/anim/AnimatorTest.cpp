/*
 * Checks that a named trigger starts the right clip on an object's animation, and that triggers
 * and inline clips can be read from scene-style JSON. LoadField sends JSON text through a
 * component's registered field loader, while PlainLoader refuses lookups of objects, components
 * and assets. The fixture gives one tile two clips, activates it and then loads its triggers. The
 * tests set triggers, copy the tile or load faulty data.
 */
#include "AnimFixture.h"
#include "engine/anim/Animator.h"

using engine::Object;

namespace {

// Scene values are read through the registry, as the scene loader does.
class PlainLoader final : public engine::FieldLoader {
 public:
  // Runs the callback at once because the loader is a local of LoadField and is gone when that
  // returns.
  void Later(std::function<void()> resolve) override { resolve(); }
  engine::Object* ResolveObject(const std::string& path) override { Fail("no objects here: " + path); }
  engine::Component* ResolveComponent(const std::string& path, const engine::TypeInfo*,
                                      const std::function<bool(engine::Component*)>&) override {
    Fail("no components here: " + path);
  }
  engine::Asset* ResolveAsset(const std::string& name, const std::type_info&) override {
    Fail("no assets here: " + name);
  }
  // Must throw: the Resolve overrides above end in this call and have no value to return.
  [[noreturn]] void Fail(const std::string& message) override { throw engine::EngineError(message); }
};

void LoadField(engine::Component& component, const std::string& field, const std::string& json) {
  PlainLoader loader;
  component.typeInfo()->FindField(field)->load(component, nlohmann::json::parse(json), loader);
}

class AnimatorTest : public AnimTest {
 protected:
  // The two clips start at different scales, 0 and 1.5, so the scale read straight after a
  // trigger, before any frame, shows which clip began. The triggers use both accepted forms: an
  // object with named keys and a two-element array.
  AnimatorTest() : tile(world.CreateObject("Tile")) {
    animation = &Animated(
        tile, {Clip("spawn", R"({"length": 0.3, "tracks": [{"property": "scale", "keys": [[0, 0], [0.3, 1]]}]})"),
               Clip("finish", R"({"length": 0.3, "tracks": [{"property": "scale", "keys": [[0, 1.5], [0.3, 1]]}]})")});
    animator = &tile.AddComponent<engine::Animator>();
    world.ActivatePending();
    LoadField(*animator, "triggers", R"([{"trigger": "Spawn", "clip": "spawn"}, ["Finish", "finish"]])");
  }
  Object& tile;
  engine::Animation* animation = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ATriggerPlaysItsClipOnTheObjectsAnimation) {
  animator->SetTrigger("Spawn");
  EXPECT_TRUE(animation->IsPlaying("spawn"));
  EXPECT_EQ(tile.scale.x, 0);

  // Bound in scene data the trigger comes as the text argument of "SetTrigger".
  animator->typeInfo()->Invoke(*animator, "SetTrigger", std::string("Finish"));
  EXPECT_TRUE(animation->IsPlaying("finish"));
  EXPECT_EQ(tile.scale.x, 1.5f);

  animator->SetTrigger("Plus");
  EXPECT_TRUE(animation->IsPlaying("finish")) << "an unknown trigger changes nothing";
  EXPECT_TRUE(log.Contains("no trigger \"Plus\""));
}

TEST_F(AnimatorTest, ACopiedObjectTriggersItsOwnAnimation) {
  Object& board = world.CreateObject("Board");
  // The reference points at the template's own animation. Instantiate must redirect it to the
  // copy's, or a trigger on the copy would play on the original tile.
  animator->animation = animation;  // an explicit reference inside the template
  Object& copy = world.Instantiate(tile, board);
  auto* copiedAnimator = copy.GetComponent<engine::Animator>();
  auto* copiedAnimation = copy.GetComponent<engine::Animation>();
  ASSERT_NE(copiedAnimator, nullptr);
  EXPECT_EQ(copiedAnimator->animation, copiedAnimation);

  copiedAnimator->SetTrigger("Spawn");
  EXPECT_TRUE(copiedAnimation->IsPlaying("spawn"));
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimatorTest, BadTriggerEntriesAreRefused) {
  for (const char* bad :
       {R"([{"trigger": "Spawn"}])", R"([["Spawn"]])", R"([{"trigger": "Spawn", "clip": 3}])", R"({"Spawn": "spawn"})"})
    EXPECT_THROW(LoadField(*animator, "triggers", bad), engine::EngineError) << bad;
}

TEST_F(AnimTest, InlineClipsInSceneDataPlayLikeClipFiles) {
  Object& lamp = world.CreateObject("Lamp");
  auto& animation = Animated(lamp, {});
  LoadField(
      animation, "inlineClips",
      R"([{"name": "glow", "length": 1, "tracks": [{"property": "position", "keys": [[0, [0, 0]], [1, [0, 40]]]}]}])");
  animation.Play("glow");
  // Five frames of 0.1 s reach 0.5 s of a 1 s clip, so y is halfway from 0 to 40, which is 20.
  Frames(5, 0.1);
  EXPECT_NEAR(lamp.position.y, 20, 1e-3);

  try {
    LoadField(animation, "inlineClips", R"([{"name": "bad", "tracks": [{"property": "size", "keys": [[0, 1]]}]}])");
    FAIL() << "a bad inline clip must be refused";
  } catch (const engine::EngineError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("clip \"bad\" (written in the scene)"));
    EXPECT_THAT(e.what(), ::testing::HasSubstr("unknown property \"size\""));
  }
}

}  // namespace
