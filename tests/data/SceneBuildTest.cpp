/*
 * Loads well-formed scene files and checks what they become in the world: transforms, component
 * fields, references, bindings, and scenes found by index or name. Each test writes a build list
 * and scene files, loads, then compares objects found by path with the JSON. Several tests depend
 * on order inside the loader: the whole tree exists before references resolve, and references are
 * set before components go live. The last two tests load more than once, to show what survives a
 * scene change and what the list keeps from an earlier read.
 */
#include "DataFixture.h"

namespace {

using ::testing::ElementsAre;

// Covers the short forms as well as the full ones, since omitted numbers must fall back to neutral
// values.
TEST_F(DataTest, BuildsObjectsTransformsAndEveryKindOfFieldValue) {
  BuildList();
  Scene(R"([
    {"name": "Header", "tag": "ui", "position": [0, 900], "scale": [2, 3], "rotation": 90, "size": [1080, 120],
     "keepOnLoad": true,
     "components": [{"type": "TestThing", "count": 7, "speed": 2, "on": true, "label": "hi", "offset": [1, 2],
                     "where": [1, 2, 3], "tint": "#ff000080", "numbers": [1, 2, 3], "words": ["a", "b"]},
                    {"type": "OtherThing", "value": 4, "enabled": false}],
     "children": [{"name": "Hidden", "active": false, "position": [1, 2, 3], "scale": 0.5},
                  {"name": "Plain"}]},
    {"name": "Second", "components": [{"type": "TestThing", "tint": [0, 0.5, 1]}]}
  ])");
  Load();

