#pragma once
#include <string>

#include "engine/task/Task.h"

namespace engine {

class Object;
class World;
class TypeInfo;
struct Contact;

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
  Object* _owner = nullptr;
  const TypeInfo* _typeInfo = nullptr;
  bool _isLive = false;
  bool _startedFirstFrame = false;
  bool _isDestroyed = false;
};

}  // namespace engine
