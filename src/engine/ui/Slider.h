#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Binding.h"
#include "engine/ui/ValueEvent.h"

namespace engine {

class Image;

// A slider control showing `value` between `minValue` and `maxValue`; drag sets it when
// `interactable`. It draws its own bar (background, then the filled share) across its rect,
// unless `fillImage` is set: then that image's fill amount follows the value and the slider
// draws nothing itself.
class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool interactable = false;
  bool wholeNumbers = false;
  bool vertical = false;     // fills from the bottom instead of from the left
  EventList onValueChanged;  // bindings taking a float get the new value
  Color backgroundColor{0.15f, 0.15f, 0.15f, 1};
  Color fillColor{0.3f, 0.75f, 0.3f, 1};
  std::string shape = "rect";  // of the bar: "rect", "round" or "circle", as an image's
  Image* fillImage = nullptr;

  // Clamps (and rounds, with `wholeNumbers`); a change calls `onValueChanged` and the listeners.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  // The value under a point given as a share 0..1 along the bar.
  float ValueAt(float share) const;

  int AddListener(std::function<void(float)> listener) { return _listeners.Add(std::move(listener)); }
  void RemoveListener(int id) { _listeners.Remove(id); }
  void RemoveAllListeners() { _listeners.Clear(); }

  void OnBecomeLive() override;
  void OnLateFrame() override;
  static void Describe(Describer<Slider>& d);

 private:
  float Clamp(float v) const;
  void SyncFill();
  ValueListeners<float> _listeners;
};

}  // namespace engine
