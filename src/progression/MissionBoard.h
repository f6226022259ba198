#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "state/Key.h"

namespace engine {
class Object;
}

// The mission board: five slots, each showing the current mission of its chain as a copy of
// that mission's template. Chains start over after their last mission.
class MissionBoard : public engine::Component {
 public:
  std::vector<engine::Object*> wrap;
  std::vector<engine::Object*> listN1;
  std::vector<engine::Object*> listN2;
  std::vector<engine::Object*> listN3;
  std::vector<engine::Object*> listN4;
  std::vector<engine::Object*> listN5;
  engine::Object* missions = nullptr;

  void Run();
  void Reset();
  // Whether the current mission of some chain is complete and waits to be claimed.
  bool AnyClaimable() const;

  static void Describe(engine::Describer<MissionBoard>& d);

 private:
  // The templates of chain `chain` (1 to 5).
  const std::vector<engine::Object*>& Chain(int chain) const;

  // Each chain's position, looked up once: the menu's dot asks every half second.
  std::vector<IntKey::Resolved> _positions = Positions();
  static std::vector<IntKey::Resolved> Positions();
};
