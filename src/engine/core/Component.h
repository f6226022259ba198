#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/render/ControlKind.h"
#include "engine/task/Task.h"

namespace engine {

class Object;
class World;
class TypeInfo;
struct Contact;
class Component;

// The hooks the frame calls on every running component. Each frame walks one list per hook,
// holding only the components whose class overrides it: most components override none.
using HookSet = uint8_t;
inline constexpr HookSet kPhysicsStepHook = 1;
inline constexpr HookSet kFrameHook = 2;
inline constexpr HookSet kAnimateHook = 4;
inline constexpr HookSet kLateFrameHook = 8;
inline constexpr HookSet kFrameHooks = kPhysicsStepHook | kFrameHook | kAnimateHook | kLateFrameHook;
// Any of OnContactBegin, OnContactStay, OnContactEnd and OnTriggerEnter: the physics calls only
// the components that override one.
inline constexpr HookSet kContactHook = 16;
inline constexpr HookSet kEveryHook = kFrameHooks | kContactHook;

namespace component_detail {
// True when T only inherits the base's empty hook. An override that T keeps private cannot be
// named here, and counts as an override.
template <class T>
constexpr bool kInheritsPhysicsStep = requires {
  requires std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>;
};
template <class T>
constexpr bool kInheritsFrame = requires {
  requires std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
};
template <class T>
constexpr bool kInheritsAnimate = requires {
  requires std::is_same_v<decltype(&T::OnAnimate), void (Component::*)()>;
};
template <class T>
constexpr bool kInheritsLateFrame = requires {
  requires std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>;
};
template <class T>
constexpr bool kInheritsContacts = requires {
  requires std::is_same_v<decltype(&T::OnContactBegin), void (Component::*)(const Contact&)>;
  requires std::is_same_v<decltype(&T::OnContactStay), void (Component::*)(const Contact&)>;
  requires std::is_same_v<decltype(&T::OnContactEnd), void (Component::*)(const Contact&)>;
  requires std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Object&)>;
};
}  // namespace component_detail

// The hooks that class T overrides.
template <class T>
constexpr HookSet HooksOf() {
  using namespace component_detail;
  return (kInheritsPhysicsStep<T> ? 0 : kPhysicsStepHook) | (kInheritsFrame<T> ? 0 : kFrameHook) |
         (kInheritsAnimate<T> ? 0 : kAnimateHook) | (kInheritsLateFrame<T> ? 0 : kLateFrameHook) |
         (kInheritsContacts<T> ? 0 : kContactHook);
}

// The base of everything that lives on an object. The engine calls the hooks at fixed moments
// of the frame (see World::Frame); a hook that throws is logged and the frame goes on.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Object& object() const { return *_owner; }
  World& world() const;
  const TypeInfo* typeInfo() const { return _typeInfo; }
  std::string TypeName() const;
  // "N1 on Main/Page1/N1", for the log.
  std::string DebugName() const;

  bool isLive() const { return _isLive; }
  bool isDestroyed() const { return _isDestroyed; }
  // Live, enabled and on an object shown in the hierarchy: the per-frame hooks run.
  bool ShouldRun() const;

  // Runs the task's first step now; the task ends with this component's object.
  void StartTask(std::string name, Task task);
  void StopTasks();

  // Per-frame hooks are skipped while false.
  bool enabled = true;

  // The per-frame hooks this component's class overrides (every one when its class is unknown).
  HookSet hooks() const { return _hooks; }

  // Hooks, in the order a frame calls them.
  virtual void OnBecomeLive() {}  // once, the first time the object is shown
  virtual void OnShow() {}        // each time the object becomes shown (after OnBecomeLive)
  virtual void OnHide() {}
  virtual void OnFirstFrame() {}  // once, before the first OnFrame
  virtual void OnPhysicsStep() {}
  virtual void OnContactBegin(const Contact&) {}
  virtual void OnContactStay(const Contact&) {}
  virtual void OnContactEnd(const Contact&) {}
  virtual void OnTriggerEnter(Object&) {}
  virtual void OnFrame() {}
  virtual void OnAnimate() {}  // engine animation; game components leave it alone
  virtual void OnLateFrame() {}
  virtual void OnDestroy() {}

 private:
  friend class Object;
  friend class World;
  friend ControlKind KindOf(const Component& component);
  Object* _owner = nullptr;
  const TypeInfo* _typeInfo = nullptr;
  uint64_t _liveOrder = 0;  // when it became live: the hook lists keep this order
  HookSet _hooks = kEveryHook;
  mutable ControlKind _controlKind = ControlKind::Unknown;  // KindOf's answer, once asked
  bool _isLive = false;
  bool _inHookLists = false;  // in the world's hook lists as last built
  bool _startedFirstFrame = false;
  bool _firstFrameQueued = false;
  bool _isDestroyed = false;
};

// Here rather than in ControlKind.h: the walks ask it of every component they meet, so the
// answer kept in the component is read inline.
inline ControlKind KindOf(const Component& component) {
  if (component._controlKind == ControlKind::Unknown) component._controlKind = ClassifyControl(component);
  return component._controlKind;
}

}  // namespace engine
