#include "engine/render/LayoutCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/Object.h"
#include "engine/render/CanvasSpace.h"
#include "engine/render/ControlKind.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"

namespace engine {

namespace {

constexpr float kSlack = 1;  // canvas units of rounding a layout may have

struct Box {
  float left, right, bottom, top;
  bool Contains(const Box& o) const {
    // The slack works in favour of the layout in both tests: a box sticking out by 1 still counts
    // as contained, and boxes spanning 0 to 100 and 99 to 200 do not count as overlapping.
    return o.left >= left - kSlack && o.right <= right + kSlack && o.bottom >= bottom - kSlack && o.top <= top + kSlack;
  }
  bool Overlaps(const Box& o) const {
    return std::min(right, o.right) - std::max(left, o.left) > kSlack &&
           std::min(top, o.top) - std::max(bottom, o.bottom) > kSlack;
  }
};

struct Control {
  const Object* object;
  std::string path;
  Box box;
  int cover = -1;        // the nearest control above it in the tree: what it is drawn on
  bool picture = false;  // only a picture or shape, taking no pointer: may be layered with others
};

// Controls shown together: the same nearest object the file starts hidden, and the same view.
// Every screen-space canvas is drawn over the same screen, whatever its sorting order (a strip
// of one canvas can hide a text of another); world-space canvases compare within their layer.
using GroupKey = std::tuple<const Object*, bool, int>;

GroupKey GroupOf(const Object* hiddenGroup, const Space& space) {
  return {hiddenGroup, space.screenSpace, space.screenSpace ? 0 : space.layer};
}

// An object is not its own ancestor: the search starts at its parent.
bool IsAncestor(const Object& maybe, const Object& of) {
  for (const Object* at = of.parent(); at; at = at->parent())
    if (at == &maybe) return true;
  return false;
}

std::string Trimmed(float v) { return fmt::format("{:.0f}", v); }

class Walk {
 public:
  Walk(const LayoutCheck& check, const Object& root, const std::string& scene, std::vector<std::string>& problems)
      : _check(check), _root(root), _scene(scene), _problems(problems) {}

  void Run() {
    const Placement at = PlacementOf(_root);
    // The root only supplies the starting placement. It is not checked itself, and paths begin
    // with the name of its child.
    for (const auto& child : _root.children()) Visit(*child, at.Child(*child), &_root, Space{}, "", -1);
    for (auto& [key, members] : _groups) ComparePairs(members);
  }

 private:
  void Visit(const Object& object, const Placement& at, const Object* group, Space space, const std::string& parentPath,
             int cover) {
    if (at.scale.x == 0 || at.scale.y == 0) return;  // a template kept out of sight, laid out where it is copied to
    const std::string path = parentPath.empty() ? object.name : parentPath + "/" + object.name;
    if (!object.activeSelf()) group = &object;
    bool control = false, pointer = false, text = false;
    Vec2 size = object.size;
    for (const auto& c : object.components()) {
      if (!c->enabled) continue;
      switch (KindOf(*c)) {
        case ControlKind::Canvas: {
          const auto& canvas = static_cast<const Canvas&>(*c);
          space = {canvas.screenSpace, canvas.sortingOrder};
          break;
        }
        case ControlKind::Image: {
          const auto& image = static_cast<const Image&>(*c);
          if (image.color.a > 0 || image.raycastTarget) control = true;
          pointer = pointer || image.raycastTarget;
          size = image.RectSize();
          break;
        }
        case ControlKind::Text: {
          if (CheckText(object, static_cast<const Text&>(*c), at, path)) control = text = true;
          break;
        }
        case ControlKind::Slider:
        case ControlKind::Dropdown:
          control = pointer = true;
          break;
        default:
          if (dynamic_cast<const Button*>(c.get())) control = pointer = true;
      }
    }
    const Vec2 scaled{size.x * std::abs(at.scale.x), size.y * std::abs(at.scale.y)};
    if (control && scaled.x > 0 && scaled.y > 0) {
      const Box box{at.position.x - scaled.x / 2, at.position.x + scaled.x / 2, at.position.y - scaled.y / 2,
                    at.position.y + scaled.y / 2};
      _controls.push_back({&object, path, box, cover, !pointer && !text});
      cover = static_cast<int>(_controls.size()) - 1;
      _groups[GroupOf(group, space)].push_back(cover);
    }
    for (const auto& child : object.children()) Visit(*child, at.Child(*child), group, space, path, cover);
  }

