/*
 * Plays small JSON clips on objects in a test world and compares the objects' values, the probe's
 * journal and the log after known amounts of time. Play applies the clip's start at once, so
 * values can be checked before any frame runs; after that, time moves by the step given to each
 * frame. Expected values follow from the running total of those steps, so adding or changing a
 * frame shifts the checks after it. Tolerances absorb the rounding of repeated 0.1 s steps.
 */
#include "AnimFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Object;
using ::testing::ElementsAre;
using ::testing::FloatNear;

namespace {

TEST_F(AnimTest, TracksInterpolateBetweenKeysOnTheObjectAndItsChildren) {
  Object& card = world.CreateObject("Card");
  Object& bubble = card.AddChild("Bubble");
  Object& label = bubble.AddChild("Label");
  auto& image = bubble.AddComponent<engine::Image>();
  auto& text = label.AddComponent<engine::Text>();
  // A non-zero z makes it visible if a two-number position key overwrites it.
  card.position.z = 7;
  auto* clip = Clip("move", R"({"length": 2, "tracks": [
      {"path": "", "property": "position", "keys": [[0, [0, 0]], [1, [100, -50]]]},
      {"path": "Bubble", "property": "scale", "keys": [[0, 0], [2, 2]]},
      {"path": "Bubble", "property": "rotation", "keys": [[0.5, 90], [1.5, 180]]},
      {"path": "Bubble", "property": "color", "keys": [[0, "#000000"], [1, [1, 0.5, 0, 0.5]]]},
      {"path": "Bubble/Label", "property": "alpha", "keys": [[0, 1], [1, 0]]}]})");
  auto& animation = Animated(card, {clip});

  animation.Play("move");
  EXPECT_EQ(card.position.x, 0);
  EXPECT_EQ(bubble.scale.x, 0);
  EXPECT_EQ(bubble.rotation.z, 90) << "before its first key a track holds that key";

  // At 0.5 s the position is half-way to its key at 1 s, while the scale is a quarter of the way
  // to its key at 2 s: 2 * 0.25 = 0.5.
  world.Frame(0.5);
  EXPECT_THAT(card.position.x, FloatNear(50, 1e-4));
  EXPECT_THAT(card.position.y, FloatNear(-25, 1e-4));
  EXPECT_EQ(card.position.z, 7) << "a position written [x, y] leaves z alone";
  EXPECT_THAT(bubble.scale.y, FloatNear(0.5, 1e-4));
  EXPECT_THAT(bubble.scale.z, FloatNear(0.5, 1e-4)) << "a single scale number scales every axis";
  EXPECT_EQ(bubble.rotation.z, 90);
  // Half-way from opaque black to (1, 0.5, 0, 0.5). Alpha is (1 + 0.5) / 2 = 0.75, so a six-digit
  // colour counts as fully opaque.
  EXPECT_THAT(image.color.r, FloatNear(0.5, 1e-4));
  EXPECT_THAT(image.color.g, FloatNear(0.25, 1e-4));
  EXPECT_THAT(image.color.a, FloatNear(0.75, 1e-4));
  EXPECT_THAT(text.color.a, FloatNear(0.5, 1e-4));
  EXPECT_EQ(text.color.r, 1) << "alpha leaves the colour alone";

  // Now at 1 s, midway between the rotation keys at 0.5 and 1.5: (90 + 180) / 2 = 135.
  world.Frame(0.5);
  EXPECT_THAT(bubble.rotation.z, FloatNear(135, 1e-3));
  // 1.75 s is past the last keys but short of the clip's length of 2, so the values are held by a
  // clip that is still running.
  world.Frame(0.75);
  EXPECT_THAT(card.position.x, FloatNear(100, 1e-4)) << "after its last key a track holds that key";
  EXPECT_EQ(bubble.rotation.z, 180);
}

TEST_F(AnimTest, ActiveStepsWithoutBlending) {
  Object& card = world.CreateObject("Card");
  Object& badge = card.AddChild("Badge");
  auto* clip = Clip("blink", R"({"length": 1, "tracks": [
      {"path": "Badge", "property": "active", "keys": [[0, true], [0.5, false], [0.8, true]]}]})");
  auto& animation = Animated(card, {clip});
  // Hidden beforehand, so that the first key's true has something to change.
  badge.SetActive(false);

  animation.Play("blink");
  EXPECT_TRUE(badge.activeSelf()) << "the first key applies when the clip starts";
  // The running times are 0.3, 0.49, 0.51, 0.79 and 0.81 s: just before and just after the keys at
  // 0.5 and 0.8, where rounding cannot change the outcome. Blending would have no meaning for a
  // flag, so the earlier key holds until the next is reached.
  const std::vector<std::pair<double, bool>> steps{
      {0.3, true}, {0.19, true}, {0.02, false}, {0.28, false}, {0.02, true}};
  double at = 0;
  for (auto [dt, shown] : steps) {
    world.Frame(dt);
    at += dt;
    EXPECT_EQ(badge.activeSelf(), shown) << "at " << at << " s";
  }
}

