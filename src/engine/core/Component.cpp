/*
 * Names a component for the log and passes its tasks to the world, which it reaches through its
 * owner, so tasks need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"

namespace engine {

World& Component::world() const { return _owner->world(); }

std::string Component::TypeName() const {
  if (_typeInfo) return _typeInfo->name;
  return "component";
}

std::string Component::DebugName() const {
  // A component not yet attached shows "?" for its path.
  return TypeName() + " on " + (_owner ? _owner->Path() : std::string("?"));
}

void Component::StartTask(std::string name, Task task) {
  world().tasks().Start(this, std::move(name), std::move(task));
}

void Component::StopTasks() { world().tasks().CancelOwnedBy(this); }

}  // namespace engine
