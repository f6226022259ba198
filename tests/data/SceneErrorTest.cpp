/*
 * Feeds broken scene files, templates and build lists to the loader and checks the error text
 * together with what a failed load leaves behind. The main test walks a table: each row sets up
 * the files, reloads the list, tries to load and compares the whole message. A good scene is
 * loaded beforehand and must still be running, unchanged, after each row. The other tests cover
 * malformed JSON, absent files, and Validate, which collects problems across the build list. Rows
 * share one folder and one world, so the steps that reset files between them matter.
 */
#include "DataFixture.h"

namespace {

// A row pairs file contents with the one message they must produce. Messages narrow down from file
// to object path, component and field, then give the reason. A fault found inside a template names
// the template file and the place using it: passing "big" for a param that ends up in speed is
// reported in Card.json, used at "Page1/N3", because the param is filled in before the field is
// read. A fault in the use itself, such as a param left out or not declared, is reported in
// main.json.
struct BrokenCase {
  // Goes to SCOPED_TRACE, so the output of a failing check names its row.
  const char* what;
  // When null, main.json is left as it is and the test loads index 1, the "empty" scene, instead
  // of index 0.
  const char* scene;     // the "objects" list of assets/scenes/main.json
  // When null, Card.json must not exist for the row. The unknown-template row supplies it although
  // its scene asks for "Crad", so that there is a "Card" to suggest.
  const char* card;      // assets/scenes/prefabs/Card.json when not null
  // Wording, quotes and order all count. Adding or reordering fields in TestThing::Describe
  // changes the unknown-field row. Template params are not listed in file order: a template
  // declaring prefix before cost is reported as "cost, prefix".
  const char* expected;  // the whole message
};

// Every template here is assets/scenes/prefabs/Card.json.
const BrokenCase kBroken[] = {
    {"wrong kind of value", R"([{"name": "Page1", "children": [{"name": "N3", "children": [{"name": "Bubble",
        "components": [{"type": "TestThing", "speed": "big"}]}]}]}])",
     nullptr,
     R"(assets/scenes/main.json: object "Page1/N3/Bubble", component TestThing, field "speed": expected number, found a text ("big"))"},
    {"int given a fraction", R"([{"name": "A", "components": [{"type": "TestThing", "count": 1.5}]}])", nullptr,
     R"(assets/scenes/main.json: object "A", component TestThing, field "count": expected int, found a number (1.5))"},
    {"int too big for the field", R"([{"name": "A", "components": [{"type": "TestThing", "count": 3000000000}]}])",
     nullptr,
     R"(assets/scenes/main.json: object "A", component TestThing, field "count": expected int, found 3000000000, out of range for this field)"},
    {"key written twice", R"([{"name": "A", "position": [0, 1], "position": [2, 3]}])", nullptr,
     R"(assets/scenes/main.json: key "position" is written twice in one object)"},
    {"unknown component type", R"([{"name": "A", "components": [{"type": "TestThin"}]}])", nullptr,
     R"(assets/scenes/main.json: object "A", component TestThin: unknown component type "TestThin"; did you mean "TestThing"?)"},
    {"component without type", R"([{"name": "A", "components": [{"count": 1}]}])", nullptr,
     R"(assets/scenes/main.json: object "A", field "components": a component without "type": {"count":1})"},
    {"unknown field", R"([{"name": "A", "components": [{"type": "TestThing", "cuont": 1}]}])", nullptr,
     R"(assets/scenes/main.json: object "A", component TestThing: TestThing has no field "cuont"; did you mean "count"? (its fields: count, speed, on, label, offset, where, tint, numbers, words, other, targets, peer, anything, picture, sound, onPoke))"},
    {"unknown object key", R"([{"name": "A", "postion": [0, 0]}])", nullptr,
     R"(assets/scenes/main.json: object "A": unknown key "postion"; did you mean "position"? (an object has: name, tag, active, position, scale, rotation, size, keepOnLoad, components, children))"},
    {"bad vector", R"([{"name": "A", "position": [0]}])", nullptr,
     R"(assets/scenes/main.json: object "A", field "position": expected vector [x, y, z], found an array ([0]))"},
    {"bad colour", R"([{"name": "A", "components": [{"type": "TestThing", "tint": "#12345"}]}])", nullptr,
     R"(assets/scenes/main.json: object "A", component TestThing, field "tint": expected colour "#rrggbb[aa]" or [r, g, b, a], found a text ("#12345"))"},
    {"name with a slash", R"([{"name": "A/B"}])", nullptr,
     R"(assets/scenes/main.json: object "A/B", field "name": an object's name is a text without "/", found "A/B")"},
    {"children not a list", R"([{"name": "A", "children": {"name": "B"}}])", nullptr,
     R"(assets/scenes/main.json: object "A", field "children": expected array of objects, found an object ({"name":"B"}))"},
    {"reference that does not resolve",
     R"([{"name": "A", "children": [{"name": "Bubble", "children": [{"name": "Total"}]}],
        "components": [{"type": "TestThing", "other": "A/Bubble/Totl"}]}])",
     nullptr,
     R"(assets/scenes/main.json: object "A", component TestThing, field "other": no object "A/Bubble/Totl" (from the scene root): "A/Bubble" has no child "Totl"; did you mean "Total"? (its children: Total))"},
    {"reference above the scene", R"([{"name": "A", "components": [{"type": "TestThing", "other": "../.."}]}])",
     nullptr,
     R"(assets/scenes/main.json: object "A", component TestThing, field "other": no object "../.." (from "A"): it goes above the scene root)"},
    {"reference to the scene root", R"([{"name": "A", "components": [{"type": "TestThing", "other": "/"}]}])", nullptr,
     R"(assets/scenes/main.json: object "A", component TestThing, field "other": "/" is the scene root, not an object in it)"},
    {"component reference to an object without one", R"([{"name": "A", "components": [{"type": "OtherThing"}]},
        {"name": "B", "components": [{"type": "TestThing", "peer": "A"}]}])",
     nullptr,
     R"(assets/scenes/main.json: object "B", component TestThing, field "peer": "A" has no TestThing (it has OtherThing))"},
    {"component reference with a type the object lacks", R"([{"name": "A", "components": [{"type": "TestThing"}]},
        {"name": "B", "components": [{"type": "TestThing", "peer": "A:SubThing"}]}])",
     nullptr,
     R"(assets/scenes/main.json: object "B", component TestThing, field "peer": "A" has no SubThing (it has TestThing))"},
    {"component reference with a type that does not fit the field",
     R"([{"name": "A", "components": [{"type": "OtherThing"}]},
        {"name": "B", "components": [{"type": "TestThing", "peer": "A:OtherThing"}]}])",
     nullptr,
     R"(assets/scenes/main.json: object "B", component TestThing, field "peer": the OtherThing on "A" is not a TestThing)"},
    {"component reference with an unknown type",
     R"([{"name": "A", "components": [{"type": "TestThing", "peer": ".:Nope"}]}])", nullptr,
     R"(assets/scenes/main.json: object "A", component TestThing, field "peer": unknown component type "Nope" in ".:Nope")"},
    {"binding to an unknown operation", R"([{"name": "A", "components": [{"type": "TestThing",
        "onPoke": [{"target": ".", "component": "TestThing", "operation": "Harvest"}]}]}])",
     nullptr,
     R"(assets/scenes/main.json: object "A", component TestThing, field "onPoke": TestThing has no operation "Harvest")"},
    {"binding with an unknown component", R"([{"name": "A", "components": [{"type": "TestThing",
        "onPoke": [{"target": ".", "component": "N99", "operation": "Add", "arg": 1}]}]}])",
     nullptr,
     R"(assets/scenes/main.json: object "A", component TestThing, field "onPoke": unknown component type "N99" in event binding)"},
    {"binding argument of the wrong kind", R"([{"name": "A", "components": [{"type": "TestThing",
        "onPoke": [{"target": ".", "component": "TestThing", "operation": "Add", "arg": "five"}]}]}])",
     nullptr,
     R"(assets/scenes/main.json: object "A", component TestThing, field "onPoke": expected int, found a text ("five"))"},
    {"binding target that does not resolve", R"([{"name": "A", "components": [{"type": "TestThing",
        "onPoke": [{"target": "Nobody", "component": "TestThing", "operation": "Poke"}]}]}])",
     nullptr,
     R"(assets/scenes/main.json: object "A", component TestThing, field "onPoke": no object "Nobody" (from the scene root): the scene root has no child "Nobody" (its children: A))"},
    {"binding target without the component", R"([{"name": "A", "components": [{"type": "TestThing",
        "onPoke": [{"target": "B", "component": "TestThing", "operation": "Poke"}]}]}, {"name": "B"}])",
     nullptr,
     R"(assets/scenes/main.json: object "A", component TestThing, field "onPoke": the binding's target "B" has no TestThing)"},
    {"missing picture", R"([{"name": "A", "components": [{"type": "TestThing", "picture": "Coin"}]}])", nullptr,
     R"(assets/scenes/main.json: object "A", component TestThing, field "picture": missing asset "Coin": no file assets/pictures/Coin.png (nor .svg))"},
    {"missing sound", R"([{"name": "A", "components": [{"type": "TestThing", "sound": "Boom"}]}])", nullptr,
     R"(assets/scenes/main.json: object "A", component TestThing, field "sound": missing asset "Boom": no file assets/sounds/Boom.wav (nor .ogg, .json))"},
    {"bad tone", R"([{"name": "A", "components": [{"type": "TestThing", "sound": "tone:loud:1"}]}])", nullptr,
     R"(assets/scenes/main.json: object "A", component TestThing, field "sound": sound "tone:loud:1": a tone is written "tone:HZ:SECONDS", e.g. "tone:880:0.15")"},
    {"asset name leaving the folder",
     R"([{"name": "A", "components": [{"type": "TestThing", "picture": "../secret"}]}])", nullptr,
     R"(assets/scenes/main.json: object "A", component TestThing, field "picture": bad asset name "../secret": names are paths below the asset folder)"},
    {"unknown template", R"([{"name": "Page", "children": [{"template": "Crad", "name": "N1"}]}])", R"({"object": {}})",
     R"(assets/scenes/main.json: object "Page/N1", field "template": unknown template "Crad": no file assets/scenes/prefabs/Crad.json; did you mean "Card"?)"},
    {"missing required param", R"([{"template": "Card", "name": "N1"}])",
     R"({"params": {"prefix": null}, "object": {"name": "Card"}})",
     R"(assets/scenes/main.json: object "N1", field "params": template "Card" needs param "prefix")"},
    {"param the template does not have",
     R"([{"template": "Card", "name": "N1", "params": {"prefix": "N1", "cots": 1}}])",
     R"({"params": {"prefix": null, "cost": 0}, "object": {"name": "Card"}})",
     R"(assets/scenes/main.json: object "N1", field "params": template "Card" has no param "cots"; did you mean "cost"? (its params: cost, prefix))"},
    {"unknown param inside the template", R"([{"name": "Page", "children": [{"template": "Card", "name": "N1"}]}])",
     R"({"params": {"prefix": "N"}, "object": {"name": "Card", "components": [{"type": "TestThing", "label": "$prefx"}]}})",
     R"(assets/scenes/prefabs/Card.json (used at "Page/N1" in assets/scenes/main.json): object "Page/N1": unknown param "prefx" in "$prefx"; did you mean "prefix"? (the template's params: prefix))"},
    {"param text without its closing brace", R"([{"template": "Card", "name": "N1"}])",
     R"({"params": {"prefix": "N"}, "object": {"components": [{"type": "TestThing", "label": "${prefix"}]}})",
     R"(assets/scenes/prefabs/Card.json (used at "N1" in assets/scenes/main.json): object "N1": "${" without "}" in "${prefix")"},
    {"param of the wrong kind, reported in the template",
     R"([{"name": "Page1", "children": [{"template": "Card", "name": "N3",
        "params": {"size": "big"}}]}])",
     R"({"params": {"size": 1}, "object": {"children": [{"name": "Bubble", "components": [{"type": "TestThing", "speed": "$size"}]}]}})",
     R"(assets/scenes/prefabs/Card.json (used at "Page1/N3" in assets/scenes/main.json): object "Page1/N3/Bubble", component TestThing, field "speed": expected number, found a text ("big"))"},
    {"inner reference that does not resolve", R"([{"template": "Card", "name": "N1"}])",
     R"({"object": {"components": [{"type": "TestThing", "peer": "Bubble"}]}})",
     R"(assets/scenes/prefabs/Card.json (used at "N1" in assets/scenes/main.json): object "N1", component TestThing, field "peer": no object "Bubble" (from "N1"): "N1" has no child "Bubble" (its children: none))"},
    {"template that uses itself", R"([{"template": "Card"}])", R"({"object": {"children": [{"template": "Card"}]}})",
     R"(assets/scenes/prefabs/Card.json (used at "Card" in assets/scenes/main.json): object "Card/Card", field "template": template "Card" uses itself (Card -> Card))"},
    {"bad key on a template use", R"([{"template": "Card", "components": []}])", R"({"object": {}})",
     R"(assets/scenes/main.json: object "Card": unknown key "components" in a template use (a use has: template, params, name, tag, active, position, scale, rotation, size, keepOnLoad))"},
    {"template file of the wrong shape", R"([{"template": "Card"}])", R"({"object": {}, "extra": 1})",
     R"(assets/scenes/main.json: object "Card", field "template": assets/scenes/prefabs/Card.json: unknown key "extra" (a template file has "params" and "object"))"},
    {"scene file without objects", nullptr, nullptr,
     R"(assets/scenes/empty.json: unknown key "things" (a scene file has "objects"))"},
};

