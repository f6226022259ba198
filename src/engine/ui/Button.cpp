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

// The rest size comes back unless something else (a clip) has set the scale meanwhile.
void Button::ApplyScale() {
  const bool shrink = _pressed && interactable && pressedScale != 1;
  if (shrink == _shrunk) return;
  Vec3& scale = object().scale;
  if (shrink) {
    _restScale = scale;
    scale = {scale.x * pressedScale, scale.y * pressedScale, scale.z};
    _shrunkScale = scale;
  } else if (scale.x == _shrunkScale.x && scale.y == _shrunkScale.y && scale.z == _shrunkScale.z) {
    scale = _restScale;
  }
  _shrunk = shrink;
}

void Button::OnHide() {
  _pressed = false;
  ApplyTint(StateTint());
  ApplyScale();
}

// `interactable` is a plain field that game code flips; the tint follows before the frame is drawn.
void Button::OnLateFrame() {
  ApplyTint(StateTint());
  ApplyScale();
}

void Button::Describe(Describer<Button>& d) {
  d.Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("pressedScale", &Button::pressedScale)
      .Operation("Click", &Button::Click);
}

}  // namespace engine
