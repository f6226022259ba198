#pragma once
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CanvasSpace.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

class Dropdown;
class Font;
class Object;
class ParticleSystem;
class Sprite;
class World;
class WorldShape;

// A polygon is a convex outline of DrawList::points (with a picture mapped by DrawList::uvs when
// `sprite` is set): the faces of the 3D world.
enum class DrawKind : uint8_t { Shape, Sprite, Text, Polygon };

// One primitive, in canvas units (1080 x 1920, y up, origin bottom-left). The rect is `size`
// centred on `center`, turned by `rotation` degrees counter-clockwise about it.
struct DrawItem {
  DrawKind kind = DrawKind::Shape;
  ImageShape shape = ImageShape::Rect;  // shapes, and the outline a picture is cut to
  Vec2 center;
  Vec2 size;
  float rotation = 0;
  Color color{1, 1, 1, 1};  // fill colour, or the tint of a picture or text
  float fillAmount = 1;     // the share shown, from the left (or from the bottom)
  bool fillVertical = false;
  float cornerRadius = 0;  // of a round rect
  const Sprite* sprite = nullptr;
  bool flipX = false, flipY = false;  // a picture under a negative scale shows mirrored
  // Text: the runs DrawList::runs[firstRun, firstRun + runCount), each with its colour and
  // size filled in, laid out in the rect (wrapped at its width when `wrap` and the width > 0).
  const Font* font = nullptr;
  float fontSize = 0;
  TextAlign alignment = TextAlign::Center;
  bool wrap = true;
  bool shrinkToFit = false;  // scaled down to fit the rect when its line is longer
  // The text's own size, when `fontSize` asks it larger (the player's text size): a block that
  // does not fit its rect is fitted into it down to this size (engine::FitText). 0: as fontSize.
  float ownSize = 0;
  float lineSpacing = 1;
  uint32_t firstRun = 0;
  uint32_t runCount = 0;
  // Polygon: the points DrawList::points[firstPoint, firstPoint + pointCount); center and size
  // are its bounding box.
  uint32_t firstPoint = 0;
  uint32_t pointCount = 0;
  const Object* source = nullptr;  // the object that drew it
  int layer = 0;                   // sorting order of its canvas; the list is already sorted

  friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

// What building a draw list needs besides the picture, kept with the list so that building it
// again the next frame allocates nothing. No part of the picture: lists compare equal whatever
// their scratch holds, and a copy of a list starts with none.
struct DrawScratch {
  struct OpenList {
    const Dropdown* dropdown;
    Placement placement;
    Space space;
  };
  std::vector<uint8_t> screenSpace;  // per item, while the items are in scene units
  std::vector<OpenList> openLists;
  std::vector<const WorldShape*> worldShapes;
  std::vector<const ParticleSystem*> worldParticles;
  std::vector<float> depths;                       // of the world's items, as they are added
  std::vector<std::pair<double, uint32_t>> order;  // a sort's keys, each with its item's place
  std::vector<TextRun> spareRuns;   // slots of texts no longer drawn, kept for their strings' room
  std::vector<TextRun> optionRuns;  // a dropdown's caption or option, on its way into the list

  // Puts items[first, first + order.size()) in the order of their keys in `order` (each paired
  // with its place from `first`); items of equal keys keep their order.
  void SortItems(std::vector<DrawItem>& items, size_t first);

  DrawScratch() = default;
  DrawScratch(const DrawScratch&) {}
  DrawScratch& operator=(const DrawScratch&) { return *this; }
  DrawScratch(DrawScratch&&) noexcept = default;
  DrawScratch& operator=(DrawScratch&&) noexcept = default;
  friend bool operator==(const DrawScratch&, const DrawScratch&) { return true; }
};

// A frame's picture as a flat list, drawn first to last over `background`.
class DrawList {
 public:
  Color background{0, 0, 0, 1};
  std::vector<DrawItem> items;
  std::vector<TextRun> runs;
  std::vector<Vec2> points;  // of polygons, in canvas units
  std::vector<Vec2> uvs;     // one per point: where it falls on the picture, 0..1 from the top-left
  DrawScratch scratch;

  std::span<const TextRun> RunsOf(const DrawItem& item) const { return {runs.data() + item.firstRun, item.runCount}; }
  // The same picture: a window can keep showing the last frame instead of painting it again.
  friend bool operator==(const DrawList&, const DrawList&) = default;
};

// The picture of every shown control, walking the tree depth first (parents before children),
// through the camera (or fixed to the screen under a screen-space canvas). Open dropdown lists
// come last, over everything. The second form reuses the list's storage from frame to frame: a
// list built again over the same scene allocates nothing (a text slot keeps its string's room).
DrawList BuildDrawList(World& world);
void BuildDrawList(World& world, DrawList& out);

}  // namespace engine