  // True when the text shows anything.
  bool CheckText(const Object& object, const Text& text, const Placement& at, const std::string& path) {
    const std::vector<std::string> shown =
        _check.shownTexts ? _check.shownTexts(object, text) : LayoutCheck::OwnTexts(object, text);
    bool any = false;
    const float scale = std::abs(at.scale.y);
    const Vec2 rect = object.size;
    for (const std::string& s : shown) {
      if (s.empty()) continue;
      any = true;
      if (!_check.measure || rect.x <= 0 || rect.y <= 0) continue;
      const FittedText fitted = FitText(rect, text.fontSize * _check.textScale, text.fontSize, text.shrinkToFit,
                                        [&](float size) { return _check.measure(text, rect, s, size); });
      const float drawn = fitted.drawnSize() * scale;
      if (!text.shrinkToFit && (fitted.block.x > rect.x + kSlack || fitted.block.y > rect.y + kSlack)) {
        Fail(path, fmt::format("\"{}\" needs {} x {} and its rect is {} x {}", s, Trimmed(fitted.block.x),
                               Trimmed(fitted.block.y), Trimmed(rect.x), Trimmed(rect.y)));
        continue;
      }
      // A size under one unit is in a board's units, scaled where its tile is copied to; only
      // its fit says something here.
      if (text.fontSize >= 1 && drawn < _check.minFontSize - 0.5f)
        Fail(path, fmt::format("\"{}\" is drawn at size {}, under the smallest readable {}{}", s, Trimmed(drawn),
                               Trimmed(_check.minFontSize), text.shrinkToFit ? " (shrunk to fit its rect)" : ""));
    }
    return any;
  }

  // `a` or a control it is drawn on covers the whole of `b` (a panel over a card, a label on
  // that panel), without being drawn on `b` itself.
  bool Covers(int a, const Control& b) const {
    // The chain starts at the control itself and ends at -1. It cannot loop, because a cover is
    // always recorded before the controls drawn on it.
    for (int at = a; at >= 0; at = _controls[static_cast<size_t>(at)].cover) {
      const Control& c = _controls[static_cast<size_t>(at)];
      // A shared panel that contains both controls is an ancestor of `b` and proves nothing, so
      // only a control outside b's own chain of parents excuses the overlap.
      if (c.box.Contains(b.box) && !IsAncestor(*c.object, *b.object)) return true;
    }
    return false;
  }

  void ComparePairs(const std::vector<int>& members) {
    // Members are in tree order and each pair is taken once, so `b` is the later control, which is
    // why the message says that it covers `a`.
    for (size_t i = 0; i < members.size(); ++i)
      for (size_t j = i + 1; j < members.size(); ++j) {
        const Control& a = _controls[static_cast<size_t>(members[i])];
        const Control& b = _controls[static_cast<size_t>(members[j])];
        // Two plain pictures may overlap freely; at least one of the pair must take the pointer or
        // show text.
        if (!a.box.Overlaps(b.box) || (a.picture && b.picture)) continue;
        if (IsAncestor(*a.object, *b.object) || IsAncestor(*b.object, *a.object)) continue;
        if (Covers(members[i], b) || Covers(members[j], a)) continue;
        Fail(b.path, "covers part of " + a.path);
      }
  }

  void Fail(const std::string& path, const std::string& what) {
    _problems.push_back(fmt::format("scene {}: {}: {}", _scene, path, what));
  }

  const LayoutCheck& _check;
  const Object& _root;
  const std::string& _scene;
  std::vector<std::string>& _problems;
  std::vector<Control> _controls;
  // Holds indices into _controls rather than pointers, which would dangle as that vector grows.
  std::map<GroupKey, std::vector<int>> _groups;
};

}  // namespace

// Used when no shownTexts is set. Both strings are checked on their own, and CheckText skips an
// empty one.
std::vector<std::string> LayoutCheck::OwnTexts(const Object&, const Text& text) { return {text.text, text.longest}; }

void LayoutCheck::Check(const Object& sceneRoot, const std::string& sceneName,
                        std::vector<std::string>& problems) const {
  Walk(*this, sceneRoot, sceneName, problems).Run();
}

}  // namespace engine
