#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Binding.h"
#include "engine/ui/ValueControl.h"

namespace engine {

class Image;

// A slider control showing `value` between `minValue` and `maxValue`; drag sets it when
// `interactable`. It draws its own bar (background, then the filled share) across its rect,
// unless `fillImage` is set: then that image's fill amount follows the value and the slider
// draws nothing itself.
class Slider : public ValueControl<float> {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool interactable = false;
  bool wholeNumbers = false;
  bool vertical = false;  // fills from the bottom instead of from the left
  Color backgroundColor{0.15f, 0.15f, 0.15f, 1};
  Color fillColor{0.3f, 0.75f, 0.3f, 1};
  std::string shape = "rect";  // of the bar: "rect", "round" or "circle", as an image's
  Image* fillImage = nullptr;

  float normalizedValue() const;
  // The value under a point given as a share 0..1 along the bar.
  float ValueAt(float share) const;

  void OnBecomeLive() override;
  void OnLateFrame() override;
  static void Describe(Describer<Slider>& d);

 private:
  // Within the bounds, and rounded with `wholeNumbers`.
  float Fit(float v) const override;
  void ShowValue() override { SyncFill(); }
  void SyncFill();
};

}  // namespace engine
