#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Text;
}

class Modernization;

// The question a modernization asks first, on its own object, in numbers: what it takes (the
// energy, and the energy waiting in the bubbles), what stays (the rubies, among the rest), and
// the income multiplier it brings. Ask fills it in and shows it; Confirm hides it and
// modernizes; Cancel only hides it.
class ModernizeConfirm : public engine::Component {
 public:
  Modernization* modernization = nullptr;
  engine::Text* energy = nullptr;      // the energy lost
  engine::Text* waiting = nullptr;     // the energy in the bubbles, lost with the businesses
  engine::Text* rubies = nullptr;      // the rubies kept
  engine::Text* multiplier = nullptr;  // "X2": the income multiplier after it
  engine::Text* current = nullptr;     // "X1": the one before

  void Ask();
  void Confirm();
  void Cancel();
  static void Describe(engine::Describer<ModernizeConfirm>& d);
};