TEST_F(AnimTest, NonLoopingClipEndsOnItsLastValuesAndStopsPlaying) {
  Object& card = world.CreateObject("Card");
  auto* clip = Clip("pop", R"({"length": 1, "tracks": [
      {"property": "scale", "keys": [[0, [0, 0]], [1, [1.2, 1.2]]]}]})");
  auto& animation = Animated(card, {clip});

  animation.Play("pop");
  Frames(9, 0.1);
  EXPECT_TRUE(animation.IsPlaying("pop"));
  world.Frame(0.1);  // ten frames of 0.1 s add up to a hair under 1 s in floating point
  EXPECT_FALSE(animation.IsPlaying("pop"));
  EXPECT_FALSE(animation.isPlaying());
  EXPECT_FLOAT_EQ(card.scale.x, 1.2f);

  // A value outside the clip's range, so a further write would show.
  card.scale = {3, 3, 3};
  world.Frame(0.1);
  EXPECT_EQ(card.scale.x, 3) << "an ended clip no longer writes";
}

TEST_F(AnimTest, LoopingClipWrapsAround) {
  Object& light = world.CreateObject("Light");
  auto* clip = Clip("sweep", R"({"length": 1, "loop": true, "tracks": [
      {"property": "position", "keys": [[0, [0, 0]], [1, [100, 0]]]}]})");
  auto& animation = Animated(light, {clip});

  animation.Play("sweep");
  // 1.25 s in total is 0.25 s into the second pass, hence x = 25.
  Frames(5, 0.25);
  EXPECT_TRUE(animation.IsPlaying("sweep"));
  EXPECT_THAT(light.position.x, FloatNear(25, 1e-3));
  // One frame may span several passes: 1.25 + 3.5 = 4.75 s leaves 0.75 s, hence x = 75. time()
  // gives the position within the pass, not the total.
  world.Frame(3.5);
  EXPECT_THAT(light.position.x, FloatNear(75, 1e-3));
  EXPECT_THAT(animation.time(), ::testing::DoubleNear(0.75, 1e-9));
}

TEST_F(AnimTest, EventsFireOncePerPass) {
  Object& card = world.CreateObject("Card");
  card.AddComponent<AnimProbe>();
  // Events sit on both edges of the clip as well as inside it, where one is easily missed or fired
  // twice.
  auto* once = Clip("once", R"({"length": 1, "events": [
      {"time": 0, "component": "AnimProbe", "operation": "Say", "arg": "start"},
      {"time": 0.3, "component": "AnimProbe", "operation": "Count", "arg": 3},
      {"time": 1, "component": "AnimProbe", "operation": "Say", "arg": "end"}]})");
  auto* looping = Clip("loop", R"({"length": 1, "loop": true, "events": [
      {"time": 0.5, "component": "AnimProbe", "operation": "Ping"}]})");
  auto& animation = Animated(card, {once, looping});

  animation.Play("once");
  Frames(3, 0.1);  // reaches 0.3 s in steps that land on the event
  EXPECT_THAT(journal, ElementsAre("Say(start)", "Count(3)"));
  // Runs far past the end, to show that the last event does not repeat.
  Frames(20, 0.1);
  EXPECT_THAT(journal, ElementsAre("Say(start)", "Count(3)", "Say(end)"));

  journal.clear();
  animation.Play("loop");
  Frames(9, 0.25);  // 2.25 s: passes the event at 0.5 and 1.5
  EXPECT_EQ(journal.size(), 2u);
  // From 2.25 s to 5.25 s the event is passed at 2.5, 3.5 and 4.5, which adds three calls to the
  // two so far.
  world.Frame(3);  // one long frame over three more passes
  EXPECT_EQ(journal.size(), 5u);
}

