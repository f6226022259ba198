/*
 * Checks the order and timing of component hooks as objects are created, shown, hidden, destroyed,
 * copied and replaced by a scene load. Most tests build a small tree of recorders, step frames and
 * compare the shared journal, whose order is the order of the calls. Some clear the journal after
 * a first frame, so that the start-up hooks do not mix with what is being checked. The last test
 * uses its own scene source to make a load fail halfway.
 */
#include <algorithm>

#include "EngineFixture.h"

namespace {

using ::testing::ElementsAre;

TEST_F(EngineTest, EveryBecomeLiveRunsBeforeAnyFirstFrame) {
  auto& a = world.CreateObject("A");
  auto& b = a.AddChild("B");
  AddRecorder(a, "a");
  AddRecorder(b, "b");
  Frames(2);
  // Each phase passes over the whole tree, parent before child, before the next phase starts. The
  // second frame adds only the two frame entries, since the other hooks have had their turn.
  EXPECT_THAT(journal, ElementsAre("a:live", "b:live", "a:show", "b:show", "a:first", "b:first", "a:frame", "b:frame",
                                   "a:frame", "b:frame"));
}

TEST_F(EngineTest, HiddenObjectBecomesLiveTheFirstTimeItIsShown) {
  auto& hidden = world.CreateObject("Hidden");
  hidden.SetActive(false);
  auto& r = AddRecorder(hidden, "h");
  Frames(3);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(r.isLive());

  hidden.SetActive(true);  // live at once, first frame on the next frame
  EXPECT_THAT(journal, ElementsAre("h:live", "h:show"));
  Frames(1);
  hidden.SetActive(false);
  hidden.SetActive(true);
  Frames(1);
  // Hiding and showing again repeats only hide and show; live and first come once in a component's
  // life.
  EXPECT_THAT(journal, ElementsAre("h:live", "h:show", "h:first", "h:frame", "h:hide", "h:show", "h:frame"));
}

// Shows another object as it becomes live.
class ShowsOnLive : public Recorder {
 public:
  void OnBecomeLive() override {
    Recorder::OnBecomeLive();
    // Runs inside the activation that made this component live, which is what nests the second
    // one.
    other->SetActive(true);
  }
};

// Showing an object from a component that is being shown nests one activation in another: both
// subtrees come alive whole, and the outer one goes on where it was.
TEST_F(EngineTest, ShowingWhileShownNestsAndBothSubtreesComeAlive) {
  auto& inner = world.CreateObject("Inner");
  inner.SetActive(false);
  AddRecorder(inner, "inner");
  AddRecorder(inner.AddChild("InnerChild"), "innerChild");
  auto& outer = world.CreateObject("Outer");
  outer.SetActive(false);
  auto& shows = outer.AddChild("First").AddComponent<ShowsOnLive>();
  shows.label = "first";
  shows.journal = &journal;
  shows.other = &inner;
  AddRecorder(outer.AddChild("Second"), "second");
  // Both trees are still hidden during this frame, so it adds nothing to the journal.
  Frames(1);

  outer.SetActive(true);
  // The live hook of "first" shows Inner, whose two components go through live and show at once.
  // Only then does the outer activation reach "second", and its own show hooks come last, after
  // all of Outer is live.
  EXPECT_THAT(journal, ElementsAre("first:live", "inner:live", "innerChild:live", "inner:show", "innerChild:show",
                                   "second:live", "first:show", "second:show"));
}

TEST_F(EngineTest, ParentHiddenStopsPerFrameStepsOfTheSubtree) {
  auto& parent = world.CreateObject("P");
  auto& child = parent.AddChild("C");
  AddRecorder(child, "c");
  Frames(1);
  parent.SetActive(false);
  Frames(5);
  // The single entry comes from the frame before the parent was hidden; the five frames after it
  // add none.
  EXPECT_EQ(Count("c:frame"), 1u);
  EXPECT_FALSE(child.activeInHierarchy());
  // activeSelf is the object's own switch and does not change when a parent is hidden;
  // activeInHierarchy takes the parents into account.
  EXPECT_TRUE(child.activeSelf());
}

TEST_F(EngineTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
  auto& a = world.CreateObject("A");
  AddRecorder(a, "a").throwOnFrame = true;
  AddRecorder(world.CreateObject("B"), "b");
  Frames(2);
  // A comes before B and throws in both frames, so two entries for B show that neither frame was
  // cut short.
  EXPECT_EQ(Count("b:frame"), 2u);
  EXPECT_TRUE(log.Contains("Recorder on A: OnFrame failed: boom"));
}

TEST_F(EngineTest, DestroyTimings) {
  auto& atEnd = world.CreateObject("AtEnd");
  auto& later = world.CreateObject("Later");
  auto& now = world.CreateObject("Now");
  AddRecorder(atEnd, "end");
  AddRecorder(later, "later");
  AddRecorder(now, "now");
  Frames(1);
  journal.clear();

  world.Destroy(atEnd);
  world.Destroy(later, 0.5);
  world.DestroyNow(now);
  EXPECT_EQ(world.Find("Now"), nullptr);
  // DestroyNow calls OnDestroy before it returns, while the other two objects have only been
  // marked so far.
  EXPECT_THAT(journal, ElementsAre("now:destroy"));
  EXPECT_NE(world.Find("AtEnd"), nullptr);  // still there for the rest of the frame

  Frames(1);
  EXPECT_EQ(world.Find("AtEnd"), nullptr);
  // The journal was cleared before Destroy, so this one entry is the frame the object still gets
  // after being marked.
  EXPECT_EQ(Count("end:frame"), 1u);
  EXPECT_NE(world.Find("Later"), nullptr);
  Frames(29);
  EXPECT_EQ(world.Find("Later"), nullptr);
  // Half a second at 60 frames a second is 30 frames: the one above and these 29. The object still
  // runs in the 30th and is gone once it ends.
  EXPECT_EQ(Count("later:frame"), 30u);
  EXPECT_EQ(Count("now:frame"), 0u);
}

TEST_F(EngineTest, LookupByPathAndUniqueName) {
  auto& header = world.CreateObject("Header");
  auto& energy = header.AddChild("Energy");
  world.CreateObject("Left").AddChild("Twin");
  world.CreateObject("Right").AddChild("Twin");
  EXPECT_EQ(world.Find("Header/Energy"), &energy);
  // A bare name is found at any depth, provided that just one object has it.
  EXPECT_EQ(world.Find("Energy"), &energy);
  EXPECT_EQ(world.Find("Twin"), nullptr);  // not unique
  EXPECT_EQ(world.Find("Header/Nope"), nullptr);
  EXPECT_EQ(energy.Path(), "Header/Energy");
  EXPECT_EQ(energy.Find(".."), &header);
}

TEST_F(EngineTest, CopyOfTemplatePointsIntoTheCopy) {
  auto& outside = world.CreateObject("Outside");
  auto& holder = world.CreateObject("Holder");
  auto& card = holder.AddChild("Card");
  // Hidden before any recorder is added, so the template never becomes live and its copy starts
  // from untouched state.
  card.SetActive(false);
  auto& bubble = card.AddChild("Bubble");
  auto& cardRecorder = AddRecorder(card, "card");
  auto& bubbleRecorder = AddRecorder(bubble, "bubble");
  cardRecorder.other = &bubble;
  cardRecorder.peer = &bubbleRecorder;
  bubbleRecorder.other = &outside;

  // References to objects or components inside the copied subtree are moved to their counterparts
  // in the copy, while those that lead out of it are kept. Without this, the copy's card would go
  // on driving the template's bubble.
  auto& copy = world.Instantiate(card, holder);
  copy.SetActive(true);
  auto* copyRecorder = copy.GetComponent<Recorder>();
  ASSERT_NE(copyRecorder, nullptr);
  auto* copyBubble = copy.Find("Bubble");
  ASSERT_NE(copyBubble, nullptr);
  EXPECT_EQ(copyRecorder->label, "card");
  EXPECT_EQ(copyRecorder->other, copyBubble);
  EXPECT_EQ(copyRecorder->peer, copyBubble->GetComponent<Recorder>());
  EXPECT_EQ(copyBubble->GetComponent<Recorder>()->other, &outside);  // outside refs stay
  EXPECT_TRUE(copyRecorder->isLive());
  EXPECT_FALSE(cardRecorder.isLive());  // the hidden template itself never woke
}

}  // namespace