  engine::Object* header = world.Find("Header");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->tag, "ui");
  // Two numbers leave z neutral: 0 for a position, 1 for a scale. A lone rotation number turns
  // about z.
  EXPECT_EQ(header->position, (engine::Vec3{0, 900, 0}));
  EXPECT_EQ(header->scale, (engine::Vec3{2, 3, 1}));
  EXPECT_EQ(header->rotation, (engine::Vec3{0, 0, 90}));
  EXPECT_EQ(header->size, (engine::Vec2{1080, 120}));
  EXPECT_TRUE(header->keepOnLoad);
  const auto& thing = Get("Header");
  EXPECT_EQ(thing.count, 7);
  EXPECT_EQ(thing.speed, 2.0f);
  EXPECT_TRUE(thing.on);
  EXPECT_EQ(thing.label, "hi");
  EXPECT_EQ(thing.offset, (engine::Vec2{1, 2}));
  EXPECT_EQ(thing.where, (engine::Vec3{1, 2, 3}));
  // Two hex digits per channel: ff is 255, giving 1, and the trailing 80 is 128, giving an alpha
  // of 128/255.
  EXPECT_EQ(thing.tint, (engine::Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_THAT(thing.numbers, ElementsAre(1, 2, 3));
  EXPECT_THAT(thing.words, ElementsAre("a", "b"));
  // OtherThing describes only value; enabled comes from the Component base and is accepted beside
  // the described fields.
  EXPECT_FALSE(Get<OtherThing>("Header").enabled);
  EXPECT_EQ(Get<OtherThing>("Header").value, 4);
  EXPECT_EQ(Get("Second").tint, (engine::Color{0, 0.5f, 1, 1}));

  engine::Object* hidden = world.Find("Header/Hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->activeSelf());
  // A single scale number fills x and y but leaves z at 1.
  EXPECT_EQ(hidden->scale, (engine::Vec3{0.5f, 0.5f, 1}));
  EXPECT_EQ(hidden->position, (engine::Vec3{1, 2, 3}));
  EXPECT_EQ(world.Find("Header/Plain")->scale, (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(header->children().size(), 2u);
  EXPECT_TRUE(thing.isLive());  // live as soon as the scene is in place, before any frame
}

// A names objects under B, which comes later in the file, so resolving while building would fail.
// Plain paths start at the scene root, "." is the object itself and ".." its parent. From A/Child,
// "../../B/Inner:SubThing" climbs to A, then to the root, goes down to Inner and picks its
// SubThing, labelled "sub".
TEST_F(DataTest, ReferencesByPathResolveOnceTheWholeTreeIsBuilt) {
  BuildList();
  Scene(R"([
    {"name": "A", "components": [{"type": "TestThing", "other": "B/Inner", "peer": "B/Inner", "targets": ["B", ".", "/A/Child"],
                                  "anything": "B/Inner:OtherThing"}],
     "children": [{"name": "Child", "components": [{"type": "TestThing", "other": "..", "peer": "../../B/Inner:SubThing",
                                                    "anything": ".:TestThing"}]}]},
    {"name": "B", "children": [{"name": "Inner", "components": [{"type": "OtherThing"}, {"type": "TestThing", "label": "first"},
                                                                {"type": "SubThing", "label": "sub"}]}]},
    {"name": "C", "components": [{"type": "TestThing", "other": null, "peer": null}]}
  ])");
  Load();

  engine::Object* a = world.Find("A");
  engine::Object* child = world.Find("A/Child");
  engine::Object* inner = world.Find("B/Inner");
  const auto& atA = Get("A");
  EXPECT_EQ(atA.other, inner);
  EXPECT_EQ(atA.peer->label, "first");  // no type given: the first component of the field's type
  // List order is kept: B, then A itself through ".", then the child through its absolute path.
  EXPECT_THAT(atA.targets, ElementsAre(world.Find("B"), a, child));
  EXPECT_EQ(atA.anything, inner->GetComponent<OtherThing>());
  EXPECT_TRUE(atA.peerSetWhenLive);

  const auto& atChild = Get("A/Child");
  EXPECT_EQ(atChild.other, a);
  EXPECT_EQ(atChild.peer->label, "sub");
  EXPECT_EQ(atChild.anything, &atChild);
  // A JSON null is accepted and leaves the pointer null.
  EXPECT_EQ(Get("C").other, nullptr);
  EXPECT_EQ(Get("C").peer, nullptr);
}

TEST_F(DataTest, BindingsCallTheBoundOperationWithItsArgument) {
  BuildList();
  Scene(R"([
    {"name": "Button", "components": [{"type": "TestThing", "onPoke": [
       {"target": "Target", "component": "TestThing", "operation": "Add", "arg": 5},
       {"target": "Target", "component": "TestThing", "operation": "Add", "arg": 2},
       {"target": "Target", "component": "TestThing", "operation": "Say", "arg": "hello"},
       {"target": "Target", "component": "TestThing", "operation": "Give", "arg": "/Button"},
       {"target": ".", "component": "TestThing", "operation": "Add", "arg": 1}]}]},
    {"name": "Target", "components": [{"type": "SubThing"}]}
  ])");
  Load();
  // Runs the whole onPoke list. Target receives 5 + 2 = 7, and the binding aimed at "." adds 1 to
  // Button itself. The bindings ask for TestThing, which Target's SubThing satisfies as a
  // subclass.
  Get("Button").Poke();
  EXPECT_EQ(Get<SubThing>("Target").added, 7);
  EXPECT_EQ(Get<SubThing>("Target").said, "hello");
  EXPECT_EQ(Get<SubThing>("Target").given, world.Find("Button"));
  EXPECT_EQ(Get("Button").added, 1);
}

TEST_F(DataTest, CommentsAreAllowedInSceneFiles) {
  BuildList();
  Write("scenes/main.json", R"({
    // the header
    "objects": [{"name": "A" /* no components yet */}]
  })");
  Load();
  EXPECT_NE(world.Find("A"), nullptr);
}

TEST_F(DataTest, BuildListGivesIndexesAndNames) {
  BuildList(R"(["main", "puzzle"])");
  Scene(R"([{"name": "Main"}])");
  Scene(R"([{"name": "Puzzle"}, {"name": "Kept", "keepOnLoad": true}])", "puzzle");
  auto& scenes = Scenes();
  EXPECT_EQ(scenes.Count(), 2);
  EXPECT_EQ(scenes.IndexOf("puzzle"), 1);
  EXPECT_EQ(scenes.IndexOf("nope"), -1);
  EXPECT_EQ(scenes.NameOf(0), "main");

  // Loading main after puzzle drops Puzzle with its scene, while Kept stays because of keepOnLoad.
  Load(1);
  Load(0);
  EXPECT_NE(world.Find("Main"), nullptr);
  EXPECT_EQ(world.Find("Puzzle"), nullptr);
  EXPECT_NE(world.Find("Kept"), nullptr);
}

TEST_F(DataTest, ReloadReadsEditedFiles) {
  BuildList();
  Scene(R"([{"name": "Before"}])");
  Load();
  // Only the file on disk changes here; the next Load still builds from the earlier parse.
  Scene(R"([{"name": "After"}])");
  Load();
  EXPECT_NE(world.Find("Before"), nullptr);  // parsed once and kept
  Scenes().Reload();
  Load();
  EXPECT_NE(world.Find("After"), nullptr);
  EXPECT_EQ(world.Find("Before"), nullptr);
}

}  // namespace