TEST_F(AnimTest, PlayRestartsAndReplaces) {
  Object& card = world.CreateObject("Card");
  card.AddComponent<AnimProbe>();
  auto* show = Clip("show", R"({"length": 1, "tracks": [{"property": "position", "keys": [[0, [0, 0]], [1, [10, 0]]]}],
      "events": [{"time": 0.2, "component": "AnimProbe", "operation": "Ping"}]})");
  auto* hide = Clip("hide", R"({"length": 1, "tracks": [{"property": "scale", "keys": [[0, 1], [1, 0]]}]})");
  auto& animation = Animated(card, {show, hide});

  animation.Play("show");
  // 0.6 s is beyond the event at 0.2, so the first Ping is in the journal before the restart.
  Frames(6, 0.1);
  animation.Play("show");
  EXPECT_EQ(card.position.x, 0) << "a restart applies the start at once";
  EXPECT_EQ(animation.time(), 0);
  // 0.3 s after the restart the event is passed a second time; without the reset of time it would
  // stay at one call.
  Frames(3, 0.1);
  EXPECT_EQ(journal.size(), 2u) << "a restarted clip fires its events again";

  animation.Play("hide");
  EXPECT_FALSE(animation.IsPlaying("show"));
  EXPECT_TRUE(animation.IsPlaying("hide"));
  // About 3 here, 0.3 s into the restarted clip; if "show" went on writing, x would reach 6 after
  // the next three frames.
  const float x = card.position.x;
  Frames(3, 0.1);
  EXPECT_EQ(card.position.x, x) << "the replaced clip writes no more";
  EXPECT_THAT(card.scale.x, FloatNear(0.7, 1e-4));

  animation.Play("missing");
  EXPECT_TRUE(animation.IsPlaying("hide")) << "an unknown clip leaves the playing one alone";
  EXPECT_TRUE(log.Contains("no clip \"missing\""));
}

TEST_F(AnimTest, StopAndHidingLeaveTheValuesWhereTheyAre) {
  Object& card = world.CreateObject("Card");
  auto* clip = Clip("grow", R"({"length": 1, "tracks": [{"property": "scale", "keys": [[0, 0], [1, 1]]}]})");
  auto& animation = Animated(card, {clip});

  animation.Play("grow");
  Frames(4, 0.1);
  animation.Stop();
  // A clip still running would bring the scale to 0.6 here instead of leaving 0.4.
  Frames(2, 0.1);
  EXPECT_FALSE(animation.isPlaying());
  EXPECT_THAT(card.scale.x, FloatNear(0.4, 1e-4));

  // Play starts again from 0, so two frames give 0.2. Hiding the object stops the clip and showing
  // it does not resume it: a resumed clip would end at 0.4.
  animation.Play("grow");
  Frames(2, 0.1);
  card.SetActive(false);
  EXPECT_FALSE(animation.isPlaying());
  card.SetActive(true);
  Frames(2, 0.1);
  EXPECT_THAT(card.scale.x, FloatNear(0.2, 1e-4));
}

TEST_F(AnimTest, PlayOnShowStartsTheClipEachTimeTheObjectIsShown) {
  Object& panel = world.CreateObject("Panel");
  // Hidden before the component is added, so that SetActive(true) is what starts the clip. That is
  // also why the Animated helper, which makes the object live at once, is not used.
  panel.SetActive(false);
  auto& animation = panel.AddComponent<engine::Animation>();
  animation.clips = {Clip("zoom", R"({"length": 0.5, "tracks": [{"property": "scale", "keys": [[0, 0], [0.5, 1]]}]})")};
  animation.playOnShow = "zoom";
  panel.SetActive(true);
  EXPECT_TRUE(animation.IsPlaying("zoom"));
  // 1 s is twice the clip's length, so it has ended with the scale at 1; the 0 checked below must
  // then come from a new start.
  Frames(10, 0.1);
  EXPECT_FALSE(animation.isPlaying());
  panel.SetActive(false);
  panel.SetActive(true);
  EXPECT_TRUE(animation.IsPlaying("zoom"));
  EXPECT_EQ(panel.scale.x, 0);
}

