#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Object;
class World;
}  // namespace engine

class Closable;

// The panels shown now in one world (each Closable joins while its object is shown), kept on
// the world's root, so that asking every frame whether one is open looks only at those open.
class OpenPanels final : public engine::Component {
 public:
  static void Join(Closable& panel);
  static void Leave(Closable& panel);
  // Whether a panel is open in `world`: an enabled Closable on a shown object, for which
  // `counts` (when given) says yes.
  static bool Any(engine::World& world, const std::function<bool(const engine::Object&)>& counts = {});

 private:
  std::vector<Closable*> _shown;
};