// Some rows differ only in where a rule stops. For the int field count, 1.5 is the wrong kind of
// number, while 3000000000 is whole but above 2147483647, the largest 32-bit int, and so gets the
// out-of-range message. For a reference written on A, the first step of "../.." reaches the scene
// root and the second goes above it, whereas "/" stops at the root and is refused because the root
// is not an object in the scene.
TEST_F(DataTest, BrokenSceneDataGivesOneMessageNamingFileObjectAndField) {
  // The order fixes the indexes used below: main is 0, empty is 1 and good is 2.
  BuildList(R"(["main", "empty", "good"])");
  // Valid JSON with the wrong top-level key. It is written once, since the rows touch only
  // main.json and Card.json.
  Write("scenes/empty.json", R"({"things": []})");
  Scene(R"([{"name": "Good", "components": [{"type": "TestThing"}], "children": [{"name": "Inside"}]}])", "good");
  // main.json has not been written yet; opening the list and loading another scene do not need it.
  Load(2);
  // Two objects, Good and Inside, since the root is not counted.
  const size_t objects = ObjectCount();
  // Good's one TestThing is live by now, so this is 1; a higher count later would mean that part
  // of a broken scene went live.
  const int live = TestThing::madeLive;
  for (const BrokenCase& c : kBroken) {
    SCOPED_TRACE(c.what);
    // Overwrites the scene of the row before.
    if (c.scene) Scene(c.scene);
    // Without this, a template from an earlier row would still be there for a row that has none.
    // Removing a file that does not exist only returns false, so the first row is fine.
    std::filesystem::remove(folder / "scenes/prefabs/Card.json");
    if (c.card) Write("scenes/prefabs/Card.json", c.card);
    // The list keeps scenes it has parsed, so without a reload a row would be tested against the
    // scene of an earlier one.
    Scenes().Reload();
    // LoadError gives "" when the load succeeds, so a row that unexpectedly builds fails here too.
    EXPECT_EQ(LoadError(c.scene ? 0 : 1), c.expected);
    // The running scene stays as it was, and nothing of the broken one is left to become live.
    EXPECT_EQ(ObjectCount(), objects);
    // A failed load must not move the index to the scene that was asked for.
    EXPECT_EQ(world.sceneIndex(), 2);
    // Runs a frame so that any component left waiting from the failed build would get its chance
    // to go live and show up in the counter.
    world.Frame(0.1);
    EXPECT_EQ(TestThing::madeLive, live);
  }
  // The child of the good scene can still be found after all the failed loads.
  EXPECT_NE(world.Find("Good/Inside"), nullptr);
}

