#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {

// Goes to another scene of the build list, by name, at the end of the frame: the menu entries
// that open the side games and their way back to the main scene. An unknown name is logged.
class SceneSwitch : public Component {
 public:
  void Load(const std::string& sceneName);

  static void Describe(Describer<SceneSwitch>& d);
};

}  // namespace engine
