#include <optional>

#include "UiFixture.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vec2;

class HitTest : public UiTest {};

TEST_F(HitTest, TheLastDrawnTargetUnderThePointerWins) {
  engine::Object& back = Box("Back", {0, 0}, {400, 400});
  engine::Object& child = Box("Child", {100, 0}, {100, 100}, &back);
  engine::Object& front = Box("Front", {-150, 0}, {100, 100});
  engine::Object& grandChild = Box("GrandChild", {0, 0}, {50, 50}, &child);

  // Only Back lies under the centre: Child spans x 50 to 150 and GrandChild 75 to 125, both
  // measured from there.
  EXPECT_EQ(ui.Hit(kCentre), &back);
  EXPECT_EQ(ui.Hit(kCentre + Vec2{100, 40}), &child);
  EXPECT_EQ(ui.Hit(kCentre + Vec2{100, 0}), &grandChild);
  EXPECT_EQ(ui.Hit(kCentre + Vec2{-150, 0}), &front);
  EXPECT_EQ(ui.Hit(kCentre + Vec2{300, 0}), nullptr);
  // A later sibling covers an earlier one's children.
  engine::Object& cover = Box("Cover", {100, 0}, {30, 30});
  EXPECT_EQ(ui.Hit(kCentre + Vec2{100, 0}), &cover);
}

TEST_F(HitTest, HiddenObjectsAndNonTargetsAreLookedThrough) {
  engine::Object& back = Box("Back", {0, 0}, {400, 400});
  engine::Object& hidden = Box("Hidden", {0, 0}, {100, 100});
  engine::Object& inHidden = Box("InHidden", {0, 0}, {100, 100}, &hidden);
  // Switching off the parent takes its child out as well, though the child's own state is not
  // touched.
  hidden.SetActive(false);
  EXPECT_EQ(ui.Hit(kCentre), &back);

  hidden.SetActive(true);
  EXPECT_EQ(ui.Hit(kCentre), &inHidden);
  inHidden.GetComponent<engine::Image>()->raycastTarget = false;
  EXPECT_EQ(ui.Hit(kCentre), &hidden);
  // Disabling the image is enough to let the pointer through, even with raycastTarget left on.
  hidden.GetComponent<engine::Image>()->enabled = false;
  EXPECT_EQ(ui.Hit(kCentre), &back);

  // A text takes the pointer only when asked to.
  engine::Object& label = world.CreateObject("Label");
  label.size = {100, 100};
  auto& text = label.AddComponent<engine::Text>();
  text.text = "Buy";
  EXPECT_EQ(ui.Hit(kCentre), &back);
  text.raycastTarget = true;
  EXPECT_EQ(ui.Hit(kCentre), &label);
}

// A board of pictures that take no pointer, under one button: the hit tests walk the button
// alone, and a picture or text that starts taking the pointer is hit from the next test on.
TEST_F(HitTest, APictureOrTextThatStartsTakingThePointerIsHitAtOnce) {
  engine::Object& button = Box("Button", {0, 0}, {400, 400});
  engine::Object& board = world.CreateObject("Board");
  std::vector<engine::Image*> cells;
  for (int i = 0; i < 30; ++i) {
    auto& cell = *Box("Cell", {i * 10.0f - 150, 0}, {50, 50}, &board).GetComponent<engine::Image>();
    cell.raycastTarget = false;
    cells.push_back(&cell);
  }
  engine::Object& label = world.CreateObject("Label", &board);
  label.size = {100, 100};
  auto& text = label.AddComponent<engine::Text>();
  EXPECT_EQ(ui.Hit(kCentre), &button);

  cells[15]->raycastTarget = true;
  EXPECT_EQ(ui.Hit(kCentre), &cells[15]->object());
  text.raycastTarget = true;
  EXPECT_EQ(ui.Hit(kCentre), &label);
  text.raycastTarget = false;
  cells[15]->raycastTarget = false;
  EXPECT_EQ(ui.Hit(kCentre), &button);

  // The same below a hidden part of the board, once it shows.
  board.SetActive(false);
  cells[14]->raycastTarget = true;
  EXPECT_EQ(ui.Hit(kCentre), &button);
  board.SetActive(true);
  EXPECT_EQ(ui.Hit(kCentre), &cells[14]->object());
}

