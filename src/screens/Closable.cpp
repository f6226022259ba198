#include "screens/Closable.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/SceneWalk.h"

void Closable::Close() {
  if (onClose.empty()) return object().SetActive(false);
  engine::InvokeAll(onClose, world());
}

void Closable::Describe(engine::Describer<Closable>& d) {
  d.Field("onClose", &Closable::onClose).Operation("Close", &Closable::Close);
}

bool PanelShown(const engine::Object& root, const std::function<bool(const engine::Object&)>& counts) {
  bool shown = false;
  engine::WalkShown(root, [&](const engine::WalkNode& node) {
    if (shown) return;
    const auto* panel = node.object.GetComponent<Closable>();
    shown = panel && panel->enabled && (!counts || counts(node.object));
  });
  return shown;
}