namespace {

// Builds one object per scene; scene 1 is broken halfway through.
class TwoScenes : public engine::SceneSource {
 public:
  int Count() const override { return 2; }
  int IndexOf(std::string_view name) const override { return name == "good" ? 0 : name == "broken" ? 1 : -1; }
  std::string NameOf(int index) const override { return index == 0 ? "good" : "broken"; }
  void Build(engine::World& world, engine::Object& root, int index) override {
    // The object is made before the throw, so the failed load has something that must be cleaned
    // up.
    world.CreateObject(index == 0 ? "GoodThing" : "HalfBuilt", &root);
    if (index == 1) throw engine::EngineError("broken.json: bad field");
  }
};

TEST_F(EngineTest, SceneThatFailsToLoadLeavesTheRunningOneAndFinishesTheFrame) {
  TwoScenes scenes;
  world.SetSceneSource(&scenes);
  world.LoadSceneNow(0);
  auto& doomed = world.CreateObject("Doomed");
  AddRecorder(doomed, "doomed");
  Frames(1);
  // Both requests wait for the next frame, so the object's removal and the failing load fall in
  // the same one.
  world.Destroy(doomed);
  world.LoadScene("broken");
  // LoadScene only asks for the scene; the build error comes out of the frame that carries it out.
  EXPECT_THROW(world.Frame(1.0 / 60), engine::EngineError);
  EXPECT_NE(world.Find("GoodThing"), nullptr);
  EXPECT_EQ(world.Find("HalfBuilt"), nullptr);
  EXPECT_EQ(world.Find("Doomed"), nullptr);  // the end of that frame still ran
  EXPECT_EQ(world.sceneIndex(), 0);
  Frames(1);  // and the game goes on
}

}  // namespace
