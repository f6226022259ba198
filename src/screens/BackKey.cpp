#include "screens/BackKey.h"

#include "engine/core/World.h"
#include "engine/render/SceneWalk.h"
#include "screens/Closable.h"

void BackKey::OnFrame() {
  if (!world().input().backPressed()) return;
  if (Closable* panel = Topmost()) panel->Close();
}

Closable* BackKey::Topmost() const {
  Closable* top = nullptr;
  int topLayer = 0;
  // The walk goes in draw order within a layer; a higher layer is drawn over a lower one.
  engine::WalkShown(world().root(), [&](const engine::WalkNode& node) {
    auto* panel = node.object.GetComponent<Closable>();
    if (!panel || !panel->enabled) return;
    if (!top || node.space.layer >= topLayer) {
      top = panel;
      topLayer = node.space.layer;
    }
  });
  return top;
}

void BackKey::Describe(engine::Describer<BackKey>&) {}
