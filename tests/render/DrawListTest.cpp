/*
 * Checks how BuildDrawList flattens a world's object tree into an ordered list of DrawItems with
 * final positions, sizes, colours and text runs. Tests place controls through the fixture's
 * helpers, build a list by value or into an existing one, then find items by source name and kind.
 * Scene positions count from the middle of a 1080 by 1920 canvas with y upwards, while items count
 * from its bottom left corner, hence the 540 and 960 in the expected centres. The sorting step is
 * also tested alone, through the list's scratch.
 */
#include <algorithm>
#include <functional>
#include <numeric>

#include "RenderFixture.h"
#include "engine/render/WorldShape.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"

namespace {

using engine::Color;
using engine::DrawItem;
using engine::DrawKind;
using engine::DrawList;
using engine::Vec2;
using ::testing::ElementsAre;

// Gives one name per item, not per object, so a control that draws several items appears several
// times in a row, as the slider does.
std::vector<std::string> Sources(const DrawList& list) {
  std::vector<std::string> names;
  for (const DrawItem& item : list.items) names.push_back(item.source ? item.source->name : "?");
  return names;
}

// Returns the first match as a reference into the list's own items. Building into the same list
// again can invalidate it, so look the item up anew after each build.
const DrawItem& ItemOf(const DrawList& list, const std::string& name, DrawKind kind) {
  for (const DrawItem& item : list.items)
    if (item.source && item.source->name == name && item.kind == kind) return item;
  // Throwing makes a missing item fail the test with its name, where a returned reference would
  // have nothing to refer to.
  throw std::runtime_error("nothing drawn for " + name);
}

class DrawListTest : public RenderTest {};

TEST_F(DrawListTest, ParentsComeBeforeChildrenDepthFirstAndHiddenAreLeftOut) {
  engine::Object& a = Rect("A", {0, 0}, {10, 10}, {}).object();
  engine::Object& a1 = Rect("A1", {0, 0}, {10, 10}, {}, &a).object();
  Rect("A1a", {0, 0}, {10, 10}, {}, &a1);
  Rect("A2", {0, 0}, {10, 10}, {}, &a);
  engine::Object& b = Rect("B", {0, 0}, {10, 10}, {}).object();
  Rect("B1", {0, 0}, {10, 10}, {}, &b);
  Place("Empty", {0, 0}, {10, 10});  // no control: nothing to draw

  EXPECT_THAT(Sources(engine::BuildDrawList(world)), ElementsAre("A", "A1", "A1a", "A2", "B", "B1"));
  // Deactivating an object takes its whole subtree out, so A1a goes with A1. Disabling only the
  // Image of B drops that one item, and the child B1 is still drawn.
  a1.SetActive(false);
  b.GetComponent<engine::Image>()->enabled = false;
  EXPECT_THAT(Sources(engine::BuildDrawList(world)), ElementsAre("A", "A2", "B1"));
}

TEST_F(DrawListTest, ImagesCarryShapeColourTintFillAndTheirWorldRect) {
  engine::Object& card = Place("Card", {100, 200}, {0, 0});
  card.scale = {2, 0.5f, 1};
  auto& bar = Rect("Bar", {10, 20}, {300, 40}, {1, 0, 0, 0.5f}, &card);
  bar.shape = "round";
  bar.cornerRadius = 10;
  bar.fillAmount = 0.25f;
  bar.fillVertical = true;
  bar.tint = {0.5f, 1, 1, 1};
  Rect("Invisible", {0, 0}, {10, 10}, {1, 1, 1, 0});
  Rect("Empty", {0, 0}, {10, 10}, {1, 1, 1, 1}).fillAmount = 0;

  const DrawList list = engine::BuildDrawList(world);
  // Invisible has alpha 0 and Empty has fill 0; neither yields an item, which leaves Bar alone in
  // the list.
  ASSERT_EQ(list.items.size(), 1u);
  const DrawItem& item = list.items[0];
  EXPECT_EQ(item.kind, DrawKind::Shape);
  EXPECT_EQ(item.shape, engine::ImageShape::Round);
  // The parent's scale applies to the child's offset before the parent's position is added: (10,
  // 20) times (2, 0.5) is (20, 10). The size scales the same way, from 300 by 40 to 600 by 20.
  EXPECT_EQ(item.center, (Vec2{540 + 100 + 20, 960 + 200 + 10}));
  EXPECT_EQ(item.size, (Vec2{600, 20}));
  // Colour and tint are multiplied channel by channel: red 1 * 0.5 gives 0.5, and alpha 0.5 * 1
  // stays 0.5.
  EXPECT_EQ(item.color, (Color{0.5f, 0, 0, 0.5f}));
  EXPECT_FLOAT_EQ(item.fillAmount, 0.25f);
  EXPECT_TRUE(item.fillVertical);
  // Under scales of 2 and 0.5 the radius of 10 follows the 0.5, so the corners still fit the
  // flattened bar.
  EXPECT_FLOAT_EQ(item.cornerRadius, 5);
}

TEST_F(DrawListTest, ThePicturesOwnSizeServesWhenTheObjectHasNone) {
  engine::Sprite coin;
  coin.file = "pictures/coin.png";
  coin.width = 64;
  coin.height = 32;
  auto& loose = Rect("Loose", {0, 0}, {0, 0}, {});
  loose.sprite = &coin;
  auto& fitted = Rect("Fitted", {0, 0}, {100, 100}, {});
  fitted.sprite = &coin;
  fitted.preserveAspect = true;

  const DrawList list = engine::BuildDrawList(world);
  EXPECT_EQ(ItemOf(list, "Loose", DrawKind::Sprite).size, (Vec2{64, 32}));
  // The item holds a pointer to the sprite, not a copy, so the sprite has to outlive the list.
  EXPECT_EQ(ItemOf(list, "Loose", DrawKind::Sprite).sprite, &coin);
  // The picture is twice as wide as it is high. The largest such size inside 100 by 100 is 100 by
  // 50, so the width is the limit here.
  EXPECT_EQ(ItemOf(list, "Fitted", DrawKind::Sprite).size, (Vec2{100, 50}));
}

TEST_F(DrawListTest, TheCameraMovesAndZoomsTheSceneButNotAScreenSpaceCanvas) {
  engine::Object& camera = Place("Camera", {0, 1920}, {});
  auto& view = camera.AddComponent<engine::Camera>();
  view.backgroundColor = {0, 0, 1, 1};
  Rect("OnPage1", {100, 1920 + 50}, {200, 100}, {});
  engine::Object& header = Place("Header", {}, {});
  header.AddComponent<engine::Canvas>();
  Rect("Energy", {0, 860}, {400, 100}, {}, &header);

  DrawList list = engine::BuildDrawList(world);
  EXPECT_EQ(list.background, (Color{0, 0, 1, 1}));
  // Only the offset from the camera counts: (100, 1970) less (0, 1920) is (100, 50), and adding
  // the canvas middle gives (640, 1010).
  EXPECT_EQ(ItemOf(list, "OnPage1", DrawKind::Shape).center, (Vec2{640, 1010}));
  // The header's canvas is in screen space by default, so the camera's 1920 is not subtracted: 960
  // + 860 = 1820.
  EXPECT_EQ(ItemOf(list, "Energy", DrawKind::Shape).center, (Vec2{540, 1820}));

  view.zoom = 0.5f;
  engine::BuildDrawList(world, list);
  // Zoom scales the offset from the camera as well as the size: (100, 50) halves to (50, 25),
  // which lands on (590, 985).
  EXPECT_EQ(ItemOf(list, "OnPage1", DrawKind::Shape).center, (Vec2{590, 985}));
  EXPECT_EQ(ItemOf(list, "OnPage1", DrawKind::Shape).size, (Vec2{100, 50}));
  EXPECT_EQ(ItemOf(list, "Energy", DrawKind::Shape).size, (Vec2{400, 100}));

  // Hidden cameras do not count; without one the view is on the scene origin.
  camera.SetActive(false);
  engine::BuildDrawList(world, list);
  EXPECT_EQ(ItemOf(list, "OnPage1", DrawKind::Shape).center, (Vec2{640, 960 + 1970}));
  // With no active camera the background is opaque black; the blue left in the reused list by the
  // earlier builds must be overwritten.
  EXPECT_EQ(list.background, (Color{0, 0, 0, 1}));
}

TEST_F(DrawListTest, ASortedCanvasIsDrawnOverTheTreeOrder) {
  engine::Object& header = Place("Header", {}, {});
  header.AddComponent<engine::Canvas>().sortingOrder = 2;
  Rect("Energy", {}, {10, 10}, {}, &header);
  engine::Object& pages = Place("Pages", {}, {});
  pages.AddComponent<engine::Canvas>().screenSpace = false;
  Rect("Card", {}, {10, 10}, {}, &pages);
  Rect("Loose", {}, {10, 10}, {});

  // Header is first in the tree, yet its order of 2 puts Energy last. Card and Loose have no order
  // set and keep their tree order.
  EXPECT_THAT(Sources(engine::BuildDrawList(world)), ElementsAre("Card", "Loose", "Energy"));
}

// Items move to the order of their keys in place (following the permutation's cycles), equal
// keys keeping their order, only from `first` on.
TEST(DrawScratchSort, PutsItemsInTheOrderOfTheirKeysKeepingTiesInPlace) {
  const std::vector<std::vector<double>> cases = {
      {},
      {1},
      {0, 1, 2, 3},           // already in order: nothing moves
      {3, 2, 1, 0},           // reversed: cycles of two
      {2, 0, 1},              // one cycle of three
      {1, 3, 0, 2, 5, 4},     // cycles of four and two
      {1, 0, 1, 0, -0.0, 2},  // ties, and a zero of either sign is one key
  };
  for (const auto& keys : cases) {
    DrawList list;
    // Two extra items stand ahead of the sorted range to show that they stay put. Each layer
    // records the item's starting index, so the layers read afterwards spell out the permutation.
    list.items.resize(2 + keys.size());
    for (size_t i = 0; i < list.items.size(); ++i) list.items[i].layer = static_cast<int>(i);
    // The index paired with each key counts from the start of the sorted range, not from the start
    // of the list.
    for (size_t i = 0; i < keys.size(); ++i) list.scratch.order.emplace_back(keys[i], static_cast<uint32_t>(i));
    list.scratch.SortItems(list.items, 2);

    std::vector<int> expected(keys.size());
    std::iota(expected.begin(), expected.end(), 2);
    const auto keyOf = [&](int item) { return keys[static_cast<size_t>(item - 2)] + 0.0; };  // -0 + 0 is +0
    // A stable sort serves as the reference. For keys {2, 0, 1}, items 2, 3 and 4 must end up as
    // 3, 4, 2, behind the untouched 0 and 1.
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return keyOf(a) < keyOf(b); });
    expected.insert(expected.begin(), {0, 1});
    std::vector<int> layers;
    for (const DrawItem& item : list.items) layers.push_back(item.layer);
    EXPECT_EQ(layers, expected) << ::testing::PrintToString(keys);
  }
}

