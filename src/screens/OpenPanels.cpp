/*
 * Keeps the list of shown panels in a component on the world's root: the first Join creates it,
 * Join and Leave edit it, and Any scans it.
 */
#include "screens/OpenPanels.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "screens/Closable.h"

void OpenPanels::Join(Closable& panel) {
  engine::Object& root = panel.world().root();
  auto* open = root.GetComponent<OpenPanels>();
  if (!open) open = &root.AddComponent<OpenPanels>();
  // A panel that joins twice still has one entry.
  if (std::find(open->_shown.begin(), open->_shown.end(), &panel) == open->_shown.end())
    open->_shown.push_back(&panel);
}

void OpenPanels::Leave(Closable& panel) {
  if (auto* open = panel.world().root().GetComponent<OpenPanels>()) std::erase(open->_shown, &panel);
}

bool OpenPanels::Any(engine::World& world, const std::function<bool(const engine::Object&)>& counts) {
  const auto* open = world.root().GetComponent<OpenPanels>();
  if (!open) return false;
  for (const Closable* panel : open->_shown) {
    const engine::Object& object = panel->object();
    // Being listed is not enough: a listed panel may be disabled or sit under a hidden parent.
    if (panel->enabled && object.activeInHierarchy() && (!counts || counts(object))) return true;
  }
  return false;
}
