#pragma once
#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/task/TaskScheduler.h"
#include "engine/time/FrameTime.h"
#include "engine/time/Random.h"

namespace engine {

class Clock;
class Log;
class PrefStore;

// Builds the objects of a scene by index (the scene files and their build list).
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual int Count() const = 0;
  virtual int IndexOf(std::string_view name) const = 0;  // -1 when unknown
  virtual std::string NameOf(int index) const = 0;
  // Adds the scene's objects under `root`. Throws (building nothing) on a bad scene.
  virtual void Build(World& world, Object& root, int index) = 0;
};

// An engine-wide step that is not a component: control events, physics, drawing.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void Input(World&) {}        // after the front end filled Input, before become-live
  virtual void PhysicsStep(World&) {}  // each fixed step, after the components' physics hooks
  virtual void Draw(World&) {}         // after the late steps
};

// The context of one running game: the object tree, the frame loop, and everything a component
// needs (store, clocks, random, log, input, scenes, services). No globals.
class World {
 public:
  World(PrefStore& prefs, Clock& clock, Log& log, uint64_t seed = 1);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  PrefStore& prefs() const { return _prefs; }
  Clock& clock() const { return _clock; }
  Log& log() const { return _log; }
  FrameTime& time() { return _time; }
  const FrameTime& time() const { return _time; }
  Random& random() { return _random; }
  engine::Input& input() { return _input; }
  TaskScheduler& tasks() { return _tasks; }

  // Services are looked up by interface type; the app chooses the providers.
  template <class T>
  void SetService(T* provider) {
    _services[typeid(T)] = provider;
  }
  template <class T>
  T* service() const {
    auto it = _services.find(typeid(T));
    return it == _services.end() ? nullptr : static_cast<T*>(it->second);
  }

  Object& root() { return *_root; }
  Object& CreateObject(std::string name, Object* parent = nullptr);
  // A path from the root ("Header/Energy") or the name of an object unique in the tree.
  Object* Find(std::string_view pathOrName) const;
  Object* FindById(uint64_t id) const;

  // A deep copy under `parent`; references inside the original point inside the copy. The copy
  // becomes live at once when shown.
  Object& Instantiate(const Object& original, Object& parent);
  // At the end of this frame, or `delay` game seconds later.
  void Destroy(Object& object, double delay = 0);
  void DestroyNow(Object& object);

  // Scenes: a load asked for during a frame happens at its end.
  void SetSceneSource(SceneSource* source) { _scenes = source; }
  SceneSource* scenes() const { return _scenes; }
  void LoadScene(int index);
  void LoadScene(std::string_view name);
  // Loads at once (start-up, driver): throws if the scene is bad, leaving the tree untouched.
  void LoadSceneNow(int index);
  int sceneIndex() const { return _sceneIndex; }

  void AddSystem(WorldSystem& system) { _systems.push_back(&system); }
  void Quit() { _quitRequested = true; }
  bool quitRequested() const { return _quitRequested; }

  // One frame of `deltaTime` seconds, in the engine's fixed order.
  void Frame(double deltaTime);
  // Runs become-live for every shown component that is not live yet.
  void ActivatePending();

  // Called by Object and Component.
  void Activate(Object& object);
  void Deactivate(Object& object);
  void NoteNewComponent(Component& component);
  void NoteTreeChange();
  // `object` and everything under it moved to another parent.
  void NoteMoved(const Object& object);
  // Changes whenever an object is made, moved or destroyed, or a component added: a list of
  // components found in the tree holds while it stays the same. Like typeVersion, a number no
  // other change of any world had.
  uint64_t treeVersion() const { return _treeVersion; }
  // Changes whenever a component of the concrete type `type` is added, destroyed or moved with
  // its object: the components of that type found in the tree, in their order, hold while it
  // stays the same. A number no other change of any world had (0 for a type the tree never
  // held), so that it tells one world's tree from another's built the same way.
  uint64_t typeVersion(const std::type_info& type) const;
  // How many concrete types of component the tree has held: a new one may be one that a list
  // looks for through its base class.
  size_t typesSeen() const { return _typeVersions.size(); }
  // Runs `call`, logging (not throwing) what it throws: the edge of every hook and binding.
  template <class Call>
  bool Guard(Component* component, std::string_view what, Call&& call) {
    try {
      call();
      return true;
    } catch (const std::exception& e) {
      LogFailure(component, what, e.what());
    } catch (...) {
      LogFailure(component, what, nullptr);
    }
    return false;
  }
  // As Guard, for a task step that may meet the same bad stored value every second: the task
  // goes on (and recovers once the value is good), and each failure is logged once.
  template <class Call>
  bool GuardEachStep(Component* component, std::string_view what, Call&& call) {
    try {
      call();
      return true;
    } catch (const std::exception& e) {
      LogFailureOnce(component, what, e.what());
    }
    return false;
  }

