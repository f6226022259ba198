#include "engine/render/PrunedTree.h"

namespace engine {

namespace {
uint32_t Bit(ControlKind kind) { return 1u << static_cast<unsigned>(kind); }
}  // namespace

PrunedTree::PrunedTree(std::initializer_list<ControlKind> kinds)
    : _kinds(Bit(ControlKind::Canvas) | Bit(ControlKind::Camera)) {
  for (ControlKind kind : kinds) _kinds |= Bit(kind);
}

void PrunedTree::Refresh(World& world) {
  const bool sameScene = _builtFor == &world && _scene == world.sceneIndex();
  if (!sameScene) {
    Build(world);
    _pays = _nodes.size() * 2 <= _seen;
  } else if (_pays && _version != world.treeVersion()) {
    Build(world);
  }
}

void PrunedTree::Build(World& world) {
  _nodes.clear();
  _seen = 0;
  Keep(world.root());
  if (_nodes.empty()) _nodes.push_back({&world.root(), 1});
  _builtFor = &world;
  _version = world.treeVersion();
  _scene = world.sceneIndex();
}

// Adds the object and its kept subtree; false (adding nothing) when none of it is wanted.
bool PrunedTree::Keep(const Object& object) {
  const size_t at = _nodes.size();
  ++_seen;
  _nodes.push_back({&object, 0});
  bool wanted = false;
  for (const Component* c : object.controls())
    if (_kinds & Bit(KindOf(*c))) wanted = true;
  for (const auto& child : object.children()) wanted |= Keep(*child);
  if (!wanted) {
    _nodes.resize(at);
    return false;
  }
  _nodes[at].end = static_cast<uint32_t>(_nodes.size());
  return true;
}

}  // namespace engine
