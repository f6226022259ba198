#include <functional>
#include <utility>

#include "EngineFixture.h"

namespace {

using ::testing::ElementsAre;

// A recorder whose next frame runs one action, for changes made in the middle of a phase.
class Actor : public Recorder {
 public:
  std::function<void()> act;
  void OnFrame() override {
    Recorder::OnFrame();
    if (act) std::exchange(act, nullptr)();
  }
};

class LateOnly : public engine::Component {
  void OnLateFrame() override {}  // private: still seen as an override
};

class PhysicsAndLate : public LateOnly {
 public:
  void OnPhysicsStep() override {}
};

// One of the contact hooks is enough for the physics to call it.
class TriggerOnly : public engine::Component {
 public:
  void OnTriggerEnter(engine::Object&) override {}
};

static_assert(engine::HooksOf<engine::Component>() == 0);
static_assert(engine::HooksOf<TriggerOnly>() == engine::kContactHook);
static_assert(engine::HooksOf<Recorder>() == engine::kFrameHook);
static_assert(engine::HooksOf<Actor>() == engine::kFrameHook);
static_assert(engine::HooksOf<LateOnly>() == engine::kLateFrameHook);
static_assert(engine::HooksOf<PhysicsAndLate>() == (engine::kLateFrameHook | engine::kPhysicsStepHook));

TEST_F(EngineTest, ComponentsKnowTheHooksOfTheirClassHoweverTheyAreAdded) {
  auto& object = world.CreateObject("A");
  EXPECT_EQ(object.AddComponent<LateOnly>().hooks(), engine::kLateFrameHook);
  const engine::TypeInfo* recorder = engine::Registry::Get().Find("Recorder");
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(recorder->hooks, engine::kFrameHook);
  EXPECT_EQ(object.Attach(recorder->create(), recorder).hooks(), engine::kFrameHook);
}

// What a hook changes takes effect in the same phase for the components after it, as if the
// phase walked every live component: shown ones run, hidden and destroyed ones do not, and one
// made live during the phase waits for the next frame.
TEST_F(EngineTest, ChangesMadeByAHookApplyToTheRestOfTheSamePhase) {
  auto& a = world.CreateObject("A");
  auto& actor = a.AddComponent<Actor>();
  actor.label = "a";
  actor.journal = &journal;
  auto& shown = world.CreateObject("Shown");
  AddRecorder(shown, "b");
  auto& hidden = world.CreateObject("Hidden");
  AddRecorder(hidden, "c");
  auto& destroyed = world.CreateObject("Destroyed");
  AddRecorder(destroyed, "d");
  Frames(1);
  shown.SetActive(false);
  journal.clear();

  actor.act = [&] {
    shown.SetActive(true);
    hidden.SetActive(false);
    world.DestroyNow(destroyed);
    AddRecorder(world.CreateObject("New"), "e");
    world.ActivatePending();
  };
  Frames(2);
  EXPECT_THAT(journal, ElementsAre("a:frame", "b:show", "c:hide", "d:destroy", "e:live", "e:show", "b:frame", "e:first",
                                   "a:frame", "b:frame", "e:frame"));
}

// A hidden component stays in the hook lists until they are next built: shown again, it runs in
// its place both before they were built again and after (something else made live here).
TEST_F(EngineTest, AComponentShownAgainRunsInItsPlace) {
  AddRecorder(world.CreateObject("A"), "a");
  auto& b = world.CreateObject("B");
  AddRecorder(b, "b");
  AddRecorder(world.CreateObject("C"), "c");
  Frames(1);
  journal.clear();

  b.SetActive(false);
  Frames(1);
  b.SetActive(true);
  Frames(1);
  b.SetActive(false);
  AddRecorder(world.CreateObject("D"), "d");
  Frames(1);
  b.SetActive(true);
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("b:hide", "a:frame", "c:frame",                          //
                                   "b:show", "a:frame", "b:frame", "c:frame",               //
                                   "b:hide", "d:live", "d:show", "d:first", "a:frame", "c:frame", "d:frame",  //
                                   "b:show", "a:frame", "b:frame", "c:frame", "d:frame"));
}

TEST_F(EngineTest, FirstFrameWaitsUntilTheComponentIsShownAndEnabled) {
  auto& hidden = world.CreateObject("Hidden");
  auto& h = AddRecorder(hidden, "h");
  auto& disabled = AddRecorder(world.CreateObject("Disabled"), "d");
  disabled.enabled = false;
  world.ActivatePending();
  hidden.SetActive(false);  // live, but hidden before its first frame
  Frames(3);
  EXPECT_THAT(journal, ElementsAre("h:live", "d:live", "h:show", "d:show", "h:hide"));
  journal.clear();

  hidden.SetActive(true);
  disabled.enabled = true;
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("h:show", "d:first", "h:first", "h:frame", "d:frame"));
  EXPECT_TRUE(h.isLive());
}

}  // namespace
