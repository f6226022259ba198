#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/CanvasSpace.h"
#include "engine/render/PrunedTree.h"

namespace engine {

class Dropdown;

// Turns the pointer into control events, in the Input stage of each frame: the top-most control
// under the pointer (the last drawn that takes the pointer, hidden objects excluded) gets it.
// - A press goes to the nearest object, from the hit up its parents, that has a Button, Slider,
//   Dropdown or PointerEvents; releasing over that same object is a click (Button.onClick, a
//   dropdown opening, closing or choosing), as is releasing where it lies at rest under a picture
//   of its own layer that takes no press. onPointerDown/onPointerUp go to the pressed object.
// - Enter and exit: the object under the pointer and its parents are "under the pointer"; each
//   that joins gets onPointerEnter (innermost first), each that leaves gets onPointerExit. As on
//   a touch screen the pointer is only there while pressed: entering on the press (and while
//   sliding over controls), leaving on release. SetHoverWithoutPress(true) makes a mouse hover.
// - A press on an interactable slider sets it from the pointer and drags it until release.
// - While a dropdown list is open, a press outside it only closes it.
// Add it with world.AddSystem(ui); it must outlive the frames it serves.
class UiSystem : public WorldSystem {
 public:
  explicit UiSystem(World& world) : _world(world) {}

  void Input(World& world) override;

  // The object under a point of the canvas (1080 x 1920, y up) that takes the pointer, or null.
  Object* Hit(Vec2 canvasPoint);
  // What the press of this frame at `canvasPoint` hit (maybe null), as the press's own hit test
  // found it before the frame's components ran; nothing when the pointer did not go down there
  // this frame or the object hit has gone since. What answers the same press asks this rather
  // than walking the scene again.
  std::optional<Object*> PressHit(Vec2 canvasPoint) const;
  // Where an object's centre is on the canvas now (for the driver's "tap this object").
  Vec2 CenterOnCanvas(const Object& object);

  void SetHoverWithoutPress(bool on) { _hoverWithoutPress = on; }
  // The innermost object under the pointer, or null.
  Object* hovered() const;

 // What a hit test finds that takes the pointer (kept between tests).
  struct Target {
    const Object* object;
    Placement placement;
    Space space;
    Vec2 size;
  };
  struct OpenList {
    const Dropdown* dropdown;
    Placement placement;
    Space space;
  };

 private:
  struct HitResult {
    Object* object = nullptr;
    Dropdown* list = nullptr;  // an open list's option was hit
    int option = -1;
  };
  struct Press {
    uint64_t objectId = 0;  // 0: nothing to press
    int option = -1;
    bool consumed = false;  // closed an open list and does nothing else
  };

  static const bool* TakesPointer(const Component& component);
  HitResult HitTest(Vec2 canvasPoint);
  void OnPress(Vec2 at);
  void OnHeld(Vec2 at);
  void OnRelease(Vec2 at);
  void UpdateHover(Object* target);
  void DragSlider(Object& handler, Vec2 at);
  void CloseOpenLists();
  bool ReleasedOn(const Object& handler, const HitResult& hit, Vec2 at);
  void Click(Object& handler, const HitResult& hit);
  Object* Pressed() const;

  World& _world;
  // Hit tests walk only the controls that take the pointer, with their canvases and parents.
  PrunedTree _pointerTree{TakesPointer};
  std::vector<Target> _targets;
  std::vector<OpenList> _lists;
  View _view;                        // of the last hit test
  std::vector<uint64_t> _hover;      // innermost first
  std::vector<uint64_t> _openLists;  // objects whose dropdown list was open at the last hit test
  Press _press;
  // The last press's hit test: in which frame, where, and the object it found (0: none).
  int64_t _pressFrame = -1;
  Vec2 _pressPoint;
  uint64_t _pressHitId = 0;
  bool _dragging = false;
  bool _hoverWithoutPress = false;
};

}  // namespace engine
