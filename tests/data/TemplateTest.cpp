/*
 * Feeds templates and scenes to the loader as JSON text and checks the objects and component
 * fields that come out. Each test calls BuildList, then supplies its templates and its scene, then
 * calls Load, and only after that looks objects up by path. The first two tests cover parameters
 * and references filled at scene load, in repeated and in nested templates. The last builds a
 * template into a world that is already running and checks that a failed build leaves nothing
 * behind.
 */
#include "DataFixture.h"

namespace {

TEST_F(DataTest, TemplateUsedTwiceGetsItsParamsAndItsOwnInnerReferences) {
  BuildList();
  // The second argument holds the parameters with their defaults, and each use overrides only
  // those it names. N1 gives prefix and cost and keeps the title, so it reads "Business N1" with
  // 3; N2 gives prefix and title and keeps the cost of 10.
  Template("Card", R"({"prefix": null, "cost": 10, "title": "Business"})", R"(
    {"name": "Card", "position": [0, 100], "scale": [2, 2], "components": [
       {"type": "TestThing", "label": "${title} ${prefix}", "count": "$cost", "peer": "Bubble", "other": "Bubble/Total",
        "words": ["$prefix", "$$prefix", "$5"],
        "onPoke": [{"target": "Bubble", "component": "TestThing", "operation": "Add", "arg": "$cost"}]}],
     "children": [{"name": "Bubble", "components": [{"type": "TestThing", "label": "$prefix", "other": "/Header"}],
                   "children": [{"name": "Total"}]}]})");
  Scene(R"([
    {"name": "Header"},
    {"name": "Page", "children": [
      {"template": "Card", "name": "N1", "position": [5, 6], "params": {"prefix": "N1", "cost": 3}},
      {"template": "Card", "name": "N2", "active": false, "params": {"prefix": "N2", "title": "Plant"}}]}
  ])");
  Load();

  engine::Object* n1 = world.Find("Page/N1");
  engine::Object* n2 = world.Find("Page/N2");
  ASSERT_NE(n1, nullptr);
  ASSERT_NE(n2, nullptr);
  EXPECT_EQ(n1->position, (engine::Vec3{5, 6, 0}));  // the use overrides the template root
  EXPECT_EQ(n1->scale, (engine::Vec3{2, 2, 1}));
  EXPECT_EQ(n2->position, (engine::Vec3{0, 100, 0}));
  EXPECT_FALSE(n2->activeSelf());

  const auto& card1 = Get("Page/N1");
  const auto& card2 = Get("Page/N2");
  EXPECT_EQ(card1.label, "Business N1");
  EXPECT_EQ(card2.label, "Plant N2");
  EXPECT_EQ(card1.count, 3);  // "$cost" takes the param's JSON value, a number
  EXPECT_EQ(card2.count, 10);
  // "$prefix" is replaced, the doubled dollar yields a literal "$prefix", and "$5" names no
  // parameter and so stays as written.
  EXPECT_THAT(card1.words, ::testing::ElementsAre("N1", "$prefix", "$5"));
  // Both uses contain a Bubble, so the path must be resolved from the component's own object; a
  // lookup by bare name could not tell the two apart.
  EXPECT_EQ(card1.peer, &Get("Page/N1/Bubble"));
  EXPECT_EQ(card2.peer, &Get("Page/N2/Bubble"));
  EXPECT_EQ(card1.other, world.Find("Page/N1/Bubble/Total"));
  EXPECT_EQ(card2.other, world.Find("Page/N2/Bubble/Total"));
  EXPECT_EQ(Get("Page/N2/Bubble").label, "N2");
  // A leading slash starts at the top of the scene, which lets a template refer to something
  // outside itself.
  EXPECT_EQ(Get("Page/N1/Bubble").other, world.Find("Header"));

  // The "arg" inside the event is substituted as well, so each Poke adds its own card's cost to
  // its own Bubble.
  Get("Page/N1").Poke();
  Get("Page/N2").Poke();
  EXPECT_EQ(Get("Page/N1/Bubble").added, 3);
  EXPECT_EQ(Get("Page/N2/Bubble").added, 10);
}

TEST_F(DataTest, TemplatesUseTemplates) {
  BuildList();
  // Icon carries an OtherThing before its TestThing, so the peer reference has to pick the
  // component by the field's type and not simply take the first.
  Template("Bubble", R"({"amount": null})",
           R"({"name": "Bubble", "components": [{"type": "TestThing", "count": "$amount", "peer": "Icon"}],
    "children": [{"name": "Icon", "components": [{"type": "OtherThing"}, {"type": "TestThing"}]}]})");
  Template("Card", R"({"prefix": null})",
           R"({"components": [{"type": "TestThing", "label": "$prefix", "peer": "Bubble/Icon"}],
    "children": [{"template": "Bubble", "params": {"amount": 4}}, {"template": "Bubble", "name": "Second", "params": {"amount": 5}}]})");
  Scene(R"([{"template": "Card", "params": {"prefix": "N7"}}])");
  Load();
  EXPECT_EQ(Get("Card").label, "N7");  // the root takes the template's name when nothing names it
  EXPECT_EQ(Get("Card").peer, &Get("Card/Bubble/Icon"));
  EXPECT_EQ(Get("Card/Bubble").count, 4);
  EXPECT_EQ(Get("Card/Second").count, 5);
  EXPECT_EQ(Get("Card/Second").peer, &Get("Card/Second/Icon"));
}

TEST_F(DataTest, LoadPrefabBuildsATemplateWhileTheGameRuns) {
  BuildList();
  Template(
      "Coin", R"({"value": 1})",
      R"({"name": "Coin", "components": [{"type": "TestThing", "count": "$value", "peer": "Shine", "other": "/Bank"}],
    "children": [{"name": "Shine", "components": [{"type": "TestThing"}]}]})");
  Scene(R"([{"name": "Bank"}])");
  Load();
  world.Frame(0.1);
  // Read after a frame has run, so that only components made by LoadPrefab can raise the count.
  const int liveBefore = TestThing::madeLive;

  engine::Object& coin = Scenes().LoadPrefab(world, *world.Find("Bank"), "Coin", {{"value", 9}});
  EXPECT_EQ(coin.parent(), world.Find("Bank"));
  EXPECT_EQ(world.Find("Bank")->children().size(), 1u);
  const auto& thing = Get("Bank/Coin");
  EXPECT_EQ(thing.count, 9);
  EXPECT_EQ(thing.peer, &Get("Bank/Coin/Shine"));
  EXPECT_EQ(thing.other, world.Find("Bank"));
  // References must be filled in before a component becomes live, because its hook may already use
  // them.
  EXPECT_TRUE(thing.peerSetWhenLive);
  EXPECT_EQ(TestThing::madeLive, liveBefore + 2);  // live at once

  const size_t objects = ObjectCount();
  EXPECT_THROW(Scenes().LoadPrefab(world, *world.Find("Bank"), "Coin", {{"value", "many"}}), engine::SceneError);
  EXPECT_THROW(Scenes().LoadPrefab(world, *world.Find("Bank"), "NoSuchThing"), engine::SceneError);
  // The first failing call names a real template but gives text for a number, so whatever it had
  // built by then must be gone again.
  EXPECT_EQ(ObjectCount(), objects);
  world.Frame(0.1);
  EXPECT_EQ(TestThing::madeLive, liveBefore + 2);
}

}  // namespace
