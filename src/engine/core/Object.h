#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class World;

namespace object_detail {
// Whether the component's class is a `target`, as `test` (its dynamic_cast) says the first time a
// class is asked about a target on this thread.
bool IsA(Component& component, const std::type_info& target, bool (*test)(Component&));
}  // namespace object_detail

// A node of the scene tree: name, tag, shown flag, transform, children and components.
// Positions are local to the parent, in canvas units (the portrait canvas is 1080 x 1920, y up).
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  std::string name;
  std::string tag;
  Vec3 position;
  Vec3 scale{1, 1, 1};
  Vec3 rotation;     // degrees; z turns in the canvas plane
  Vec2 size;         // the rect of a control, centred on the position
  bool keepOnLoad = false;  // survives scene loads

  uint64_t id() const { return _id; }
  World& world() const { return *_world; }
  Object* parent() const { return _parent; }
  const std::vector<std::unique_ptr<Object>>& children() const { return _children; }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  // The components that drawing and pointing look at (every kind but ControlKind::Other), in
  // the order they were added: the scene walks loop over these rather than over every
  // component of every object they visit. Components are only ever added, so the list is
  // brought up to date when one was added since it was last asked for.
  const std::vector<Component*>& controls() const {
    if (_controlsSeen != _components.size()) NoteControls();
    return _controls;
  }
  bool isDestroyed() const { return _destroyed; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  // Showing runs become-live (first time) and OnShow for the subtree at once; hiding runs OnHide.
  void SetActive(bool active);

  Object& AddChild(std::string childName);
  // Makes room for that many components and children in all, before a copy adds them.
  void Reserve(size_t componentCount, size_t childCount) {
    _components.reserve(componentCount);
    _children.reserve(childCount);
  }
  // Moves this object under another parent (keeps local transform).
  void SetParent(Object& newParent);
  int SiblingIndex() const;

  // The component becomes live at the next become-live step (or when the object is first shown).
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component), nullptr);
    ref._hooks = HooksOf<T>();
    return ref;
  }
  Component& Attach(std::unique_ptr<Component> component, const TypeInfo* type);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (T* t = As<T>(*c)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {  // this object first, then depth first
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : _children)
      if (auto* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  void CollectComponents(std::vector<T*>& out) const {
    for (const auto& c : _components)
      if (T* t = As<T>(*c)) out.push_back(t);
    for (const auto& child : _children) child->CollectComponents(out);
  }
  // The component as a T, or null: dynamic_cast, with its answer kept for each pair of classes,
  // since asking it of every component on an object is what finding one costs.
  template <class T>
  static T* As(Component& component) {
    if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>) {
      const bool isT = object_detail::IsA(component, typeid(T), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; });
      return isT ? static_cast<T*>(&component) : nullptr;
    } else {
      return dynamic_cast<T*>(&component);
    }
  }
  Component* GetComponentByType(std::string_view typeName) const;

  // "A/B/C" below this object; ".." steps up. Null when not found.
  Object* Find(std::string_view path) const;
  // First object of that name in the subtree (this one included), depth first.
  Object* FindDescendant(std::string_view objectName) const;
  // Path from the world root, "Header/Energy".
  std::string Path() const;
  bool IsInside(const Object& ancestor) const;

  // Transform composed up the tree (2D: rotation about z).
  Vec3 WorldPosition() const;
  Vec3 WorldScale() const;
  float WorldRotation() const;
  void SetWorldPosition(Vec3 world);

 private:
  friend class World;
  Object(World& world, uint64_t id) : _world(&world), _id(id) {}
  void UpdateActiveInHierarchy();
  void NoteControls() const;

  World* _world;
  uint64_t _id;
  Object* _parent = nullptr;
  std::vector<std::unique_ptr<Object>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  mutable std::vector<Component*> _controls;  // see controls()
  mutable size_t _controlsSeen = 0;           // of _components, sorted into _controls
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyed = false;
};

// Here rather than in Component.h: it needs Object, and the frame calls it for every component.
inline bool Component::ShouldRun() const {
  return _isLive && !_isDestroyed && enabled && _owner->activeInHierarchy();
}

}  // namespace engine
