#include "engine/render/DrawList.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <compare>

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/ControlKind.h"
#include "engine/render/SceneWalk.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldShape.h"
#include "engine/render/WorldView.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

// A canvas could carry this same sorting order; the lists still end up on top, because they are
// added after the walk and the sort keeps equal layers in order.
constexpr int kOverlayLayer = INT_MAX;  // open dropdown lists, over every canvas

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Sizes stay positive under a negative scale; AddImage records the mirroring separately in the
// flip flags.
Vec2 Scaled(Vec2 size, Vec2 scale) { return {size.x * std::abs(scale.x), size.y * std::abs(scale.y)}; }

// Fits a picture of `picture` proportions inside `rect`, keeping its aspect.
Vec2 FitInside(Vec2 rect, const Sprite& picture) {
  // Without a positive extent there is no ratio to keep, so the rect goes back unchanged, and
  // AddShape drops it if it is empty.
  if (picture.width <= 0 || picture.height <= 0 || rect.x <= 0 || rect.y <= 0) return rect;
  const float ratio = static_cast<float>(picture.width) / static_cast<float>(picture.height);
  // A rect wider than the picture is limited by its height, otherwise by its width. A picture of
  // ratio 2 in a 100 x 200 rect becomes 100 x 50; in a 500 x 100 rect it becomes 200 x 100.
  if (rect.x / rect.y > ratio) return {rect.y * ratio, rect.y};
  return {rect.x, rect.x / ratio};
}

// The text of one item before it goes into the list.
struct TextSpec {
  Vec2 offset;  // of the rect's centre, in the object's units
  Vec2 rect;    // in the object's units
  Color color;
  float fontSize;
  const Font* font;
  TextAlign alignment;
  bool wrap;
  float lineSpacing;
  bool shrinkToFit = false;
  float sizeScale = 1;  // the player's text size: fontSize and every run's own size are asked this much larger
};

// Writes over the list's items from the start; text runs are written over the slots the list
// already holds, so that a text's string keeps its room from frame to frame.
class Builder {
 public:
  // `runs` is the one picture list not cleared here: _runsUsed starts at zero and tells which of
  // its entries belong to this build until Finish trims the rest.
  explicit Builder(DrawList& out) : _out(out), _scratch(out.scratch) {
    _out.items.clear();
    _out.points.clear();
    _out.uvs.clear();
    _out.background = Color{0, 0, 0, 1};
    _scratch.screenSpace.clear();
    _scratch.openLists.clear();
    _scratch.worldShapes.clear();
    _scratch.worldParticles.clear();
  }

  void operator()(const WalkNode& node) {
    const std::vector<Component*>& controls = node.object.controls();
    if (controls.empty()) return;
    const Vec2 scale = node.placement.scale;
    if (scale.x == 0 || scale.y == 0) return;  // shrunk away (a page's content between pages)
    for (const Component* c : controls) {
      if (!c->enabled) continue;
      switch (KindOf(*c)) {
        case ControlKind::Image:
          AddImage(node, static_cast<const Image&>(*c));
          break;
        case ControlKind::Text:
          AddText(node, static_cast<const Text&>(*c));
          break;
        case ControlKind::Slider:
          AddSlider(node, static_cast<const Slider&>(*c));
          break;
        case ControlKind::Dropdown:
          AddDropdown(node, static_cast<const Dropdown&>(*c));
          break;
        case ControlKind::WorldShape:
          _scratch.worldShapes.push_back(static_cast<const WorldShape*>(c));
          break;
        case ControlKind::Particles:
          AddParticles(node, static_cast<const ParticleSystem&>(*c));
          break;
        default:
          break;
      }
    }
  }

  // Seen through the camera once the walk has found it, under everything else.
  void AddWorld(const Camera* camera) {
    if (camera) AddWorldView(*camera, _scratch.worldShapes, _scratch.worldParticles, _out);
  }

  void AddOpenLists() {
    for (const auto& open : _scratch.openLists) AddList(open);
  }

