#include "screens/CursorParticle.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneWalk.h"

void CursorParticle::OnFrame() {
  // The pointer is in canvas units from the bottom-left; the object's space may be centred on
  // the screen (an overlay) or move with the camera.
  const engine::View view = engine::ShownView(world().root());
  const engine::Vec2 at = view.ToWorld(world().input().pointerPosition(), engine::SpaceOf(object()).screenSpace);
  object().SetWorldPosition({at.x, at.y, object().WorldPosition().z});
}

void CursorParticle::Describe(engine::Describer<CursorParticle>& d) {
  d.Field("cam", &CursorParticle::cam).Field("particle", &CursorParticle::particle);
}
