#include "RenderFixture.h"
#include "engine/render/PrunedTree.h"
#include "engine/render/SceneWalk.h"

namespace {

// What a walk saw of each object: its name, where it stood and in which canvas.
struct Seen {
  std::string name;
  float x, y, scale, rotation;
  bool screenSpace;
  int layer;
  bool operator==(const Seen&) const = default;
};

// Every visited object that holds an image, in the order visited.
struct Images {
  std::vector<Seen> seen;
  void operator()(const engine::WalkNode& node) {
    if (!node.object.GetComponent<engine::Image>()) return;
    const engine::Placement& p = node.placement;
    seen.push_back({node.object.name, p.position.x, p.position.y, p.scale.x, p.rotation, node.space.screenSpace,
                    node.space.layer});
  }
};

class PrunedTreeTest : public RenderTest {
 protected:
  // A course of plain shapes, a few levels deep, around a handful of images: a 3D scene's tree.
  PrunedTreeTest() {
    course = &Place("Course", {0, 0}, {0, 0});
    for (int i = 0; i < 40; ++i) {
      engine::Object& piece = Place("Piece" + std::to_string(i), {i * 10.0f, 0}, {1, 1}, course);
      for (int j = 0; j < 3; ++j) Place("Part", {0, j * 5.0f}, {1, 1}, &piece);
    }
    engine::Object& screen = Place("Screen", {0, 0}, {0, 0});
    screen.AddComponent<engine::Canvas>().screenSpace = true;
    Rect("Back", {0, -800}, {200, 100}, {1, 1, 1, 1}, &screen);
    Rect("Hint", {0, 800}, {600, 100}, {1, 1, 1, 1}, &screen);
  }

  // The pruned walk must see exactly what the whole walk sees.
  void ExpectSameWalk() {
    Images whole, pruned;
    const engine::WalkResult all = engine::WalkShown(world.root(), whole);
    const engine::WalkResult kept = tree.WalkShown(world, pruned);
    EXPECT_EQ(pruned.seen, whole.seen);
    EXPECT_EQ(kept.camera, all.camera);
    EXPECT_EQ(kept.cameraPosition.x, all.cameraPosition.x);
    EXPECT_EQ(kept.cameraPosition.y, all.cameraPosition.y);
  }

  engine::Object* course = nullptr;
  engine::PrunedTree tree{[](const engine::Component& c) {
    return engine::KindOf(c) == engine::ControlKind::Image ? &engine::PrunedTree::kAlways : nullptr;
  }};
};

TEST_F(PrunedTreeTest, WalksOnlyTheImagesAndTheirParentsYetSeesWhatTheWholeWalkSees) {
  ASSERT_TRUE(tree.pruning(world));
  EXPECT_EQ(tree.kept(world), 4u);  // the root, the screen and its two images
  ExpectSameWalk();
}

TEST_F(PrunedTreeTest, FollowsTheTreeAsObjectsAreMadeMovedHiddenAndDestroyed) {
  engine::Object& piece = *course->Find("Piece7");
  engine::Object& part = *piece.children()[1];
  part.AddComponent<engine::Image>();  // a component added deep in the course
  ExpectSameWalk();
  EXPECT_EQ(tree.kept(world), 7u);  // and the course, the piece and the part

  // Moved, turned and scaled above it, with no change to the tree: placed where it now is.
  course->position = {30, -40, 0};
  piece.rotation = {0, 0, 90};
  piece.scale = {2, 2, 1};
  ExpectSameWalk();

  piece.SetActive(false);
  ExpectSameWalk();
  world.CreateObject("Marker");  // the tree made again while the piece is hidden
  ExpectSameWalk();
  piece.SetActive(true);  // shown again, which changes no tree
  ExpectSameWalk();

  // A camera and a canvas of their own, made inside the course.
  engine::Object& eye = Place("Eye", {0, 500}, {0, 0}, course->Find("Piece3"));
  eye.AddComponent<engine::Camera>();
  engine::Image& later = Rect("Later", {5, 5}, {10, 10}, {1, 1, 1, 1}, &Place("Layer", {0, 0}, {0, 0}, &piece));
  later.object().parent()->AddComponent<engine::Canvas>().sortingOrder = 3;
  ExpectSameWalk();

  // Moved to another parent, then destroyed.
  part.SetParent(*course->Find("Piece20"));
  ExpectSameWalk();
  world.DestroyNow(piece);
  ExpectSameWalk();
}

// A tree of the pictures that take the pointer: the others' settings are watched, not walked.
TEST_F(PrunedTreeTest, APictureWhoseSettingTurnsOnIsWalkedAtTheNextWalk) {
  engine::PrunedTree targets{[](const engine::Component& c) -> const bool* {
    return engine::KindOf(c) == engine::ControlKind::Image ? &static_cast<const engine::Image&>(c).raycastTarget
                                                             : nullptr;
  }};
  engine::Image& back = *world.Find("Back")->GetComponent<engine::Image>();
  back.raycastTarget = false;
  ASSERT_TRUE(targets.pruning(world));
  EXPECT_EQ(targets.kept(world), 3u);  // the root, the screen and the hint
  back.raycastTarget = true;
  EXPECT_EQ(targets.kept(world), 4u);

  // Deep in the course, under a hidden piece: left out until the piece shows, which changes
  // no tree.
  engine::Object& piece = *course->Find("Piece7");
  engine::Image& part = piece.children()[1]->AddComponent<engine::Image>();
  part.raycastTarget = false;
  piece.SetActive(false);
  EXPECT_EQ(targets.kept(world), 4u);
  part.raycastTarget = true;
  EXPECT_EQ(targets.kept(world), 4u);
  piece.SetActive(true);
  EXPECT_EQ(targets.kept(world), 7u);
  back.raycastTarget = false;  // one that stops needs no new tree: the walk asks it
  EXPECT_EQ(targets.kept(world), 7u);
}

// Each build visits the whole tree: one made again before nearly every walk (each tap leaves a
// trail) stops pruning after a few builds, while one walked twice between changes (a swipe's
// press and drag) goes on; either way the walks see what the whole walk sees.
TEST_F(PrunedTreeTest, ATreeChangedBeforeEveryWalkIsWalkedWhole) {
  for (const int walksPerChange : {1, 2}) {
    SCOPED_TRACE(walksPerChange);
    engine::PrunedTree fresh{[](const engine::Component& c) {
      return engine::KindOf(c) == engine::ControlKind::Image ? &engine::PrunedTree::kAlways : nullptr;
    }};
    Images whole, pruned;
    for (int change = 0; change < 6; ++change) {
      world.CreateObject("Trail");
      for (int walk = 0; walk < walksPerChange; ++walk) {
        whole.seen.clear();
        pruned.seen.clear();
        engine::WalkShown(world.root(), whole);
        fresh.WalkShown(world, pruned);
        EXPECT_EQ(pruned.seen, whole.seen);
      }
    }
    EXPECT_EQ(fresh.pruning(world), walksPerChange > 1);
  }
}

TEST_F(PrunedTreeTest, ATreeOfMostlyImagesIsWalkedWholeUntilTheNextScene) {
  for (int i = 0; i < 100; ++i) Rect("Card", {0, i * 10.0f}, {10, 10}, {1, 1, 1, 1});
  world.DestroyNow(*course);
  EXPECT_FALSE(tree.pruning(world));
  Rect("More", {0, -10}, {10, 10}, {1, 1, 1, 1});
  ExpectSameWalk();
}

}  // namespace