// Only the start of the message is compared, because what follows the position is the parser's own
// explanation.
TEST_F(DataTest, BadJsonNamesTheLineAndColumn) {
  BuildList();
  // The column is where the parser stopped: the end of the faulty token.
  Write("scenes/main.json", "{\"objects\": [\n  {\"name\": \"A\",\n   \"tag\" \"x\"}\n]}");
  // The third line has three spaces, "tag" in columns 4 to 8, a space, then "x" in columns 10 to
  // 12. The colon is missing, so "x" is the faulty token and its last column is 12.
  EXPECT_THAT(LoadError(), ::testing::StartsWith("assets/scenes/main.json: bad JSON at line 3, column 12: "));
  // An empty file is bad JSON as well, reported at the very start, and not taken for a scene
  // without objects.
  Write("scenes/main.json", "");
  Scenes().Reload();
  EXPECT_THAT(LoadError(), ::testing::StartsWith("assets/scenes/main.json: bad JSON at line 1, column 1: "));
}

TEST_F(DataTest, MissingFilesAreNamed) {
  // "gone" is listed but gets no file. The list still opens, and the error comes when that scene
  // is loaded.
  BuildList(R"(["main", "gone"])");
  Scene("[]");
  EXPECT_EQ(LoadError(1), R"(assets/scenes/gone.json: no such file (scene "gone"))");

  std::filesystem::remove(folder / "scenes/build.json");
  // A separate library and list are needed: the fixture's own list is already open, and Scenes()
  // would return it without reading the build list again.
  engine::AssetLibrary assets(folder);
  try {
    engine::SceneList scenes(folder, assets);
    // Reached only when the constructor does not throw, which would otherwise let the test pass
    // unnoticed.
    ADD_FAILURE() << "a missing build list was not reported";
  } catch (const engine::SceneError& e) {
    EXPECT_STREQ(e.what(), "assets/scenes/build.json: no such file (the build list of scenes)");
  }
  // The same scene name twice is refused, so a name stands for a single index.
  Write("scenes/build.json", R"({"scenes": ["main", "main"]})");
  EXPECT_THROW(engine::SceneList(folder, assets), engine::SceneError);
  // "scenes" must be an array; a bare text is refused even though it names a scene.
  Write("scenes/build.json", R"({"scenes": "main"})");
  EXPECT_THROW(engine::SceneList(folder, assets), engine::SceneError);
}

