/*
 * Runs one game's object tree: it makes components live, calls their hooks in a fixed frame order,
 * and takes destroyed objects down in two stages. New components wait in a list until
 * ActivatePending makes them live; those with frame hooks join _live, from which the per-hook
 * lists are rebuilt when stale. Destruction first marks components and parks the object in a
 * graveyard, so raw pointers held by a running walk stay valid until EndOfFrame sweeps the lists
 * and frees the memory. Hooks run through Guard, so one that throws is logged and the frame goes
 * on.
 */
#include "engine/core/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>

#include "engine/data/Registry.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefStore.h"

namespace engine {

namespace {
// In seconds: summed frame times can land a hair below a step or a due time and still count as
// having reached it.
constexpr double kTimeSlack = 1e-6;
}  // namespace

World::World(PrefStore& prefs, Clock& clock, Log& log, uint64_t seed)
    : _prefs(prefs), _clock(clock), _log(log), _random(seed), _tasks(_time, log) {
  _root.reset(new Object(*this, NextId()));
  _root->name = "";
  RegisterObject(*_root);
  _prefs.ReportTo(&_log);
}

World::~World() {
  while (!_root->_children.empty()) DestroyNow(*_root->_children.back());
  _graveyard.clear();
  _prefs.ReportTo(nullptr);
}

void World::RegisterObject(Object& object) { _objects[object._id] = &object; }

Object& World::CreateObject(std::string name, Object* parent) {
  Object* under = parent ? parent : _root.get();
  std::unique_ptr<Object> object(new Object(*this, NextId()));
  object->name = std::move(name);
  object->_parent = under;
  Object& ref = *object;
  under->_children.push_back(std::move(object));
  NoteTreeChange();
  ref.UpdateActiveInHierarchy();
  RegisterObject(ref);
  return ref;
}

Object* World::Find(std::string_view pathOrName) const {
  if (Object* found = _root->Find(pathOrName); found && found != _root.get()) return found;
  if (pathOrName.find('/') != std::string_view::npos) return nullptr;
  // Two matches already prove the name ambiguous, so the walk stops there and the answer is null,
  // not an arbitrary pick.
  std::vector<Object*> matches;
  std::vector<const Object*> stack{_root.get()};
  while (!stack.empty() && matches.size() < 2) {
    const Object* at = stack.back();
    stack.pop_back();
    for (const auto& child : at->_children) {
      if (child->name == pathOrName) matches.push_back(child.get());
      stack.push_back(child.get());
    }
  }
  return matches.size() == 1 ? matches.front() : nullptr;
}

Object* World::FindById(uint64_t id) const {
  auto it = _objects.find(id);
  return it == _objects.end() ? nullptr : it->second;
}

void World::LogFailure(Component* component, std::string_view what, const char* message) {
  _log.Write(FailureLine(component, what, message));
}

void World::LogFailureOnce(Component* component, std::string_view what, const char* message) {
  _prefs.Report(FailureLine(component, what, message));
}

std::string World::FailureLine(Component* component, std::string_view what, const char* message) {
  // A null component stands for the engine itself, and a null message for a thrown value that is
  // not a std::exception.
  const std::string who = component ? component->DebugName() : "engine";
  return message ? fmt::format("{}: {} failed: {}", who, what, message) : fmt::format("{}: {} failed", who, what);
}

void World::NoteNewComponent(Component& component) {
  _newComponents.push_back(&component);
  NoteTreeChange();
  NoteTypeChange(component);
}

void World::NoteMoved(const Object& object) {
  NoteTreeChange();
  for (const auto& c : object._components) NoteTypeChange(*c);
  for (const auto& child : object._children) NoteMoved(*child);
}

namespace {
// A number no change of any world's tree had before.
uint64_t NextChange() {
  // Shared by all worlds and possibly by threads; relaxed order is enough because the numbers need
  // only be unique. Adding 1 keeps 0 free for a type that was never noted.
  static std::atomic<uint64_t> changes{0};
  return changes.fetch_add(1, std::memory_order_relaxed) + 1;
}
}  // namespace

void World::NoteTreeChange() { _treeVersion = NextChange(); }

void World::NoteTypeChange(const Component& component) { _typeVersions[&typeid(component)] = NextChange(); }

uint64_t World::typeVersion(const std::type_info& type) const {
  const auto found = _typeVersions.find(&type);
  return found == _typeVersions.end() ? 0 : found->second;
}

void World::MakeLive(Component& c) {
  c._isLive = true;
  // Order numbers are not reused, so _live stays sorted by them as it is appended to; the binary
  // search in RunPhase depends on that.
  c._liveOrder = _liveCount++;
  // Only a component with a frame hook can join the hook lists (most have none).
  if (c._hooks & kFrameHooks) {
    _hookListsStale = true;
    _live.push_back(&c);
  }
  QueueFirstFrame(c);
}

namespace {
// A kept buffer lent for one use and handed back after it (uncleared); a use nested inside
// another finds it lent out and starts from an empty one.
template <class T>
class Lent {
 public:
  explicit Lent(T& home) : _home(home), _value(std::exchange(home, T{})) {}
  Lent(const Lent&) = delete;
  Lent& operator=(const Lent&) = delete;
  ~Lent() { _home = std::move(_value); }
  T& operator*() { return _value; }
  T* operator->() { return &_value; }

