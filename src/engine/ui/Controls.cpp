/*
 * Holds the field tables that expose four UI controls to scene data, along with the slider's value
 * change and the button's click, which both end in InvokeAll on a list of bindings.
 */
#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

void Text::Describe(Describer<Text>& d) {
  d.Field("text", &Text::text)
      .Field("color", &Text::color)
      .Field("fontSize", &Text::fontSize)
      .Field("font", &Text::font)
      .Field("alignment", &Text::alignment)
      .Field("richText", &Text::richText);
}

void Image::Describe(Describer<Image>& d) {
  d.Field("sprite", &Image::sprite)
      .Field("shape", &Image::shape)
      .Field("color", &Image::color)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillVertical", &Image::fillVertical)
      .Field("raycastTarget", &Image::raycastTarget);
}

void Slider::SetValue(float v) {
  v = std::clamp(v, minValue, maxValue);
  // Compared after clamping, so pushing a slider past its end again and again calls no binding.
  if (v == value) return;
  value = v;
  // The value is stored first, so a binding that reads the slider sees the new one.
  InvokeAll(onValueChanged, world());
}

float Slider::normalizedValue() const {
  // An empty range gives 0 instead of dividing by zero; a value of 20 in 10..50 gives 0.25.
  return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::Describe(Describer<Slider>& d) {
  d.Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("value", &Slider::value)
      .Field("interactable", &Slider::interactable)
      .Field("onValueChanged", &Slider::onValueChanged);
}

void Button::Click() {
  if (interactable) InvokeAll(onClick, world());
}

void Button::Describe(Describer<Button>& d) {
  d.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick).Operation("Click", &Button::Click);
}

}  // namespace engine