TEST_F(DrawListTest, TextRunsGetTheirColourAndSizeInCanvasUnits) {
  engine::Object& label = Place("Label", {0, 0}, {500, 100});
  label.scale = {1, 2, 1};
  auto& text = label.AddComponent<engine::Text>();
  text.text = "<b>12</b> <color=#00ff00>energy</color><size=10>!</size>";
  text.richText = true;
  text.fontSize = 30;
  text.color = {1, 1, 1, 0.5f};
  text.alignment = static_cast<int>(engine::TextAlign::Right);

  const DrawList list = engine::BuildDrawList(world);
  const DrawItem& item = ItemOf(list, "Label", DrawKind::Text);
  EXPECT_EQ(item.alignment, engine::TextAlign::Right);
  // The label is scaled by 2 in height only, and the font follows: 30 becomes 60. The size of 10
  // set by the tag scales too and becomes 20.
  EXPECT_FLOAT_EQ(item.fontSize, 60);
  EXPECT_EQ(item.size, (Vec2{500, 200}));
  const auto runs = list.RunsOf(item);
  // The space between the bold and the coloured word is a run of its own, so "energy" is at index
  // 2 and "!" at index 3.
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "12");
  EXPECT_TRUE(runs[0].bold);
  EXPECT_EQ(runs[0].color, (Color{1, 1, 1, 0.5f}));
  EXPECT_FLOAT_EQ(runs[0].size, 60);
  EXPECT_EQ(runs[2].text, "energy");
  EXPECT_EQ(runs[2].color, (Color{0, 1, 0, 0.5f}));  // a fade reaches coloured words too
  EXPECT_FLOAT_EQ(runs[3].size, 20);
}