 private:
  T& _home;
  T _value;
};
}  // namespace

void World::ActivatePending() {
  Lent pending(_pendingScratch);
  Lent woke(_wokeScratch);
  pending->clear();
  woke->clear();
  // Components added by the hooks below go to _newComponents, now a different vector, so this walk
  // stays valid and they wait for the next call.
  pending->swap(_newComponents);
  for (Component* c : *pending) {
    // A hidden component drops out of the pending list here; Activate makes it live once its
    // object is shown.
    if (c->_isDestroyed || c->_isLive || !c->_owner->activeInHierarchy()) continue;
    MakeLive(*c);
    woke->push_back(c);
    Guard(c, "OnBecomeLive", [c] { c->OnBecomeLive(); });
  }
  // A second pass, so the whole batch has had OnBecomeLive before the first OnShow. The state is
  // checked again because a hook may have hidden or destroyed a component meanwhile.
  for (Component* c : *woke)
    if (!c->_isDestroyed && c->_owner->activeInHierarchy()) Guard(c, "OnShow", [c] { c->OnShow(); });
}

// The scratch is picked with the old depth before the depth goes up: the outermost walk uses level
// 0, and a walk started from one of its hooks uses level 1, added on first need.
World::ScratchLevel::ScratchLevel(World& world)
    : scratch(world._activationDepth == world._activationScratch.size()
                  ? world._activationScratch.emplace_back()
                  : world._activationScratch[world._activationDepth]),
      _depth(++world._activationDepth) {}

void World::Activate(Object& object) {
  // While LoadSceneNow moves a scene into place nothing becomes live here; the ActivatePending
  // call at its end does that.
  if (_suppressActivation) {
    _hookListsStale = true;
    return;
  }
  const ScratchLevel level(*this);
  auto& [shown, stack] = level.scratch;
  shown.clear();
  stack.assign(1, &object);
  while (!stack.empty()) {
    Object* at = stack.back();
    stack.pop_back();
    if (!at->activeInHierarchy()) continue;
    for (const auto& c : at->_components)
      if (!c->_isDestroyed) shown.push_back(c.get());
    // Pushed in reverse so that the first child is popped first, which gives depth-first order
    // with siblings in sequence.
    for (auto it = at->_children.rbegin(); it != at->_children.rend(); ++it) stack.push_back(it->get());
  }
  for (Component* c : shown) {
    if (c->_isLive || c->_isDestroyed || !c->_owner->activeInHierarchy()) continue;
    MakeLive(*c);
    Guard(c, "OnBecomeLive", [c] { c->OnBecomeLive(); });
  }
  for (Component* c : shown) {
    if (!c->_isLive || c->_isDestroyed || !c->_owner->activeInHierarchy()) continue;
    // One hidden since the lists were built is still in them.
    if ((c->_hooks & kFrameHooks) && !c->_inHookLists) _hookListsStale = true;
    // RunFirstFrames drops a hidden component from its queue, so one hidden before its first frame
    // has to be queued again on being shown.
    QueueFirstFrame(*c);
    Guard(c, "OnShow", [c] { c->OnShow(); });
  }
}

// The hook lists keep what is hidden (their walk skips it) until they are next built, so an
// object hidden and shown again does not build them anew.
void World::Deactivate(Object& object) {
  if (_suppressActivation) return;
  const ScratchLevel level(*this);
  auto& [hidden, stack] = level.scratch;
  hidden.clear();
  stack.assign(1, &object);
  while (!stack.empty()) {
    Object* at = stack.back();
    stack.pop_back();
    for (const auto& c : at->_components)
      if (c->_isLive && !c->_isDestroyed) hidden.push_back(c.get());
    // A child switched off on its own was already hidden, so its subtree gets no second OnHide.
    for (const auto& child : at->_children)
      if (child->activeSelf()) stack.push_back(child.get());
  }
  for (Component* c : hidden)
    if (!c->_isDestroyed) Guard(c, "OnHide", [c] { c->OnHide(); });
}

void World::CollectDestroyed(Object& object) {
  NoteTreeChange();
  _hookListsStale = true;
  _anyDestroyed = true;
  object._destroyed = true;
  // Unregistered before any OnDestroy runs, so a hook that looks this id up already gets null.
  _objects.erase(object._id);
  // Children go first, so their OnDestroy hooks run before those of the object above them.
  for (auto& child : object._children) CollectDestroyed(*child);
  for (auto& c : object._components) {
    if (c->_isDestroyed) continue;
    c->_isDestroyed = true;
    NoteTypeChange(*c);
    _tasks.CancelOwnedBy(c.get());
    // A component that never became live is marked and loses its tasks, but gets no OnDestroy to
    // match the OnBecomeLive it never had.
    if (c->_isLive) Guard(c.get(), "OnDestroy", [&c] { c->OnDestroy(); });
  }
}

void World::DestroyNow(Object& object) {
  if (object._destroyed || &object == _root.get()) return;
  CollectDestroyed(object);
  if (Object* parent = object._parent) {
    auto& siblings = parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &object; });
    if (it != siblings.end()) {
      // Ownership moves to the graveyard along with the whole subtree, so callers further up the
      // stack can still read the destroyed components' flags.
      _graveyard.push_back(std::move(*it));
      siblings.erase(it);
    }
  }
}

