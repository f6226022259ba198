#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Object;
}

// Opens content as the player levels: `level4`, `level7` and `level8` show only below those
// levels (the covers over what is still locked), `level6Hide` only from level 4. Applied when
// it becomes live and whenever Check is bound; every object is set, so a gate also closes again.
class CheckLevel : public engine::Component {
 public:
  std::vector<engine::Object*> level3, level4, level7, level8;
  std::vector<engine::Object*> level3Hide, level6Hide, level7Hide, level8Hide;  // only level6Hide is used

  void Check();
  void CheckHideLevel();

  void OnBecomeLive() override;
  static void Describe(engine::Describer<CheckLevel>& d);
};
