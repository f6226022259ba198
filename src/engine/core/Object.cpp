/*
 * Keeps the scene tree's structure and shown state, finds objects and components, and composes
 * transforms. Each node caches whether it is shown, so a change to its own flag or its parent is
 * pushed down the subtree first, and only then is the world told to activate or deactivate it.
 * Parents own their children through unique pointers, while the link upwards is a plain pointer.
 * World transforms aren't stored: each request climbs to the root.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <functional>
#include <numbers>
#include <unordered_map>
#include <utility>

#include "engine/core/World.h"
#include "engine/data/Registry.h"

namespace engine {

namespace object_detail {

namespace {
struct PairHash {
  size_t operator()(const std::pair<const std::type_info*, const std::type_info*>& types) const {
    return std::hash<const void*>()(types.first) * 31 + std::hash<const void*>()(types.second);
  }
};
}  // namespace

// By the addresses of the types' descriptors; a class seen through two is only asked twice.
// The pairs asked lately answer from a small table in front of the map, without hashing into
// it: finding a component asks this of every component of an object, many times a frame.
bool IsA(Component& component, const std::type_info& target, bool (*test)(Component&)) {
  struct Recent {
    const std::type_info* type = nullptr;
    const std::type_info* target = nullptr;
    bool isA = false;
  };
  thread_local std::array<Recent, 256> recent;
  thread_local std::unordered_map<std::pair<const std::type_info*, const std::type_info*>, bool, PairHash> known;
  const std::type_info* type = &typeid(component);
  // The multiplication spreads the address bits upwards, and the shift keeps the top 8 of 64, an
  // index from 0 to 255 that always fits the table.
  const uint64_t mixed = (reinterpret_cast<uintptr_t>(type) * 31 + reinterpret_cast<uintptr_t>(&target)) * 0x9E3779B97F4A7C15ull;
  Recent& slot = recent[mixed >> 56];
  // Both addresses are compared, so two pairs sharing a slot merely evict each other; the map
  // still holds the evicted answer.
  if (slot.type == type && slot.target == &target) return slot.isA;
  auto [at, fresh] = known.try_emplace({type, &target}, false);
  if (fresh) at->second = test(component);
  slot = {type, &target, at->second};
  return at->second;
}

}  // namespace object_detail

Object::~Object() = default;

// Under a hidden parent only the object's own flag changes: it was not shown before or after, so
// the world hears nothing.
void Object::SetActive(bool active) {
  if (_activeSelf == active) return;
  const bool wasShown = _activeInHierarchy;
  _activeSelf = active;
  UpdateActiveInHierarchy();
  if (_destroyed) return;
  if (!wasShown && _activeInHierarchy) _world->Activate(*this);
  if (wasShown && !_activeInHierarchy) _world->Deactivate(*this);
}

// The node's own flag must be settled before the recursion, since each child reads its parent's.
void Object::UpdateActiveInHierarchy() {
  _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
  for (auto& child : _children) child->UpdateActiveInHierarchy();
}

// Resumes where the last call stopped. The raw pointers survive growth of `_components`, which
// moves the unique pointers but not the components.
void Object::NoteControls() const {
  for (; _controlsSeen < _components.size(); ++_controlsSeen) {
    Component& c = *_components[_controlsSeen];
    if (KindOf(c) != ControlKind::Other) _controls.push_back(&c);
  }
}

Object& Object::AddChild(std::string childName) { return _world->CreateObject(std::move(childName), this); }

void Object::SetParent(Object& newParent) {
  // IsInside counts the object itself, so this also refuses a move under itself, or under a
  // descendant, which would make a cycle.
  if (!_parent || &newParent == _parent || newParent.IsInside(*this)) return;  // the root stays the root
  const bool wasShown = _activeInHierarchy;
  auto& siblings = _parent->_children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
  // Ownership is taken out before the erase, which would otherwise destroy this object.
  std::unique_ptr<Object> self = std::move(*it);
  siblings.erase(it);
  _parent = &newParent;
  newParent._children.push_back(std::move(self));
  _world->NoteMoved(*this);
  UpdateActiveInHierarchy();
  if (!wasShown && _activeInHierarchy) _world->Activate(*this);
  if (wasShown && !_activeInHierarchy) _world->Deactivate(*this);
}

int Object::SiblingIndex() const {
  if (!_parent) return 0;
  const auto& siblings = _parent->_children;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

Component& Object::Attach(std::unique_ptr<Component> component, const TypeInfo* type) {
  Component& ref = *component;
  ref._owner = this;
  ref._typeInfo = type ? type : Registry::Get().Find(typeid(ref));
  // With no type information the component keeps every hook; AddComponent then narrows them from
  // the static type.
  if (ref._typeInfo) ref._hooks = ref._typeInfo->hooks;
  _components.push_back(std::move(component));
  _world->NoteNewComponent(ref);
  return ref;
}

Component* Object::GetComponentByType(std::string_view typeName) const {
  const TypeInfo* wanted = Registry::Get().Find(typeName);
  for (const auto& c : _components) {
    // A registered name also matches derived classes; an unregistered one needs the exact type
    // name.
    if (wanted && c->typeInfo() && c->typeInfo()->IsA(*wanted)) return c.get();
    if (!wanted && c->TypeName() == typeName) return c.get();
  }
  return nullptr;
}

Object* Object::Find(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    // The last part is handled apart because npos + 1 wraps to 0, which would restart the same
    // path forever.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // Stepping above the root gives null, which ends the loop.
      at = at->_parent;
      continue;
    }
    const Object* next = nullptr;
    for (const auto& child : at->_children)
      if (child->name == part) {
        next = child.get();
        break;
      }
    at = next;
  }
  return const_cast<Object*>(at);
}

Object* Object::FindDescendant(std::string_view objectName) const {
  if (name == objectName) return const_cast<Object*>(this);
  for (const auto& child : _children)
    if (Object* found = child->FindDescendant(objectName)) return found;
  return nullptr;
}

std::string Object::Path() const {
  // The root adds no name, so its direct child's path has no leading slash.
  if (!_parent) return "";
  const std::string above = _parent->Path();
  return above.empty() ? name : above + "/" + name;
}

bool Object::IsInside(const Object& ancestor) const {
  for (const Object* at = this; at; at = at->_parent)
    if (at == &ancestor) return true;
  return false;
}

namespace {
Vec3 Rotate(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Vec3 Object::WorldScale() const {
  if (!_parent) return scale;
  const Vec3 up = _parent->WorldScale();
  return {up.x * scale.x, up.y * scale.y, up.z * scale.z};
}

float Object::WorldRotation() const { return (_parent ? _parent->WorldRotation() : 0.0f) + rotation.z; }

Vec3 Object::WorldPosition() const {
  if (!_parent) return position;
  const Vec3 s = _parent->WorldScale();
  const Vec3 scaled{position.x * s.x, position.y * s.y, position.z * s.z};
  // Scale, then rotate, then shift: under a parent at (100, 0), scaled by 2 and turned 90 degrees,
  // local (10, 0) becomes (20, 0), (0, 20), then (100, 20).
  return _parent->WorldPosition() + Rotate(scaled, _parent->WorldRotation());
}

void Object::SetWorldPosition(Vec3 world) {
  if (!_parent) {
    position = world;
    return;
  }
  const Vec3 local = Rotate(world - _parent->WorldPosition(), -_parent->WorldRotation());
  const Vec3 s = _parent->WorldScale();
  // Undoes WorldPosition's steps in reverse; an axis scaled to zero can't be inverted, so its
  // local coordinate becomes 0.
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  position = {div(local.x, s.x), div(local.y, s.y), div(local.z, s.z)};
}

}  // namespace engine