void World::Destroy(Object& object, double delay) {
  // The id is kept, not the pointer: an object destroyed before its time is simply not found
  // later. A negative delay counts as 0.
  _destroyQueue.push_back({object._id, _time.time + std::max(0.0, delay)});
}

namespace {
// First of two passes: the whole tree is built and each original paired with its copy, so that
// CloneFields can redirect references even to objects that come later in the tree.
void CloneStructure(World& world, const Object& from, Object& to, CopyMap& map) {
  to.tag = from.tag;
  to.position = from.position;
  to.scale = from.scale;
  to.rotation = from.rotation;
  to.size = from.size;
  to.keepOnLoad = from.keepOnLoad;
  map.Add(&from, &to);
  to.Reserve(from.components().size(), from.children().size());
  for (const auto& c : from.components()) {
    const TypeInfo* type = c->typeInfo();
    if (!type || !type->create)
      throw EngineError(fmt::format("cannot copy {}: its component type is not registered", c->DebugName()));
    Component& copy = to.Attach(type->create(), type);
    copy.enabled = c->enabled;
    map.Add(c.get(), &copy);
  }
  for (const auto& child : from.children()) {
    Object& childCopy = world.CreateObject(child->name, &to);
    childCopy.SetActive(child->activeSelf());
    CloneStructure(world, *child, childCopy, map);
  }
}

void CloneFields(const Object& from, const CopyMap& map) {
  for (const auto& c : from.components()) {
    auto* copy = static_cast<Component*>(map.Find(c.get()));
    // Goes up the chain of base types so that inherited fields are copied too.
    for (const TypeInfo* t = c->typeInfo(); t; t = t->base)
      for (const auto& field : t->fields) field.copy(*c, *copy, map);
  }
  for (const auto& child : from.children()) CloneFields(*child, map);
}
}  // namespace

