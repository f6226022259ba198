#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Object;
}

// The chest shop's looks: for each of the three kinds, its opener while a chest is left,
// else its empty look.
class Chests : public engine::Component {
 public:
  engine::Object* chest1 = nullptr;
  engine::Object* chest1Off = nullptr;
  engine::Object* chest2 = nullptr;
  engine::Object* chest2Off = nullptr;
  engine::Object* chest3 = nullptr;
  engine::Object* chestOff = nullptr;  // kind 3's empty look

  void CheckAvailability();

  static void Describe(engine::Describer<Chests>& d);
};
