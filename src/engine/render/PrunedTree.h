#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/SceneWalk.h"

namespace engine {

// The part of the world's tree that a walk looking only for some components has to visit:
// every object holding one of them (enabled or not), every canvas and camera, all their parents
// and the root, of the objects shown themselves (a hidden object is left out with everything
// below it). Made again whenever the tree changed (World::treeVersion), which covers objects
// made, moved or destroyed and components added, whenever a component that was not wanted for a
// setting of its own is wanted now (a picture that took no pointer and takes it now), and
// whenever a hidden object left out shows; what is hidden or enabled since is asked during the
// walk, as WalkShown asks it. A 3D course of hundreds of shapes under a few controls is then walked as the few
// controls, a board of pictures under a few buttons as the buttons. Where the first tree of a
// scene keeps most of the objects (a page of buttons), or where the tree changes before nearly
// every walk, keeping it up to date would cost more than it saves: until the next scene loads,
// the walk is WalkShown over the whole tree.
class PrunedTree {
 public:
  // The setting that makes a component one the walk looks for (a picture's raycastTarget),
  // kAlways for one it always looks for, or null for one it never does. The objects whose
  // setting is on are kept; the others' settings are watched at every walk.
  using Wants = const bool* (*)(const Component& component);
  static constexpr bool kAlways = true;
  explicit PrunedTree(Wants wants) : _wants(wants) {}

  // WalkShown over the kept part of `world`'s tree: the same nodes of those kinds, in the same
  // order, with the same placements, canvases and camera.
  template <class Visit>
  WalkResult WalkShown(World& world, Visit&& visit) {
    Refresh(world);
    if (!_pays) return engine::WalkShown(world.root(), visit);
    WalkResult result;
    const Object& root = world.root();
    if (!root.activeInHierarchy()) return result;
    Walk(0, PlacementOf(root), SpaceOf(root), result, visit);
    return result;
  }

  // Whether walks visit the kept part only, and how many objects that is (for tests).
  bool pruning(World& world) {
    Refresh(world);
    return _pays;
  }
  size_t kept(World& world) {
    Refresh(world);
    return _nodes.size();
  }

 private:
  struct Node {
    const Object* object;
    uint32_t end;  // the index after this node's kept subtree
  };

  void Refresh(World& world);
  void Build(World& world);
  bool Keep(const Object& object);
  bool Wanted(const Object& object);
  bool WatchedNowWanted() const;
  bool HiddenNowShown() const;

  template <class Visit>
  void Walk(uint32_t at, const Placement& placement, Space space, WalkResult& result, Visit& visit) {
    const Node& node = _nodes[at];
    detail::Enter(*node.object, placement, space, result);
    visit(WalkNode{*node.object, placement, space});
    for (uint32_t child = at + 1; child < node.end; child = _nodes[child].end) {
      const Object& object = *_nodes[child].object;
      if (!object.activeSelf()) continue;
      Walk(child, placement.Child(object), space, result, visit);
    }
  }

  Wants _wants;
  std::vector<const bool*> _watched;  // the settings that were off at the last build
  std::vector<const Object*> _hidden;  // the hidden objects met then, left out with their subtrees
  std::vector<Node> _nodes;  // depth first, parents before children
  size_t _seen = 0;          // objects the last build met (none below a hidden one)
  // Builds in a row that served one walk each; this many and the scene's walks stop pruning.
  static constexpr int kLonelyBuilds = 3;
  int _lonelyBuilds = 0;
  int _walksSinceBuild = 0;
  uint64_t _version = 0;     // of the tree at the last build
  int _scene = -1;           // the scene loaded then
  const World* _builtFor = nullptr;
  bool _pays = false;
};

}  // namespace engine