// The three scenes cover a good one, one that parses but fails to build, and one that does not
// parse. Validate carries on after a failure and reports in build list order, and main adds
// nothing to the result.
TEST_F(DataTest, ValidateReportsEachBrokenSceneOfTheBuildList) {
  BuildList(R"(["main", "broken", "alsoBroken"])");
  Scene(R"([{"name": "A", "components": [{"type": "TestThing"}]}])");
  Scene(R"([{"name": "A", "components": [{"type": "TestThing", "count": "x"}]}])", "broken");
  // An object that is opened and never closed, so this scene fails in the parser, before any
  // object is built.
  Write("scenes/alsoBroken.json", "{");
  const std::vector<std::string> problems = Scenes().Validate();
  // An ASSERT, because the lines below index both entries and must not run on a shorter list.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_THAT(problems[0], ::testing::StartsWith("assets/scenes/broken.json: object \"A\""));
  EXPECT_THAT(problems[1], ::testing::StartsWith("assets/scenes/alsoBroken.json: bad JSON"));
  // Validate builds main's TestThing without making it live.
  EXPECT_EQ(TestThing::madeLive, 0);
  // Load is never called here, so the world must still be empty: validating leaves no objects in
  // it.
  EXPECT_EQ(ObjectCount(), 0u);
}

}  // namespace
