#include "engine/render/PrunedTree.h"

namespace engine {

void PrunedTree::Refresh(World& world) {
  const bool sameScene = _builtFor == &world && _scene == world.sceneIndex();
  if (!sameScene) {
    Build(world);
    _pays = _nodes.size() * 2 <= _seen;
    _lonelyBuilds = 0;
  } else if (_pays && (_version != world.treeVersion() || WatchedNowWanted() || HiddenNowShown())) {
    // A build visits the whole shown tree: one that serves a single walk before the tree
    // changes again (the main scene, where each tap leaves a trail) costs more than the walk,
    // so after a few of those in a row the scene's walks go over the whole tree.
    _lonelyBuilds = _walksSinceBuild > 1 ? 0 : _lonelyBuilds + 1;
    if (_lonelyBuilds >= kLonelyBuilds) {
      _pays = false;
      return;
    }
    Build(world);
  }
  ++_walksSinceBuild;
}

// Only asked while the tree is the one built: every watched setting's component is still on it.
bool PrunedTree::WatchedNowWanted() const {
  for (const bool* setting : _watched)
    if (*setting) return true;
  return false;
}

// The same: every hidden object met at the build is still in the tree.
bool PrunedTree::HiddenNowShown() const {
  for (const Object* object : _hidden)
    if (object->activeSelf()) return true;
  return false;
}

void PrunedTree::Build(World& world) {
  _nodes.clear();
  _watched.clear();
  _hidden.clear();
  _seen = 0;
  Keep(world.root());
  if (_nodes.empty()) _nodes.push_back({&world.root(), 1});
  _builtFor = &world;
  _version = world.treeVersion();
  _scene = world.sceneIndex();
  _walksSinceBuild = 0;
}

// Whether the object's own components make it one to keep; notes those to watch.
bool PrunedTree::Wanted(const Object& object) {
  bool wanted = false;
  for (const Component* c : object.controls()) {
    const ControlKind kind = KindOf(*c);
    if (kind == ControlKind::Canvas || kind == ControlKind::Camera) {
      wanted = true;
      continue;
    }
    if (const bool* setting = _wants(*c)) {
      if (*setting)
        wanted = true;
      else
        _watched.push_back(setting);
    }
  }
  return wanted;
}

// Adds the object and its kept subtree; false (adding nothing) when none of it is wanted.
bool PrunedTree::Keep(const Object& object) {
  const size_t at = _nodes.size();
  ++_seen;
  _nodes.push_back({&object, 0});
  bool wanted = Wanted(object);
  for (const auto& child : object.children()) {
    if (!child->activeSelf()) {
      // Left out with all below it until it shows, which changes no tree: watched instead.
      _hidden.push_back(child.get());
      continue;
    }
    if (!child->children().empty()) {
      wanted |= Keep(*child);
      continue;
    }
    // Most objects are leaves: kept or left here rather than through a call of their own.
    ++_seen;
    if (Wanted(*child)) {
      const auto next = static_cast<uint32_t>(_nodes.size() + 1);
      _nodes.push_back({child.get(), next});
      wanted = true;
    }
  }
  if (!wanted) {
    _nodes.resize(at);
    return false;
  }
  _nodes[at].end = static_cast<uint32_t>(_nodes.size());
  return true;
}

}  // namespace engine