Object& World::Instantiate(const Object& original, Object& parent) {
  Object& copy = CreateObject(original.name, &parent);
  copy.SetActive(false);  // hidden while it is being filled in
  thread_local CopyMap kept;
  Lent map(kept);
  map->Clear();
  try {
    CloneStructure(*this, original, copy, *map);
    map->Seal();
    CloneFields(original, *map);
  } catch (...) {
    // A half-built copy is removed before the error reaches the caller.
    DestroyNow(copy);
    throw;
  }
  copy.SetActive(original.activeSelf());
  return copy;
}

void World::LoadScene(int index) { _requestedScene = index; }

void World::LoadScene(std::string_view name) {
  if (!_scenes) throw EngineError("no scenes to load");
  const int index = _scenes->IndexOf(name);
  if (index < 0) throw EngineError(fmt::format("no scene named \"{}\"", name));
  _requestedScene = index;
}

void World::LoadSceneNow(int index) {
  if (!_scenes) throw EngineError("no scenes to load");
  if (index < 0 || index >= _scenes->Count())
    throw EngineError(fmt::format("no scene with index {} (the build list has {})", index, _scenes->Count()));
  // Built aside first: a scene that fails to load leaves the running one untouched.
  Object& staging = CreateObject("(loading)");
  // Hidden, so that what Build adds does not become live while the scene is still incomplete.
  staging.SetActive(false);
  try {
    _scenes->Build(*this, staging, index);
  } catch (...) {
    DestroyNow(staging);
    throw;
  }
  std::vector<Object*> leaving;
  // Gathered first because DestroyNow erases from _root->_children. The keepOnLoad flag counts on
  // direct children of the root; deeper down it does not save an object.
  for (const auto& child : _root->_children)
    if (child.get() != &staging && !child->keepOnLoad) leaving.push_back(child.get());
  for (Object* object : leaving) DestroyNow(*object);
  // Every object is in place before the first become-live step runs.
  _suppressActivation = true;
  while (!staging._children.empty()) staging._children.front()->SetParent(*_root);
  _suppressActivation = false;
  DestroyNow(staging);
  _sceneIndex = index;
  _physicsTime = 0;  // a scene's physics starts on a step: its motion does not hang on the frames before it
  ActivatePending();
}

void World::RebuildHookLists() {
  _hookListsStale = false;
  HookList* const lists[] = {&_physicsStepList, &_frameList, &_animateList, &_lateFrameList};
  for (HookList* list : lists) list->components.clear();
  for (Component* c : _live) {
    c->_inHookLists = !c->_isDestroyed && c->_owner->activeInHierarchy();
    if (!c->_inHookLists) continue;
    for (HookList* list : lists)
      if (c->_hooks & list->hook) list->components.push_back(c);
  }
}

void World::RunPhase(HookList& list) {
  // A component made live during the phase waits for the next one.
  const uint64_t liveBefore = _liveCount;
  if (_hookListsStale) RebuildHookLists();
  for (size_t next = 0; next < list.components.size();) {
    Component* c = list.components[next++];
    // Orders rise along the list, so the first newcomer ends the walk: with five made live before
    // the phase, orders 0 to 4 may run and 5 stops it.
    if (c->_liveOrder >= liveBefore) break;
    if (!c->ShouldRun()) continue;
    Guard(c, list.what, [c, &list] { (c->*list.call)(); });
    if (_hookListsStale) {
      // The hook showed, hid or destroyed something: go on after this component in the new list.
      const uint64_t done = c->_liveOrder;
      RebuildHookLists();
      const auto after =
          std::upper_bound(list.components.begin(), list.components.end(), done,
                           [](uint64_t order, const Component* other) { return order < other->_liveOrder; });
      // If order 4 just ran and the new list holds orders 1, 4 and 7, the walk goes on at index 2,
      // so nothing runs twice even when earlier entries vanish.
      next = static_cast<size_t>(after - list.components.begin());
    }
  }
}

