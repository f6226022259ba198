#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

// After a modernization the live businesses still hold their old state in memory; loading the
// scene again makes every one of them read its reset keys, so the player starts over for real.
// Bound to the button of the notice that the modernization shows.
class StartOver : public engine::Component {
 public:
  // The current scene loads again at the end of the frame.
  void Reload();

  static void Describe(engine::Describer<StartOver>& d);
};
