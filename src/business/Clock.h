#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "engine/task/Task.h"

namespace engine {
class Animation;
class Object;
}  // namespace engine

// A short clock animation, shown for 5 seconds each time it is asked for.
class Clock : public engine::Component {
 public:
  engine::Object* clockObject = nullptr;
  engine::Animation* clock = nullptr;  // clip "Clock"

  void On();
  static void Describe(engine::Describer<Clock>& d);

 private:
  engine::Task HideLater();
};
