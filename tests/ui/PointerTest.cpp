#include "UiFixture.h"

namespace {

using engine::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PointerTest : public UiTest {
 protected:
  PointerTest() {
    buy = &Box("Buy", {0, 0}, {300, 100});
    button = &buy->AddComponent<engine::Button>();
    button->onClick.push_back(Says("click"));
    // With a second binding, a click also shows that the bindings run in the order they were
    // added.
    button->onClick.push_back(Says("click2"));
    world.ActivatePending();
  }
  // Below Buy and clear of the boxes the tests add, so the pointer is over no target here.
  static constexpr Vec2 kOff{540, 200};
  engine::Object* buy = nullptr;
  engine::Button* button = nullptr;
};

TEST_F(PointerTest, PressAndReleaseOnTheSameButtonClicks) {
  Tap(kCentre);
  EXPECT_THAT(Take(), ElementsAre("click", "click2"));

  // Down and up in one frame (a driver's quick tap) is a click too.
  world.input().BeginFrame();
  world.input().PointerDown(kCentre);
  world.input().PointerUp(kCentre);
  // The pointer is no longer held when the UI first looks, so the press has to be known from the
  // frame's events and not from the held state.
  Frame();
  EXPECT_THAT(Take(), ElementsAre("click", "click2"));

  Down(kCentre);
  Up(kOff);  // slid off before letting go
  Down(kOff);
  Up(kCentre);  // pressed elsewhere
  // Covers both gestures at once: each has only one half of a click on the button, so neither may
  // leave a string.
  EXPECT_THAT(Take(), IsEmpty());

  button->interactable = false;
  Tap(kCentre);
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(PointerTest, APressOnAPartOfTheButtonClicksIt) {
  engine::Object& icon = Box("Icon", {100, 0}, {50, 50}, buy);
  engine::Object& label = world.CreateObject("Label", buy);  // no target: the button's image takes it
  label.size = {300, 100};
  // The icon is a target but has no button of its own, so the press climbs to the nearest parent
  // that has one.
  Tap(kCentre + Vec2{100, 0});
  EXPECT_THAT(Take(), ElementsAre("click", "click2"));

  // A nearer control keeps the press to itself.
  auto& inner = icon.AddComponent<engine::Button>();
  inner.onClick.push_back(Says("inner"));
  Tap(kCentre + Vec2{100, 0});
  EXPECT_THAT(Take(), ElementsAre("inner"));
}

// The walks keep each object's list of controls; one added after they passed takes its part.
TEST_F(PointerTest, AControlAddedAfterTheHitTestsMetItsObjectTakesThePointer) {
  engine::Object& badge = world.CreateObject("Badge");
  badge.position = {0, 300, 0};
  badge.size = {100, 100};
  badge.AddComponent<engine::Button>().onClick.push_back(Says("badge"));
  world.ActivatePending();
  const Vec2 onBadge = kCentre + Vec2{0, 300};
  Tap(onBadge);  // nothing there takes the pointer yet
  EXPECT_THAT(Take(), IsEmpty());

  badge.AddComponent<engine::Image>();
  Tap(onBadge);
  EXPECT_THAT(Take(), ElementsAre("badge"));

  // Over the button, the badge drawn after it takes the press, until a canvas added to the
  // button puts it in a higher layer.
  badge.position = {0, 0, 0};
  Tap(kCentre);
  EXPECT_THAT(Take(), ElementsAre("badge"));
  buy->AddComponent<engine::Canvas>().sortingOrder = 5;
  world.ActivatePending();
  Tap(kCentre);
  EXPECT_THAT(Take(), ElementsAre("click", "click2"));
}

// What comes under a still finger between press and release: the pressed button shrinks away
// from a finger near its edge, a picture that takes no press flies in, a panel opens above.
TEST_F(PointerTest, AStillFingerClicksUnlessAControlOrAHigherLayerCameOverTheButton) {
  struct Case {
    const char* what;
    Vec2 at;              // canvas point of the press and the release
    bool comes;           // a picture comes over the press point before the release
    bool onCanvasAbove;   // ...on a canvas drawn above the button's
    bool takesPress;      // ...with a button of its own
    bool clicks;
  };
  const Vec2 edge = kCentre + Vec2{148, 48};  // inside at rest, outside once shrunk to 0.94
  const Case cases[] = {
      {"near the edge, nothing comes", edge, false, false, false, true},
      {"a picture of its own layer flies in", kCentre, true, false, false, true},
      {"...near the edge", edge, true, false, false, true},
      {"a button of its own layer comes", kCentre, true, false, true, false},
      {"a panel above opens", kCentre, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Object* root = nullptr;
    if (c.comes) {
      root = &world.CreateObject("Over");
      if (c.onCanvasAbove) root->AddComponent<engine::Canvas>().sortingOrder = 5;
      root->SetActive(false);
      engine::Object& picture = Box("Picture", c.at - kCentre, {60, 60}, root);
      if (c.takesPress) picture.AddComponent<engine::Button>().onClick.push_back(Says("picture"));
      world.ActivatePending();
    }
    Down(c.at);
    if (root) root->SetActive(true);
    Up(c.at);
    if (c.clicks)
      EXPECT_THAT(Take(), ElementsAre("click", "click2"));
    else
      EXPECT_THAT(Take(), IsEmpty());
    if (root) world.DestroyNow(*root);
  }
}

TEST_F(PointerTest, ThePressedTintShowsWhileHeldOverTheButton) {
  auto* image = buy->GetComponent<engine::Image>();
  Down(kCentre);
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(image->tint, button->pressedColor);
  // Sliding off drops the tint without ending the press: coming back restores it with no new Down.
  Move(kOff);
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(image->tint, (engine::Color{1, 1, 1, 1}));
  Move(kCentre);
  EXPECT_TRUE(button->isPressed());
  Up(kCentre);
  EXPECT_FALSE(button->isPressed());
  button->interactable = false;
  Frame();
  EXPECT_EQ(image->tint, button->disabledColor);
}

TEST_F(PointerTest, EnterAndExitFollowAPressAsOnATouchScreen) {
  engine::Object& upgrade = Box("Upgrade", {0, 400}, {300, 100});
  Relays(upgrade);
  const Vec2 onUpgrade = kCentre + Vec2{0, 400};

  Move(onUpgrade);  // no press: a finger that is not on the glass
  EXPECT_THAT(Take(), IsEmpty());
  Tap(onUpgrade);
  // Without hovering, enter comes with the press and exit with the release, so a tap gives all
  // four, with down and up inside the other pair.
  EXPECT_THAT(Take(), ElementsAre("Upgrade:enter", "Upgrade:down", "Upgrade:up", "Upgrade:exit"));

  // A press that starts elsewhere and slides onto the control enters it on the way.
  Down(kOff);
  Move(onUpgrade);
  EXPECT_THAT(Take(), ElementsAre("Upgrade:enter"));
  Move(kOff);
  Move(onUpgrade);
  EXPECT_THAT(Take(), ElementsAre("Upgrade:exit", "Upgrade:enter"));
  Up(onUpgrade);
  EXPECT_THAT(Take(), ElementsAre("Upgrade:exit"));  // the press was not on it: no up, no click

  // Down and up go to the pressed control even when released elsewhere.
  Down(onUpgrade);
  Up(kOff);
  // The up goes out before the exit, although the release point is already off the control.
  EXPECT_THAT(Take(), ElementsAre("Upgrade:enter", "Upgrade:down", "Upgrade:up", "Upgrade:exit"));
}

TEST_F(PointerTest, EnterAndExitReachTheParentsInnermostFirst) {
  engine::Object& card = Box("Card", {0, -400}, {800, 300});
  engine::Object& left = Box("Left", {-200, 0}, {200, 200}, &card);
  engine::Object& right = Box("Right", {200, 0}, {200, 200}, &card);
  Relays(card);
  Relays(left);
  Relays(right);
  const Vec2 onCard = kCentre + Vec2{0, -400};

  Down(onCard + Vec2{-200, 0});
  // Enter climbs from the box under the pointer to its parents, but down stops at the pressed box:
  // Card relays events too and gets none.
  EXPECT_THAT(Take(), ElementsAre("Left:enter", "Card:enter", "Left:down"));
  Move(onCard + Vec2{200, 0});
  // Card is the parent of both boxes, so the pointer never leaves it on the way across and it gets
  // neither event.
  EXPECT_THAT(Take(), ElementsAre("Left:exit", "Right:enter"));
  Move(onCard);
  EXPECT_THAT(Take(), ElementsAre("Right:exit"));
  right.SetActive(false);
  Move(onCard + Vec2{200, 0});
  // With Right inactive the point falls on Card, which is already entered, so there is nothing to
  // send.
  EXPECT_THAT(Take(), IsEmpty());
  Up(onCard);
  // Left took the press and gets the up, although the pointer now rests on Card; Card only gets
  // its exit, because lifting the finger ends the hover.
  EXPECT_THAT(Take(), ElementsAre("Left:up", "Card:exit"));
}

TEST_F(PointerTest, AMouseHoversWithoutPressingWhenAsked) {
  engine::Object& upgrade = Box("Upgrade", {0, 400}, {300, 100});
  Relays(upgrade);
  ui.SetHoverWithoutPress(true);
  Move(kCentre + Vec2{0, 400});
  EXPECT_THAT(Take(), ElementsAre("Upgrade:enter"));
  EXPECT_EQ(ui.hovered(), &upgrade);
  Tap(kCentre + Vec2{0, 400});
  // The hover has already sent the enter, and the pointer stays over the box after the release, so
  // the tap adds neither enter nor exit.
  EXPECT_THAT(Take(), ElementsAre("Upgrade:down", "Upgrade:up"));
  Move(kOff);
  EXPECT_THAT(Take(), ElementsAre("Upgrade:exit"));
}

TEST_F(PointerTest, ABindingThatFailsIsLoggedAndTheOthersRun) {
  // The failing binding goes in front, so the two others run only if the failure does not end the
  // round.
  button->onClick.insert(button->onClick.begin(), engine::EventBinding{&probe->object(), "UiProbe", "NoSuchOp", {}});
  Tap(kCentre);
  EXPECT_THAT(Take(), ElementsAre("click", "click2"));
  EXPECT_TRUE(log.Contains("NoSuchOp"));
}

}  // namespace

namespace {

TEST(Input, TheFirstTouchGoesThroughItsPhases) {
  using engine::TouchPhase;
  engine::Input input;
  struct Step {
    const char* what;
    TouchPhase phase;
    bool held;
  };
  std::vector<Step> seen;
  // One call is one frame: BeginFrame first, then that frame's events, then the phase and held
  // state are noted.
  auto frame = [&](const char* what, auto&& fill) {
    input.BeginFrame();
    fill();
    seen.push_back({what, input.touchPhase(), input.pointerHeld()});
  };
  frame("idle", [] {});
  frame("down", [&] { input.PointerDown({10, 10}); });
  // An event that leaves the position unchanged is no movement, so the phase is the same as in a
  // frame without events.
  frame("still", [&] { input.PointerMove({10, 10}); });
  frame("moved", [&] { input.PointerMove({10, 40}); });
  frame("still again", [] {});
  // The phase is Ended for this one frame although the pointer is already not held; None follows
  // in the next.
  frame("up", [&] { input.PointerUp({10, 40}); });
  frame("after", [] {});
  const std::vector<std::pair<TouchPhase, bool>> expected{{TouchPhase::None, false},      {TouchPhase::Began, true},
                                                          {TouchPhase::Stationary, true}, {TouchPhase::Moved, true},
                                                          {TouchPhase::Stationary, true}, {TouchPhase::Ended, false},
                                                          {TouchPhase::None, false}};
  // A mismatch must stop the test here, since the loop below uses one index for both lists.
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].phase, expected[i].first) << seen[i].what;
    EXPECT_EQ(seen[i].held, expected[i].second) << seen[i].what;
  }
  EXPECT_EQ(input.pointerPosition(), (engine::Vec2{10, 40}));
}

}  // namespace