  // Moves every item from scene units into canvas units and puts the canvases in order.
  void Finish(const View& view) {
    // Runs left over from a longer frame wait in the scratch with their strings' room.
    std::move(_out.runs.begin() + static_cast<std::ptrdiff_t>(_runsUsed), _out.runs.end(),
              std::back_inserter(_scratch.spareRuns));
    _out.runs.resize(_runsUsed);
    for (size_t i = 0; i < _out.items.size(); ++i) {
      DrawItem& item = _out.items[i];
      const bool screen = _scratch.screenSpace[i] != 0;
      const float s = view.Scale(screen);
      item.center = view.ToCanvas(item.center, screen);
      if (s == 1) continue;
      item.size = item.size * s;
      item.cornerRadius *= s;
      item.fontSize *= s;
      item.ownSize *= s;
      for (uint32_t r = 0; r < item.runCount; ++r) _out.runs[item.firstRun + r].size *= s;
    }
    if (!_layered) return;
    _scratch.order.clear();
    for (size_t i = 0; i < _out.items.size(); ++i) _scratch.order.emplace_back(_out.items[i].layer, i);
    _scratch.SortItems(_out.items, 0);
  }

 private:
  using OpenList = DrawScratch::OpenList;

  // Every item that Finish sees must be added through here, or screenSpace falls out of step with
  // the items. The returned reference holds only until the next Push, which may move the items.
  DrawItem& Push(const Object& source, Space space, DrawKind kind) {
    DrawItem& item = _out.items.emplace_back();
    item.kind = kind;
    item.source = &source;
    item.layer = space.layer;
    _layered = _layered || space.layer != 0;
    _scratch.screenSpace.push_back(space.screenSpace ? 1 : 0);
    return item;
  }

  // Null when nothing would show.
  DrawItem* AddShape(const Object& source, const Placement& at, Space space, Vec2 offset, Vec2 size, ImageShape shape,
                     Color color, float fill = 1, bool vertical = false, float cornerRadius = 0,
                     DrawKind kind = DrawKind::Shape) {
    if (color.a <= 0 || fill <= 0 || size.x <= 0 || size.y <= 0) return nullptr;
    DrawItem& item = Push(source, space, kind);
    item.shape = shape;
    // The offset is in the object's own units, so it is scaled and turned with the object before
    // it is added to the position.
    item.center = at.ToWorld(offset);
    item.size = Scaled(size, at.scale);
    item.rotation = at.rotation;
    item.color = color;
    // Only the upper end needs a limit, since a fill of zero or less has already returned above.
    item.fillAmount = std::min(fill, 1.0f);
    item.fillVertical = vertical;
    // The smaller scale is used so that a corner stays within the shorter direction: radius 10
    // under a scale of 2 x 0.5 becomes 5.
    item.cornerRadius = cornerRadius * std::min(std::abs(at.scale.x), std::abs(at.scale.y));
    return &item;
  }

  void AddImage(const WalkNode& node, const Image& image) {
    Vec2 size = image.RectSize();
    // The fit is made in the object's units, before its scale is applied, so an uneven scale still
    // stretches the picture.
    if (image.sprite && image.preserveAspect) size = FitInside(size, *image.sprite);
    DrawItem* item = AddShape(node.object, node.placement, node.space, {}, size, image.shapeKind(),
                              Multiply(image.color, image.tint), image.fillAmount, image.fillVertical,
                              image.cornerRadius, image.sprite ? DrawKind::Sprite : DrawKind::Shape);
    if (!item) return;
    item->sprite = image.sprite;
    item->flipX = node.placement.scale.x < 0;
    item->flipY = node.placement.scale.y < 0;
  }

  void AddText(const WalkNode& node, const Text& text) {
    const auto& runs = text.Runs();
    if (runs.empty() || text.color.a <= 0) return;
    const TextSpec style{{0, 0},
                         node.object.size,
                         text.color,
                         text.fontSize,
                         text.font,
                         text.align(),
                         text.wrap && !text.shrinkToFit,
                         text.lineSpacing,
                         text.shrinkToFit,
                         Text::sizeScale()};
    AddTextItem(node.object, node.placement, node.space, style, runs);
  }

