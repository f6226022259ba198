#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "engine/task/Task.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// Turns the stored end of the income boost into the multiplier "boost" that every income reads
// (2 while the boost runs, else 1), and shows the boost time left.
class Boost : public engine::Component {
 public:
  engine::Image* slider = nullptr;  // time left, 12 hours = full
  engine::Text* tText = nullptr;    // time left as a duration

  void OnFirstFrame() override;
  // Runs for the life of the object, one step a second.
  engine::Task Init();
  static void Describe(engine::Describer<Boost>& d);
};
