#pragma once
#include <string>
#include <vector>

#include "engine/data/Registry.h"

namespace engine {

class Object;
class World;

// One entry of a control's event list (or an animation event): call `operation` of the first
// `component` on `target` with a fixed argument. In scene data:
//   {"target": "Path/To/Object", "component": "N1", "operation": "Harvest", "arg": 5}
struct EventBinding {
  Object* target = nullptr;
  std::string component;
  std::string operation;
  OperationArg arg;

  // Logs (does not throw) when the target is gone or the call fails.
  void Invoke(World& world) const;
};

using EventList = std::vector<EventBinding>;
void InvokeAll(const EventList& list, World& world);

template <>
struct FieldTraits<EventBinding> {
  static constexpr const char* kind = "event binding {target, component, operation, arg}";
  static void Load(EventBinding& out, const nlohmann::json& v, FieldLoader& l);
  static void Copy(const EventBinding& from, EventBinding& to, const CopyMap& map);
};

}  // namespace engine
