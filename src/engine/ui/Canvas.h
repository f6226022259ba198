#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {

// Groups the controls below it. With `screenSpace` its subtree is drawn fixed to the screen, as
// if the camera stood at the scene origin (the header), while the rest moves with the camera.
// `sortingOrder` lifts a whole canvas above (or below) the others, whatever the tree order:
// the header is drawn over the pages that scroll under it. Objects outside any canvas are 0.
class Canvas final : public Component {
 public:
  bool screenSpace = true;
  int sortingOrder = 0;

  static void Describe(Describer<Canvas>& d);
};

}  // namespace engine