// An event may play the next clip ("show" then "N") or hide the animated object; neither may
// leave the finished clip writing over the new state.
TEST_F(AnimTest, EventsAndTracksThatChangeTheAnimationTakeOverCleanly) {
  Object& card = world.CreateObject("Card");
  // The event falls exactly on the clip's end, so the frame that plays "N" is also the one that
  // would write the final scale of 1.
  auto* show = Clip("show", R"({"length": 0.5, "tracks": [{"property": "scale", "keys": [[0, 0], [0.5, 1]]}],
      "events": [{"time": 0.5, "component": "Animation", "operation": "Play", "arg": "N"}]})");
  auto* cycle =
      Clip("N", R"({"length": 1, "loop": true, "tracks": [{"property": "scale", "keys": [[0, 2], [1, 3]]}]})");
  // The active track stands before the scale track, and this order matters: the object is hidden
  // before the scale of the same frame is written.
  auto* vanish = Clip("vanish", R"({"length": 1, "tracks": [
      {"property": "active", "keys": [[0, true], [0.5, false]]},
      {"property": "scale", "keys": [[0, 5], [1, 6]]}]})");
  auto& animation = Animated(card, {show, cycle, vanish});

  animation.Play("show");
  Frames(5, 0.1);
  EXPECT_TRUE(animation.IsPlaying("N"));
  EXPECT_EQ(card.scale.x, 2) << "the new clip's start, not the old clip's end";
  Frames(5, 0.1);
  EXPECT_THAT(card.scale.x, FloatNear(2.5, 1e-4));

  animation.Play("vanish");
  // The fifth frame reaches 0.5 s and hides the card, so the scale keeps the 5.4 of the fourth
  // frame rather than 5.5, and the sixth frame changes nothing.
  Frames(6, 0.1);
  EXPECT_FALSE(card.activeSelf());
  EXPECT_FALSE(animation.isPlaying()) << "hiding its own object stopped it";
  EXPECT_THAT(card.scale.x, FloatNear(5.4, 1e-4)) << "tracks after the hiding one wrote nothing more";
}

TEST_F(AnimTest, EventArgumentsAndFailuresAreLoggedNotThrown) {
  Object& card = world.CreateObject("Card");
  Object& bubble = card.AddChild("Bubble");
  card.AddComponent<AnimProbe>();
  bubble.AddComponent<AnimProbe>();
  // All events share one time, so they fire in one frame and in the order listed. The failing ones
  // stand before working ones, and the final Count shows that the list was run to its end.
  auto* clip = Clip("busy", R"({"length": 1, "events": [
      {"time": 0.1, "component": "AnimProbe", "operation": "Fail"},
      {"time": 0.1, "component": "AnimProbe", "operation": "Point", "arg": "Bubble"},
      {"time": 0.1, "path": "Bubble", "component": "AnimProbe", "operation": "Say", "arg": "child"},
      {"time": 0.1, "path": "Gone", "component": "AnimProbe", "operation": "Ping"},
      {"time": 0.1, "component": "Animator", "operation": "SetTrigger", "arg": "x"},
      {"time": 0.1, "component": "AnimProbe", "operation": "Count", "arg": 1}]})");
  auto& animation = Animated(card, {clip});

  animation.Play("busy");
  EXPECT_NO_THROW(Frames(2, 0.1));
  // Six events leave four entries: "Gone" and "Animator" find no target, while Fail is noted
  // before it throws.
  EXPECT_THAT(journal, ElementsAre("Fail", "Point(Bubble)", "Say(child)", "Count(1)"));
  EXPECT_TRUE(log.Contains("probe failed on purpose"));
  EXPECT_TRUE(log.Contains("no object \"Gone\""));
  EXPECT_TRUE(log.Contains("Card has no Animator"));
}

TEST_F(AnimTest, ATrackOnAMissingChildIsReportedAndSkipped) {
  Object& card = world.CreateObject("Card");
  // The track without a target comes first, so the position check shows that the tracks after it
  // are still applied.
  auto* clip = Clip("show", R"({"length": 1, "tracks": [
      {"path": "Nowhere", "property": "scale", "keys": [[0, 0], [1, 1]]},
      {"property": "position", "keys": [[0, [0, 0]], [1, [10, 10]]]}]})");
  auto& animation = Animated(card, {clip});
  animation.Play("show");
  Frames(5, 0.1);
  EXPECT_TRUE(log.Contains("track on \"Nowhere\""));
  EXPECT_THAT(card.position.x, FloatNear(5, 1e-4));
}

TEST_F(AnimTest, AChildDestroyedMidClipIsSkippedAndOneMadeLaterIsPickedUp) {
  Object& card = world.CreateObject("Card");
  Object& bubble = card.AddChild("Bubble");
  auto* clip =
      Clip("show", R"({"length": 1, "tracks": [{"path": "Bubble", "property": "scale", "keys": [[0, 0], [1, 1]]}]})");
  auto& animation = Animated(card, {clip});
  animation.Play("show");
  world.Frame(0.1);
  // The clip keeps running without its target, and the three frames that follow still count
  // towards its time.
  world.DestroyNow(bubble);
  EXPECT_NO_THROW(Frames(3, 0.1));
  Object& remade = card.AddChild("Bubble");
  Frames(2, 0.1);
  // Six frames since Play give 0.6, not the 0.2 of a clip restarted for the new child. The track
  // must find its target by path again, as a pointer kept from the start would refer to the
  // destroyed object.
  EXPECT_NEAR(remade.scale.x, 0.6, 1e-4);
}

}  // namespace