  // The next run slot of the list, written over.
  TextRun& NextRun() {
    // Slots are taken first from those already in the list, then from the spares of earlier
    // frames, and only then made new. The reference returned is good until the next call, which
    // may move the runs.
    if (_runsUsed == _out.runs.size()) {
      if (_scratch.spareRuns.empty()) {
        _out.runs.emplace_back();
      } else {
        _out.runs.push_back(std::move(_scratch.spareRuns.back()));
        _scratch.spareRuns.pop_back();
      }
    }
    return _out.runs[_runsUsed++];
  }

  void AddTextItem(const Object& source, const Placement& at, Space space, const TextSpec& style,
                   std::span<const TextRun> runs) {
    if (runs.empty()) return;
    const float sizeScale = std::abs(at.scale.y);
    DrawItem& item = Push(source, space, DrawKind::Text);
    item.center = at.ToWorld(style.offset);
    item.size = Scaled(style.rect, at.scale);
    item.rotation = at.rotation;
    item.color = style.color;
    item.font = style.font;
    item.fontSize = style.fontSize * style.sizeScale * sizeScale;
    item.ownSize = style.fontSize * sizeScale;
    item.alignment = style.alignment;
    item.wrap = style.wrap;
    item.lineSpacing = style.lineSpacing;
    item.shrinkToFit = style.shrinkToFit;
    item.firstRun = static_cast<uint32_t>(_runsUsed);
    item.runCount = static_cast<uint32_t>(runs.size());
    for (const TextRun& run : runs) {
      TextRun& placed = NextRun();
      placed = run;
      Color color = run.color ? *run.color : style.color;
      if (run.color) color.a *= style.color.a;  // a fading text fades its coloured words too
      placed.color = color;
      placed.size = (run.size > 0 ? run.size : style.fontSize) * style.sizeScale * sizeScale;
    }
  }

  // Canvas particles are drawn here, in the emitter's units; world ones wait for the camera.
  void AddParticles(const WalkNode& node, const ParticleSystem& system) {
    if (system.worldSpace()) {
      _scratch.worldParticles.push_back(&system);
      return;
    }
    const DrawKind kind = system.sprite ? DrawKind::Sprite : DrawKind::Shape;
    for (const ParticleSystem::Particle& p : system.particles()) {
      const float size = system.SizeAt(p);
      // A particle that is fully transparent or has no size yields null here, hence the test
      // before the sprite is set.
      DrawItem* item = AddShape(node.object, node.placement, node.space, {p.position.x, p.position.y}, {size, size},
                                ImageShape::Circle, system.ColorAt(p), 1, false, 0, kind);
      if (item) item->sprite = system.sprite;
    }
  }

  void AddSlider(const WalkNode& node, const Slider& slider) {
    if (slider.fillImage) return;
    const ImageShape shape = ImageShapeNamed(slider.shape);
    const Vec2 size = node.object.size;
    const float radius = std::min(size.x, size.y) / 2;  // a round bar has round ends
    // The track goes in first so that the fill is drawn over it. Both have the full rect, and only
    // the fill amount differs: 0.25 shows a quarter of the bar, and 0 adds no fill item at all.
    AddShape(node.object, node.placement, node.space, {}, size, shape, slider.backgroundColor, 1, false, radius);
    AddShape(node.object, node.placement, node.space, {}, size, shape, slider.fillColor, slider.normalizedValue(),
             slider.vertical, radius);
  }

  void AddDropdown(const WalkNode& node, const Dropdown& dropdown) {
    const Vec2 size = node.object.size;
    AddShape(node.object, node.placement, node.space, {}, size, ImageShape::Rect, dropdown.backgroundColor);
    const float pad = dropdown.fontSize * 0.5f;
    const float arrow = dropdown.fontSize;
    if (!dropdown.captionText) {
      const TextSpec caption{{-arrow / 2, 0},
                             {size.x - 2 * pad - arrow, size.y},
                             dropdown.textColor,
                             dropdown.fontSize,
                             dropdown.font,
                             TextAlign::Left,
                             false,
                             1,
                             false,
                             Text::sizeScale()};
      AddDropdownText(node.object, node.placement, node.space, caption, dropdown.caption(), dropdown.richText);
    }
    const TextSpec mark{{size.x / 2 - pad - arrow / 2, 0},
                        {arrow, size.y},
                        dropdown.textColor,
                        dropdown.fontSize * 0.6f,
                        dropdown.font,
                        TextAlign::Center,
                        false,
                        1};
    static const TextRun kOpen{"\u25B2"}, kClosed{"\u25BC"};
    AddTextItem(node.object, node.placement, node.space, mark, {dropdown.isOpen() ? &kOpen : &kClosed, 1});
    if (dropdown.isOpen())
      _scratch.openLists.push_back({&dropdown, node.placement, {node.space.screenSpace, kOverlayLayer}});
  }

