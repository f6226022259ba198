#pragma once
#include "engine/core/Component.h"
#include "engine/data/Binding.h"

namespace engine {

// A button: a press and release on it calls every binding of `onClick`, in order.
class Button : public Component {
 public:
  bool interactable = true;
  EventList onClick;

  void Click();
  static void Describe(Describer<Button>& d);
};

}  // namespace engine
