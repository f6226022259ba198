#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Binding.h"

namespace engine {

class Image;

// A button: a press and release on it calls every binding of `onClick`, in order. While pressed
// (and while not interactable) it tints its target image: `targetGraphic`, or the image on its
// own object.
class Button : public Component {
 public:
  bool interactable = true;
  EventList onClick;
  Image* targetGraphic = nullptr;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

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
  bool _pressed = false;
};

}  // namespace engine