  void AddList(const OpenList& open) {
    const Dropdown& dropdown = *open.dropdown;
    const Object& source = dropdown.object();
    const float width = source.size.x, h = dropdown.ItemHeight();
    const int count = static_cast<int>(dropdown.options.size());
    AddShape(source, open.placement, open.space, dropdown.ListOffset(), {width, h * static_cast<float>(count)},
             ImageShape::Rect, dropdown.listColor);
    const float pad = dropdown.fontSize * 0.5f;
    for (int i = 0; i < count; ++i) {
      const Vec2 at = dropdown.ItemOffset(i);
      if (i == dropdown.value)
        AddShape(source, open.placement, open.space, at, {width, h}, ImageShape::Rect, dropdown.selectedColor);
      const TextSpec option{
          at, {width - 2 * pad, h}, dropdown.textColor, dropdown.fontSize, dropdown.font, TextAlign::Left, false, 1,
          false, Text::sizeScale()};
      AddDropdownText(source, open.placement, open.space, option, dropdown.options[static_cast<size_t>(i)],
                      dropdown.richText);
    }
  }

  // A dropdown's caption or option, parsed into runs the scratch keeps.
  void AddDropdownText(const Object& source, const Placement& at, Space space, const TextSpec& style,
                       std::string_view text, bool rich) {
    // One buffer serves every caption and option. That works because AddTextItem copies the runs
    // out before the next call writes over them.
    TextRuns(text, rich, _scratch.optionRuns);
    AddTextItem(source, at, space, style, _scratch.optionRuns);
  }

  DrawList& _out;
  DrawScratch& _scratch;
  // Runs in use so far; entries of _out.runs from this index on are leftovers of an earlier build.
  size_t _runsUsed = 0;
  bool _layered = false;
};

}  // namespace

void DrawScratch::SortItems(std::vector<DrawItem>& items, size_t first) {
  // Equal keys are told apart by place, so std::sort (which needs no buffer of its own, unlike
  // a stable sort) keeps their order. Keys compare in IEEE total order, so that even a NaN depth
  // has a place, but a zero is one key whatever its sign.
  const auto key = [](double k) { return k == 0 ? 0.0 : k; };
  const auto before = [&](const auto& a, const auto& b) {
    const auto byKey = std::strong_order(key(a.first), key(b.first));
    return byKey != 0 ? byKey < 0 : a.second < b.second;
  };
  if (std::is_sorted(order.begin(), order.end(), before)) return;  // the order holds: nothing moves
  std::sort(order.begin(), order.end(), before);
  // Each item moves once to its place, following the cycles of the permutation: place i takes
  // the item at order[i].second. A place done is marked by pointing at itself.
  for (size_t start = 0; start < order.size(); ++start) {
    if (order[start].second == start) continue;
    DrawItem held = items[first + start];
    size_t place = start;
    for (;;) {
      const size_t from = order[place].second;
      order[place].second = static_cast<uint32_t>(place);
      if (from == start) {
        items[first + place] = held;
        break;
      }
      items[first + place] = items[first + from];
      place = from;
    }
  }
}

void BuildDrawList(World& world, DrawList& out) {
  Builder builder(out);
  const WalkResult walked = WalkShown(world.root(), builder);
  builder.AddOpenLists();
  builder.Finish(walked.view());
  // Must follow Finish, whose unit conversion and layer sort would otherwise take in the world's
  // items too.
  builder.AddWorld(walked.camera);
  // Without a camera the opaque black set by Builder's constructor remains.
  if (walked.camera) out.background = walked.camera->backgroundColor;
}

DrawList BuildDrawList(World& world) {
  DrawList out;
  BuildDrawList(world, out);
  return out;
}

}  // namespace engine
