#pragma once
#include "engine/core/Component.h"
#include "engine/data/Binding.h"

namespace engine {

// A slider control showing `value` between `minValue` and `maxValue`; drag sets it when
// `interactable`.
class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool interactable = false;
  EventList onValueChanged;  // bindings taking a float get the new value

  void SetValue(float v);
  float normalizedValue() const;
  static void Describe(Describer<Slider>& d);
};

}  // namespace engine
