#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Object;
}

// One hint of the tutorial: its note, and the controls its step asks the player to use, which
// the note must leave in view (the scene check holds every hint to that).
class TutorialHint : public engine::Component {
 public:
  engine::Object* note = nullptr;
  std::vector<engine::Object*> asks;

  static void Describe(engine::Describer<TutorialHint>& d);
};
