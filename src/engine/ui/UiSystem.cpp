/*
 * Finds what lies under the pointer and turns its press, hold and release into hover events,
 * clicks and slider drags. Input picks the handler for the frame, and each handler starts from a
 * fresh HitTest, which also renews the view and the list of open dropdowns that later steps read.
 * A press stores the id of its object, and the hold and release look that id up again, since the
 * object may be gone by then. Open dropdown lists are tested ahead of all other targets.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <limits>

#include "engine/render/ControlKind.h"
#include "engine/render/SceneWalk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The size is the full extent and the edges count: a width of 100 about centre 0 takes x from -50
// to 50.
bool Inside(Vec2 local, Vec2 centre, Vec2 size) {
  return std::abs(local.x - centre.x) <= size.x / 2 && std::abs(local.y - centre.y) <= size.y / 2;
}

// Everything that takes the pointer, in draw order, into the system's kept lists.
class Collector {
 public:
  using Target = UiSystem::Target;
  // References to the system's own vectors, so their storage is reused from test to test; HitTest
  // clears them before the walk.
  std::vector<Target>& targets;
  std::vector<UiSystem::OpenList>& lists;

  void operator()(const WalkNode& node) {
    for (const Component* c : node.object.controls()) {
      if (!c->enabled) continue;
      // Stays empty for a control that does not take the pointer, which the size test after the
      // switch then drops.
      Vec2 size;
      switch (KindOf(*c)) {
        case ControlKind::Image:
          if (const auto& image = static_cast<const Image&>(*c); image.raycastTarget) size = image.RectSize();
          break;
        case ControlKind::Text:
          if (static_cast<const Text&>(*c).raycastTarget) size = node.object.size;
          break;
        case ControlKind::Slider:
          if (static_cast<const Slider&>(*c).interactable) size = node.object.size;
          break;
        case ControlKind::Dropdown: {
          const auto& dropdown = static_cast<const Dropdown&>(*c);
          // A dropdown is a target even when it is not interactable, so it still covers what is
          // drawn beneath it.
          size = node.object.size;
          if (dropdown.isOpen()) lists.push_back({&dropdown, node.placement, node.space});
          break;
        }
        default:
          break;
      }
      if (size.x > 0 && size.y > 0) targets.push_back({&node.object, node.placement, node.space, size});
    }
  }
};

template <class T>
T* Enabled(const Object& object) {
  T* c = object.GetComponent<T>();
  return c && c->enabled ? c : nullptr;
}

// The object that a press on `hit` belongs to: the nearest one, up from the hit, with a control.
Object* PressHandler(Object* hit) {
  // The walk ends before the object without a parent, so the root never handles a press. A slider
  // that is not interactable still ends the search: it takes the press but does not drag.
  for (Object* at = hit; at && at->parent(); at = at->parent())
    if (Enabled<Button>(*at) || Enabled<Slider>(*at) || Enabled<Dropdown>(*at) || Enabled<PointerEvents>(*at))
      return at;
  return nullptr;
}

template <class Member>
void Relay(Object& object, Member list) {
  for (const auto& c : object.components())
    if (auto* events = dynamic_cast<PointerEvents*>(c.get()); events && events->enabled)
      InvokeAll(events->*list, object.world());
}

}  // namespace

// A picture or text takes the pointer while its raycastTarget is set; a slider and a dropdown
// may, as the walk asks.
const bool* UiSystem::TakesPointer(const Component& c) {
  // The address of the flag is returned, not its value, so a reader of the pointer sees later
  // changes to raycastTarget.
  switch (KindOf(c)) {
    case ControlKind::Image:
      return &static_cast<const Image&>(c).raycastTarget;
    case ControlKind::Text:
      return &static_cast<const Text&>(c).raycastTarget;
    case ControlKind::Slider:
    case ControlKind::Dropdown:
      return &PrunedTree::kAlways;
    default:
      return nullptr;
  }
}

// Coordinates are compared in each target's own space: the canvas point goes to world through the
// view just walked, then to local through the target's placement.
UiSystem::HitResult UiSystem::HitTest(Vec2 canvasPoint) {
  _targets.clear();
  _lists.clear();
  Collector collected{_targets, _lists};
  const WalkResult walked = _pointerTree.WalkShown(_world, collected);
  _view = walked.view();

  _openLists.clear();
  for (const auto& open : collected.lists) _openLists.push_back(open.dropdown->object().id());
  // Backwards, so that where two open lists overlap the one drawn last gets the point.
  for (auto it = collected.lists.rbegin(); it != collected.lists.rend(); ++it) {
    const Vec2 local = it->placement.ToLocal(_view.ToWorld(canvasPoint, it->space.screenSpace));
    const Dropdown& dropdown = *it->dropdown;
    const Vec2 item{dropdown.object().size.x, dropdown.ItemHeight()};
    for (int i = 0; i < static_cast<int>(dropdown.options.size()); ++i)
      if (Inside(local, dropdown.ItemOffset(i), item))
        return {const_cast<Object*>(&dropdown.object()), const_cast<Dropdown*>(&dropdown), i};
  }

  const Target* best = nullptr;
  for (const Target& target : collected.targets) {
    // A higher layer wins whatever the draw order, and within a layer the later target replaces
    // the earlier. With layers 0, 2, 1 under the point, the second is taken and the third skipped.
    if (best && target.space.layer < best->space.layer) continue;
    const Vec2 local = target.placement.ToLocal(_view.ToWorld(canvasPoint, target.space.screenSpace));
    if (Inside(local, {}, target.size)) best = &target;
  }
  return {best ? const_cast<Object*>(best->object) : nullptr};
}

Object* UiSystem::Hit(Vec2 canvasPoint) { return HitTest(canvasPoint).object; }

std::optional<Object*> UiSystem::PressHit(Vec2 canvasPoint) const {
  if (_pressFrame != _world.time().frameCount || canvasPoint.x != _pressPoint.x || canvasPoint.y != _pressPoint.y)
    return std::nullopt;
  // This gives an optional that holds null, meaning the press hit nothing; nullopt means there is
  // no answer and the caller must test for itself.
  if (!_pressHitId) return nullptr;
  Object* hit = _world.FindById(_pressHitId);
  if (!hit) return std::nullopt;
  return hit;
}

Vec2 UiSystem::CenterOnCanvas(const Object& object) {
  // Renewed here because the last hit test may be from an earlier frame, or there may have been
  // none.
  _view = ShownView(_world.root());
  return _view.ToCanvas(PlacementOf(object).position, SpaceOf(object).screenSpace);
}

Object* UiSystem::hovered() const { return _hover.empty() ? nullptr : _world.FindById(_hover.front()); }

Object* UiSystem::Pressed() const { return _press.objectId ? _world.FindById(_press.objectId) : nullptr; }

void UiSystem::Input(World& world) {
  const engine::Input& in = world.input();
  const Vec2 at = in.pointerPosition();
  if (in.pointerDown()) {
    OnPress(at);
  } else if (in.pointerHeld()) {
    OnHeld(at);
  }
  // Tested apart from the press above, so a tap that goes down and up within one frame gets both
  // its press and its release.
  if (in.pointerUp()) {
    OnRelease(at);
  } else if (!in.pointerHeld() && !in.pointerDown() && _hoverWithoutPress) {
    UpdateHover(Hit(at));
  }
}

void UiSystem::OnPress(Vec2 at) {
  const HitResult hit = HitTest(at);
  _pressFrame = _world.time().frameCount;
  _pressPoint = at;
  _pressHitId = hit.object ? hit.object->id() : 0;
  _press = {};
  _dragging = false;
  if (!_openLists.empty() && !hit.list) {
    // A press on the box of an open dropdown goes on as a normal press, so that its release closes
    // the list through Click. Closing it here would make that click open it again.
    const bool onOwnBox =
        hit.object && std::find(_openLists.begin(), _openLists.end(), hit.object->id()) != _openLists.end();
    if (!onOwnBox) {
      // The open list catches the press the way a sheet over the screen would.
      CloseOpenLists();
      UpdateHover(nullptr);
      _press.consumed = true;
      return;
    }
  }
  UpdateHover(hit.object);
  // An option belongs to the dropdown's own object, so there is no search up the parents.
  Object* handler = hit.list ? hit.object : PressHandler(hit.object);
  if (!handler) return;
  _press.objectId = handler->id();
  _press.option = hit.option;
  // A press on an option only remembers it; the choice is made on release.
  if (hit.list) return;
  Relay(*handler, &PointerEvents::onPointerDown);
  if (Button* button = Enabled<Button>(*handler)) button->_pressed = button->interactable;
  if (Slider* slider = Enabled<Slider>(*handler); slider && slider->interactable) {
    _dragging = true;
    DragSlider(*handler, at);
  }
}

void UiSystem::OnHeld(Vec2 at) {
  if (_press.consumed) return;
  const HitResult hit = HitTest(at);
  UpdateHover(hit.object);
  Object* handler = Pressed();
  if (!handler) return;
  if (Button* button = Enabled<Button>(*handler)) {
    // Pressed looks only while the pointer is still over it, as a finger sliding off shows.
    const bool over = std::find(_hover.begin(), _hover.end(), handler->id()) != _hover.end();
    button->_pressed = button->interactable && over;
  }
  // Works with the view that the hit test above has just renewed.
  if (_dragging) DragSlider(*handler, at);
}

void UiSystem::OnRelease(Vec2 at) {
  // Both are cleared before any event goes out, so code called from here already finds nothing
  // pressed.
  const Press press = std::exchange(_press, {});
  const bool dragged = std::exchange(_dragging, false);
  if (press.consumed) return;
  // A release that presses nothing and leaves no hover behind needs no hit test.
  if (!press.objectId && !_hoverWithoutPress) return UpdateHover(nullptr);
  const HitResult hit = HitTest(at);
  if (Object* handler = press.objectId ? _world.FindById(press.objectId) : nullptr) {
    // The slider takes the release point before onPointerUp is sent.
    if (dragged) DragSlider(*handler, at);
    if (press.option < 0) Relay(*handler, &PointerEvents::onPointerUp);
    // Looked up without the enabled check, so a button disabled while held does not stay pressed.
    if (Button* button = handler->GetComponent<Button>()) button->_pressed = false;
    // The options must match too: pressing option 2 and releasing on option 3 chooses nothing, and
    // neither does a press on the box released on an option, as -1 differs from it.
    if (ReleasedOn(*handler, hit, at) && hit.option == press.option) Click(*handler, hit);
  }
  UpdateHover(_hoverWithoutPress ? hit.object : nullptr);
}

// A release clicks the pressed control when it is over it, and also when the finger is still
// where the control lies at rest while what is drawn there now takes no press in the control's
// own layer: a pressed button shrinks away from a finger near its edge, and a character may fly
// in under the finger. Anything of a layer above it (a notice opened meanwhile) takes the release.
bool UiSystem::ReleasedOn(const Object& handler, const HitResult& hit, Vec2 at) {
  if (hit.list) return hit.object == &handler;
  if (PressHandler(hit.object) == &handler) return true;
  if (hit.object && (PressHandler(hit.object) || SpaceOf(*hit.object).layer != SpaceOf(handler).layer)) return false;
  if (handler.size.x <= 0 || handler.size.y <= 0) return false;
  Vec2 local = PlacementOf(handler).ToLocal(_view.ToWorld(at, SpaceOf(handler).screenSpace));
  // Undoes the shrink, to measure against the size at rest. With a pressedScale of 0.9 and a width
  // of 100, a finger 47 from the centre reads as about 52.2, outside the half width of 50; scaled
  // back it is 47 and inside.
  if (const Button* button = handler.GetComponent<Button>(); button && button->_shrunk)
    local = {local.x * button->pressedScale, local.y * button->pressedScale};
  return Inside(local, {}, handler.size);
}

void UiSystem::Click(Object& handler, const HitResult& hit) {
  if (hit.list) {
    hit.list->SetValue(hit.option);
    // Hidden whatever SetValue did, so choosing the current option also closes the list.
    hit.list->Hide();
    return;
  }
  if (Button* button = Enabled<Button>(handler)) button->Click();
  if (Dropdown* dropdown = Enabled<Dropdown>(handler); dropdown && dropdown->interactable) {
    if (dropdown->isOpen()) {
      dropdown->Hide();
    } else {
      CloseOpenLists();
      dropdown->Show();
    }
  }
}

void UiSystem::DragSlider(Object& handler, Vec2 at) {
  Slider* slider = Enabled<Slider>(handler);
  // Checked at each step, so a slider that stops being interactable during a drag keeps its value.
  if (!slider || !slider->interactable) return;
  const Vec2 size = handler.size;
  const Space space = SpaceOf(handler);
  const Vec2 local = PlacementOf(handler).ToLocal(_view.ToWorld(at, space.screenSpace));
  // Local coordinates start at the centre, hence the half added: 50 on a width of 200 gives 0.75.
  // Off the bar the share leaves 0..1, and SetValue fits the result to the bounds.
  const float share =
      slider->vertical ? (size.y > 0 ? local.y / size.y + 0.5f : 0.0f) : (size.x > 0 ? local.x / size.x + 0.5f : 0.0f);
  slider->SetValue(slider->ValueAt(share));
}

void UiSystem::CloseOpenLists() {
  for (uint64_t id : std::exchange(_openLists, {}))
    if (Object* object = _world.FindById(id))
      if (Dropdown* dropdown = object->GetComponent<Dropdown>()) dropdown->Hide();
}

// Compares the old and new chains of ids, so a parent common to both hears nothing: going from one
// child to its sibling sends an exit to the first and an enter to the second. The new chain is
// stored before the events, and all exits come before the enters.
void UiSystem::UpdateHover(Object* target) {
  std::vector<uint64_t> now;
  for (Object* at = target; at && at->parent(); at = at->parent()) now.push_back(at->id());
  const std::vector<uint64_t> before = std::exchange(_hover, now);
  auto has = [](const std::vector<uint64_t>& chain, uint64_t id) {
    return std::find(chain.begin(), chain.end(), id) != chain.end();
  };
  for (uint64_t id : before)
    if (!has(now, id))
      if (Object* object = _world.FindById(id)) Relay(*object, &PointerEvents::onPointerExit);
  for (uint64_t id : now)
    if (!has(before, id))
      if (Object* object = _world.FindById(id)) Relay(*object, &PointerEvents::onPointerEnter);
}

}  // namespace engine