TEST_F(DrawListTest, ASliderDrawsItsBarAndAButtonTintsItsImage) {
  engine::Object& progress = Place("Progress", {0, 0}, {400, 20});
  auto& slider = progress.AddComponent<engine::Slider>();
  slider.maxValue = 10;
  slider.value = 2.5f;
  slider.backgroundColor = {0, 0, 0, 1};
  slider.fillColor = {0, 1, 0, 1};
  auto& buy = Rect("Buy", {0, -200}, {300, 100}, {0, 0, 1, 1});
  auto& button = buy.object().AddComponent<engine::Button>();
  button.interactable = false;
  // Gives the button a frame to act on its interactable flag before the list is built.
  world.Frame(1.0 / 60);

  const DrawList list = engine::BuildDrawList(world);
  // The slider yields two items from one source, the full background first and the fill over it.
  // The fill's share is 2.5 / 10 = 0.25.
  ASSERT_THAT(Sources(list), ElementsAre("Progress", "Progress", "Buy"));
  EXPECT_EQ(list.items[0].color, (Color{0, 0, 0, 1}));
  EXPECT_FLOAT_EQ(list.items[0].fillAmount, 1);
  EXPECT_EQ(list.items[1].color, (Color{0, 1, 0, 1}));
  EXPECT_FLOAT_EQ(list.items[1].fillAmount, 0.25f);
  const Color dim = button.disabledColor;
  // The image is pure blue, so multiplying by the disabled colour leaves 0 in red and green and
  // that colour's own blue and alpha.
  EXPECT_EQ(list.items[2].color, (Color{0, 0, dim.b, dim.a}));
}