TEST_F(HitTest, CameraMovesTheSceneButNotAScreenSpaceCanvas) {
  engine::Object& camera = world.CreateObject("Camera");
  camera.AddComponent<engine::Camera>();
  camera.position = {0, 1920, 0};  // looking at the second page
  engine::Object& page0 = Box("Page0", {0, 0}, {1080, 1920});
  engine::Object& page1 = Box("Page1", {0, 1920}, {1080, 1920});
  engine::Object& header = world.CreateObject("Header");
  header.AddComponent<engine::Canvas>().screenSpace = true;
  // Its centre shows at y 960 + 860 = 1820 and it reaches 50 either way, so 1820 hits it and 1700
  // falls through to the page.
  engine::Object& energy = Box("Energy", {0, 860}, {400, 100}, &header);

  EXPECT_EQ(ui.Hit(kCentre), &page1);
  EXPECT_EQ(ui.Hit({540, 1820}), &energy);
  EXPECT_EQ(ui.Hit({540, 1700}), &page1);

  camera.position = {0, 0, 0};
  EXPECT_EQ(ui.Hit(kCentre), &page0);
  EXPECT_EQ(ui.Hit({540, 1820}), &energy);
  header.GetComponent<engine::Canvas>()->screenSpace = false;
  EXPECT_EQ(ui.Hit({540, 1820}), &energy);  // camera at the origin: the same place
  camera.position = {0, 1920, 0};
  // The header now moves with the scene, so Energy has slid 1920 down and the second page is what
  // lies here.
  EXPECT_EQ(ui.Hit({540, 1820}), &page1);

  // The driver taps an object at its centre as the canvas shows it now.
  const Vec2 centre = ui.CenterOnCanvas(energy);
  EXPECT_FLOAT_EQ(centre.x, 540);
  // This comes to -100, below the canvas: an object out of view still gets its true place.
  EXPECT_FLOAT_EQ(centre.y, 960 + 860 - 1920);
}

TEST_F(HitTest, ScaleRotationAndZoomShapeTheTarget) {
  engine::Object& parent = world.CreateObject("Parent");
  parent.scale = {2, 2, 1};
  parent.rotation = {0, 0, 90};
  engine::Object& bar = Box("Bar", {50, 0}, {100, 20}, &parent);  // turned upright: x -20..20, y 0..200

  EXPECT_EQ(ui.Hit(kCentre + Vec2{0, 150}), &bar);
  EXPECT_EQ(ui.Hit(kCentre + Vec2{15, 190}), &bar);
  // The bar would cover this point if the parent's turn were ignored, since it would then lie
  // along x from 0 to 200.
  EXPECT_EQ(ui.Hit(kCentre + Vec2{150, 0}), nullptr);
  EXPECT_EQ(ui.Hit(kCentre + Vec2{25, 100}), nullptr);

  parent.scale = {0, 0, 1};  // shrunk away between pages
  // A scale of zero leaves no area and has no inverse, so the answer must be no hit.
  EXPECT_EQ(ui.Hit(kCentre + Vec2{0, 150}), nullptr);

  parent.scale = {1, 1, 1};
  parent.rotation = {};
  auto& camera = world.CreateObject("Camera").AddComponent<engine::Camera>();
  camera.zoom = 2;  // the bar (0..100 wide) shows 200 wide
  // Zoom is undone before the test: 190 / 2 = 95 falls within 0..100, while 210 / 2 = 105 does
  // not.
  EXPECT_EQ(ui.Hit(kCentre + Vec2{190, 0}), &bar);
  EXPECT_EQ(ui.Hit(kCentre + Vec2{210, 0}), nullptr);
}

TEST_F(HitTest, ASortedCanvasIsOverTheTreeOrder) {
  engine::Object& header = world.CreateObject("Header");
  auto& canvas = header.AddComponent<engine::Canvas>();
  canvas.sortingOrder = 1;
  engine::Object& energy = Box("Energy", {0, 0}, {200, 200}, &header);
  // Page comes later in the tree and would win by draw order; only the header's sorting order of 1
  // lifts Energy over it.
  engine::Object& page = Box("Page", {0, 0}, {1080, 1920});

  EXPECT_EQ(ui.Hit(kCentre), &energy);
  canvas.sortingOrder = 0;
  EXPECT_EQ(ui.Hit(kCentre), &page);
}

// In the frame of a press, covers the pointer and asks what the press hit and what is hit now.
class Cover : public engine::Component {
 public:
  engine::UiSystem* ui = nullptr;
  engine::Object* cover = nullptr;
  std::optional<engine::Object*> pressed;
  engine::Object* now = nullptr;
  void OnFrame() override {
    if (!world().input().pointerDown()) return;
    cover->SetActive(true);
    pressed = ui->PressHit(world().input().pointerPosition());
    now = ui->Hit(world().input().pointerPosition());
  }
};

TEST_F(HitTest, WhatAPressHitIsKeptForItsFrameAsThePressFoundIt) {
  engine::Object& back = Box("Back", {0, 0}, {400, 400});
  engine::Object& cover = Box("Cover", {0, 0}, {100, 100});
  cover.SetActive(false);
  auto& asks = world.CreateObject("Asks").AddComponent<Cover>();
  asks.ui = &ui;
  asks.cover = &cover;

  Down(kCentre);
  EXPECT_EQ(asks.pressed, std::optional<engine::Object*>(&back));
  EXPECT_EQ(asks.now, &cover);
  EXPECT_EQ(ui.PressHit(kCentre + Vec2{10, 0}), std::nullopt);  // pressed elsewhere
  Up(kCentre);
  EXPECT_EQ(ui.PressHit(kCentre), std::nullopt);  // a later frame

  // A press on nothing hit nothing; a press on what is gone since is not known.
  Down(kCentre + Vec2{500, 0});
  EXPECT_EQ(ui.PressHit(kCentre + Vec2{500, 0}), std::optional<engine::Object*>(nullptr));
  Up(kCentre + Vec2{500, 0});
  Down(kCentre);
  world.DestroyNow(cover);
  EXPECT_EQ(ui.PressHit(kCentre), std::nullopt);
}

}  // namespace
