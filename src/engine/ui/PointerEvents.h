#pragma once
#include "engine/core/Component.h"
#include "engine/data/Binding.h"

namespace engine {

// Relays what the pointer does over its object (or over a child of it) to bound operations.
// The object needs something that takes the pointer: an image, or a text with raycastTarget.
class PointerEvents : public Component {
 public:
  EventList onPointerEnter;
  EventList onPointerExit;
  EventList onPointerDown;
  EventList onPointerUp;

  static void Describe(Describer<PointerEvents>& d);
};

}  // namespace engine