TEST_F(DrawListTest, AnOpenDropdownListIsDrawnLastOverEverything) {
  engine::Object& box = Place("Language", {0, 0}, {400, 100});
  auto& dropdown = box.AddComponent<engine::Dropdown>();
  dropdown.options = {"English", "Deutsch"};
  dropdown.value = 1;
  engine::Object& header = Place("Header", {}, {});
  header.AddComponent<engine::Canvas>().sortingOrder = 5;
  Rect("Energy", {}, {10, 10}, {}, &header);

  DrawList list = engine::BuildDrawList(world);
  EXPECT_EQ(Sources(list).back(), "Energy");
  dropdown.Show();
  engine::BuildDrawList(world, list);
  const auto names = Sources(list);
  // Energy sits on a canvas of order 5 and came last while the list was closed. Items after it now
  // can only belong to the open list, which must therefore beat sorted canvases too.
  const auto energy = std::find(names.begin(), names.end(), "Energy");
  ASSERT_NE(energy, names.end());
  std::vector<std::string> texts;
  for (auto it = list.items.begin() + (energy - names.begin()) + 1; it != list.items.end(); ++it) {
    EXPECT_EQ(it->source, &box);
    if (it->kind == DrawKind::Text) texts.push_back(list.RunsOf(*it)[0].text);
  }
  EXPECT_THAT(texts, ElementsAre("English", "Deutsch"));
  // The chosen option is marked, below the box.
  const DrawItem& mark = *std::find_if(list.items.rbegin(), list.items.rend(), [&](const DrawItem& item) {
    // The search runs from the back, because the open list is drawn last.
    return item.kind == DrawKind::Shape && item.color == dropdown.selectedColor;
  });
  // From the box's middle at 960 it is 50 down to its lower edge, then 150 to the middle of the
  // second row, each row being 100 high.
  EXPECT_EQ(mark.center, (Vec2{540, 960 - 50 - 150}));
}

// Built again into the same list, a changed scene gives the list built afresh: nothing of the
// last frame is left over, whether the scene grew, shrank or its texts got shorter.
TEST_F(DrawListTest, AListBuiltAgainIsTheListBuiltAfresh) {
  engine::Object& eye = Place("Camera", {}, {});
  // The camera stands at z = -10, so the ball is in view at z = 0 and behind the camera at z =
  // -20.
  eye.position = {0, 500, -10};
  eye.AddComponent<engine::Camera>().perspective = true;
  engine::Object& ball = world.CreateObject("Ball");
  ball.AddComponent<engine::WorldShape>().shape = "sphere";
  engine::Object& header = Place("Header", {}, {});
  auto& canvas = header.AddComponent<engine::Canvas>();
  auto& energy = Place("Energy", {0, 800}, {600, 100}, &header).AddComponent<engine::Text>();
  energy.richText = true;
  auto& dropdown = Place("Language", {0, -300}, {400, 100}).AddComponent<engine::Dropdown>();
  dropdown.options = {"English, as the islands speak it", "Deutsch"};
  Rect("Card", {0, 200}, {10, 10}, {1, 0, 0, 1});

  // Sets everything that the other stages change, including the hidden header, so it can serve
  // both as the first stage and as the last.
  const auto grown = [&] {
    energy.text = "<b>48,250,000,000,000</b> energy <color=#00ff00>a second, every second</color>";
    canvas.sortingOrder = 3;
    header.SetActive(true);
    ball.position = {0, 500, 0};
    dropdown.Show();
  };
  const std::vector<std::pair<std::string, std::function<void()>>> stages{
      {"grown", grown},
      {"shrunk",
       [&] {
         energy.text = "12";
         canvas.sortingOrder = 0;
         ball.position = {0, 500, -20};  // behind the camera
         dropdown.Hide();
       }},
      {"a canvas hidden", [&] { header.SetActive(false); }},
      {"grown again", grown},
  };
  // Declared outside the loop, so each build starts from the items, runs and scratch of the stage
  // before.
  DrawList list;
  for (const auto& [what, change] : stages) {
    SCOPED_TRACE(what);
    change();
    // Runs a frame with no time passing, so the changes can take effect without the clock adding a
    // difference.
    world.Frame(0);
    engine::BuildDrawList(world, list);
    EXPECT_EQ(list, engine::BuildDrawList(world));
  }
}

}  // namespace
