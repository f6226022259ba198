#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

// Keeps its object under the pointer, every frame (an effect on a screen-space overlay).
class CursorParticle : public engine::Component {
 public:
  engine::Camera* cam = nullptr;       // declared; not used
  engine::Object* particle = nullptr;  // declared; not used

  void OnFrame() override;
  static void Describe(engine::Describer<CursorParticle>& d);
};