void World::QueueFirstFrame(Component& c) {
  if (c._firstFrameQueued || c._startedFirstFrame) return;
  c._firstFrameQueued = true;
  _firstFrameDue.push_back(&c);
}

void World::RunFirstFrames() {
  Lent due(_dueScratch);
  due->clear();
  due->swap(_firstFrameDue);
  for (Component* c : *due) {
    // Cleared before the checks, since QueueFirstFrame ignores a component whose flag is still
    // set.
    c->_firstFrameQueued = false;
    if (c->_isDestroyed || c->_startedFirstFrame) continue;
    if (!c->ShouldRun()) {
      // A disabled one waits here; a hidden one is queued again when its object is shown.
      if (c->_owner->activeInHierarchy()) QueueFirstFrame(*c);
      continue;
    }
    // Set before the call, so an OnFirstFrame that throws is not tried again.
    c->_startedFirstFrame = true;
    Guard(c, "OnFirstFrame", [c] { c->OnFirstFrame(); });
  }
}

void World::RunPhysics(double deltaTime) {
  _physicsTime += deltaTime;
  const double step = _time.fixedDeltaTime;
  // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. A step of zero or
  // less would loop forever, hence the first test.
  while (step > 0 && _physicsTime + kTimeSlack >= step) {
    _physicsTime -= step;
    RunPhase(_physicsStepList);
    for (WorldSystem* system : _systems) Guard(nullptr, "physics", [&] { system->PhysicsStep(*this); });
  }
}

void World::Frame(double deltaTime) {
  _time.deltaTime = deltaTime;
  _time.time += deltaTime;
  ++_time.frameCount;
  for (WorldSystem* system : _systems) Guard(nullptr, "input", [&] { system->Input(*this); });
  // Becoming live and first frames come before physics and OnFrame, so a component added last
  // frame has had its set-up hooks when those reach it.
  ActivatePending();
  RunFirstFrames();
  RunPhysics(deltaTime);
  RunPhase(_frameList);
  _tasks.RunDue();
  RunPhase(_animateList);
  RunPhase(_lateFrameList);
  for (WorldSystem* system : _systems) Guard(nullptr, "draw", [&] { system->Draw(*this); });
  EndOfFrame();
}

void World::EndOfFrame() {
  if (!_destroyQueue.empty()) {
    const double now = _time.time + kTimeSlack;
    std::vector<uint64_t> due;
    // Due ids are taken out before anything is destroyed, because an OnDestroy hook may call
    // Destroy and grow this queue; such additions wait for a later frame's end.
    std::erase_if(_destroyQueue, [&](const DelayedDestroy& d) {
      if (d.at > now) return false;
      due.push_back(d.objectId);
      return true;
    });
    for (uint64_t id : due)
      if (Object* object = FindById(id)) DestroyNow(*object);
  }
  // A scene that fails to load still lets this frame finish and its writes be committed.
  std::exception_ptr sceneError;
  // The request is cleared before loading, so a failing scene is not retried each frame and a
  // request made by a hook during the load is kept for the next one.
  if (auto scene = std::exchange(_requestedScene, std::nullopt)) {
    try {
      LoadSceneNow(*scene);
    } catch (...) {
      sceneError = std::current_exception();
    }
  }

  if (std::exchange(_anyDestroyed, false)) {
    auto gone = [](Component* c) { return c->_isDestroyed; };
    // These lists hold raw pointers and must be swept before the graveyard is freed. The hook
    // lists need no sweep: destruction marked them stale, so they are rebuilt before their next
    // walk.
    std::erase_if(_live, gone);
    std::erase_if(_firstFrameDue, gone);
    std::erase_if(_newComponents, gone);
    _graveyard.clear();
  }
  _prefs.Commit();
  if (sceneError) std::rethrow_exception(sceneError);
}

}  // namespace engine
