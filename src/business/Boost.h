#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "engine/task/Task.h"

#include <cstdint>

namespace engine {
class Image;
class Object;
class PrefStore;
class Text;
}  // namespace engine

// Turns the stored end of the income boost into the multiplier "boost" that every income reads
// (2 while the boost runs, else 1), and shows the boost time left.
class Boost : public engine::Component {
 public:
  engine::Image* slider = nullptr;  // time left, 12 hours = full
  engine::Text* tText = nullptr;    // time left as a duration
  engine::Object* label = nullptr;  // "Boost x2", shown only while the boost runs

  void OnFirstFrame() override;
  // Runs for the life of the object, one step a second.
  engine::Task Init();
  static void Describe(engine::Describer<Boost>& d);
};

// When the income boost ends (Unix seconds); `now` when none is stored. A stored end that does
// not read is reported once and reads as `now` (no boost running), so the next boost video
// stores a sound end over it and pays its hours.
int64_t BoostEnd(const engine::PrefStore& prefs, int64_t now);
