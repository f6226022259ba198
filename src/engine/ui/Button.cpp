#include "engine/ui/Button.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace engine {

void Button::Click() {
  if (interactable) InvokeAll(onClick, world());
}

Color Button::StateTint() const {
  if (!interactable) return disabledColor;
  if (_pressed) return pressedColor;
  return Color{1, 1, 1, 1};
}

void Button::ApplyTint(Color tint) {
  if (targetGraphic) targetGraphic->tint = tint;
}

void Button::OnBecomeLive() {
  if (!targetGraphic) targetGraphic = object().GetComponent<Image>();
  ApplyTint(StateTint());
}

void Button::OnHide() {
  _pressed = false;
  ApplyTint(StateTint());
}

// `interactable` is a plain field that game code flips; the tint follows before the frame is drawn.
void Button::OnLateFrame() { ApplyTint(StateTint()); }

void Button::Describe(Describer<Button>& d) {
  d.Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Operation("Click", &Button::Click);
}

}  // namespace engine