 private:
  // One frame hook: the components that override it and whose object was shown when the list
  // was built, in the order they became live (a walk skips those hidden since).
  struct HookList {
    HookSet hook;
    void (Component::*call)();
    std::string_view what;
    std::vector<Component*> components;
  };

  void MakeLive(Component& component);
  void LogFailure(Component* component, std::string_view what, const char* message);
  void LogFailureOnce(Component* component, std::string_view what, const char* message);
  static std::string FailureLine(Component* component, std::string_view what, const char* message);
  void RebuildHookLists();
  void QueueFirstFrame(Component& component);
  void RunPhase(HookList& list);
  void RunFirstFrames();
  void RunPhysics(double deltaTime);
  void EndOfFrame();
  void CollectDestroyed(Object& object);
  void RegisterObject(Object& object);
  uint64_t NextId() { return ++_lastId; }

  PrefStore& _prefs;
  Clock& _clock;
  Log& _log;
  FrameTime _time;
  Random _random;
  engine::Input _input;
  TaskScheduler _tasks;
  std::unordered_map<std::type_index, void*> _services;
  std::unique_ptr<Object> _root;
  std::unordered_map<uint64_t, Object*> _objects;
  uint64_t _lastId = 0;
  uint64_t _treeVersion = 0;
  // By the address of the type's descriptor, as a list's own table of types.
  std::unordered_map<const std::type_info*, uint64_t> _typeVersions;
  void NoteTypeChange(const Component& component);

  std::vector<Component*> _live;  // the live ones with a frame hook, in the order they became live
  uint64_t _liveCount = 0;        // components ever made live: the next one's order
  HookList _physicsStepList{kPhysicsStepHook, &Component::OnPhysicsStep, "OnPhysicsStep", {}};
  HookList _frameList{kFrameHook, &Component::OnFrame, "OnFrame", {}};
  HookList _animateList{kAnimateHook, &Component::OnAnimate, "OnAnimate", {}};
  HookList _lateFrameList{kLateFrameHook, &Component::OnLateFrame, "OnLateFrame", {}};
  // Something missing from the hook lists was shown or made live, or something was destroyed:
  // the lists are rebuilt before they are walked again.
  bool _hookListsStale = true;
  std::vector<Component*> _firstFrameDue;
  std::vector<Component*> _newComponents;  // added, not live yet
  // What ActivatePending and RunFirstFrames work through while the lists above fill again,
  // kept between frames so that a frame that makes something does not allocate for it.
  std::vector<Component*> _pendingScratch, _wokeScratch, _dueScratch;
  struct DelayedDestroy {
    uint64_t objectId;
    double at;
  };
  std::vector<DelayedDestroy> _destroyQueue;
  std::vector<std::unique_ptr<Object>> _graveyard;
  std::vector<WorldSystem*> _systems;
  double _physicsTime = 0;

  SceneSource* _scenes = nullptr;
  std::optional<int> _requestedScene;
  int _sceneIndex = -1;
  bool _quitRequested = false;
  bool _suppressActivation = false;
  // Something was destroyed this frame: the lists of components are swept at its end.
  bool _anyDestroyed = false;
  // What Activate and Deactivate walk, kept between calls, one per level of nesting (a component
  // shown may show or hide others); a deque, so that a deeper level added keeps the outer ones
  // in place.
  struct ActivationScratch {
    std::vector<Component*> components;
    std::vector<Object*> stack;
  };
  std::deque<ActivationScratch> _activationScratch;
  size_t _activationDepth = 0;
  // Holds one level of the scratch for one walk.
  class ScratchLevel {
   public:
    explicit ScratchLevel(World& world);
    ~ScratchLevel() { --_depth; }
    ScratchLevel(const ScratchLevel&) = delete;
    ScratchLevel& operator=(const ScratchLevel&) = delete;
    ActivationScratch& scratch;

   private:
    size_t& _depth;
  };
};

}  // namespace engine
