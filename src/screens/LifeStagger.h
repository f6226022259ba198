#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Object;
}

// Switches the four life spawners on 5 s apart, so that their flights are staggered.
class LifeStagger : public engine::Component {
 public:
  static constexpr double staggerSeconds = 5;

  engine::Object* life1 = nullptr;
  engine::Object* life2 = nullptr;
  engine::Object* life3 = nullptr;
  engine::Object* life4 = nullptr;

  void OnBecomeLive() override;
  static void Describe(engine::Describer<LifeStagger>& d);

 private:
  engine::Task On();
};
