#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Binding.h"

namespace engine {

class Image;

// A button: a press and release on it calls every binding of `onClick`, in order. While pressed
// (and while not interactable) it tints its target image: `targetGraphic`, or the image on its
// own object; while pressed its object also shrinks to `pressedScale`, as a finger pushes it.
class Button : public Component {
 public:
  bool interactable = true;
  EventList onClick;
  Image* targetGraphic = nullptr;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.94f;

  void Click();
  bool isPressed() const { return _pressed; }
  // The tint its image shows now.
  Color StateTint() const;

  void OnBecomeLive() override;
  void OnHide() override;
  void OnLateFrame() override;
  static void Describe(Describer<Button>& d);

 private:
  friend class UiSystem;
  void ApplyTint(Color tint);
  void ApplyScale();
  bool _pressed = false;
  bool _shrunk = false;
  Vec3 _restScale, _shrunkScale;
};

}  // namespace engine
