#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "state/BigNum.h"

namespace engine {
class Text;
}

// The header's energy counts up to a larger balance over `seconds` instead of jumping there,
// in the compact number form; a smaller balance (a purchase) shows at once. Whoever writes the
// balance's text, this runs last in the frame, so the count is what is drawn.
//
// A collection's energy flies to the header first: `Wait` holds the rise where it stands until
// `Go` (the energy has landed) or for `waitSeconds` at most, so the count never stalls on an
// arrival that does not come.
class CountUp : public engine::Component {
 public:
  engine::Text* text = nullptr;
  float seconds = 0.45f;
  float waitSeconds = 1.0f;

  void Wait();
  void Go() { _waitLeft = 0; }

  void OnLateFrame() override;
  static void Describe(engine::Describer<CountUp>& d);

 private:
  void ShowRoll();

  std::string _target;  // the stored balance last seen
  // The roll works in values kept here, so its frames allocate only when a number outgrows them.
  BigNum _from, _to, _shown, _rise;
  BigNum _thousand{1000};
  std::string _digits;
  double _elapsed = 0;
  double _waitLeft = 0;
  bool _counting = false, _seen = false;
};
