#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// Shows a progress count that has reached its target ("791/5") as done: the count is hidden
// and `done` (a check mark and a word) shown in its place. The count keeps its text.
class DoneMark : public engine::Component {
 public:
  engine::Text* count = nullptr;
  engine::Object* done = nullptr;

  // "7/5" and "5/5" are done; "4/5", and anything that is not two whole numbers, are not.
  static bool IsDone(const std::string& count);

  void OnLateFrame() override;
  static void Describe(engine::Describer<DoneMark>& d);

 private:
  std::string _seen;
  bool _known = false;
};
