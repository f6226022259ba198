/*
 * Polls the back key each frame and asks the world to load `scene` on a press.
 */
#include "engine/ui/BackKeyScene.h"

#include "engine/core/World.h"

namespace engine {

void BackKeyScene::OnFrame() {
  if (world().input().backPressed()) world().LoadScene(scene);
}

void BackKeyScene::Describe(Describer<BackKeyScene>& d) { d.Field("scene", &BackKeyScene::scene); }

}  // namespace engine
