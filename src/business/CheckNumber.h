#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "engine/task/Task.h"

namespace engine {
class Text;
}

// A diagnostic display of the compact number format: shows the number typed in `n2`, times
// 10^21, in `n1`, and logs both texts ten times a second.
class CheckNumber : public engine::Component {
 public:
  engine::Text* n1 = nullptr;  // output
  engine::Text* n2 = nullptr;  // input digits

  void OnFirstFrame() override;
  static void Describe(engine::Describer<CheckNumber>& d);

 private:
  engine::Task CheckRes();
};
