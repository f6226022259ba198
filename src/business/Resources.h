#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "engine/task/Task.h"

namespace engine {
class Text;
}

// The header's energy, rubies and level, refreshed from the store once a second whichever
// component changed them.
class Resources : public engine::Component {
 public:
  engine::Text* energy = nullptr;
  engine::Text* rubies = nullptr;
  engine::Text* level = nullptr;

  void OnFirstFrame() override;
  static void Describe(engine::Describer<Resources>& d);

 private:
  engine::Task CheckChanges();
};
