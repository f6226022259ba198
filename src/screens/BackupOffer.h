#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// Shown at start-up when the save was found damaged and a backup of it reads back whole: the
// player goes back to that backup, losing only what came after it, or plays on the new save.
class BackupOffer : public engine::Component {
 public:
  engine::Object* panel = nullptr;
  engine::Text* info = nullptr;  // how long ago the backup was made

  void OnFirstFrame() override;
  void Restore();
  void Decline();

  static void Describe(engine::Describer<BackupOffer>& d);
};
