#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {

// The phone's back key leaves this scene for `scene` (by name), as the side games' back button.
class BackKeyScene : public Component {
 public:
  std::string scene = "main";

  void OnFrame() override;
  static void Describe(Describer<BackKeyScene>& d);
};

}  // namespace engine
