#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/data/Binding.h"

namespace engine {

class World;

// Calls each binding of `list`; an operation that takes the kind of `value` (a slider's float,
// a dropdown's int) gets the new value in place of the argument written in the scene.
void InvokeWithValue(const EventList& list, World& world, const OperationArg& value);

// Code that follows a control's value (a chooser component on the same object) subscribes here.
template <class T>
class ValueListeners {
 public:
  int Add(std::function<void(T)> listener) {
    _listeners.emplace_back(++_lastId, std::move(listener));
    return _lastId;
  }
  void Remove(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
  }
  void Clear() { _listeners.clear(); }
  bool empty() const { return _listeners.empty(); }

  // A listener may add or remove listeners; those called are the ones present at the start.
  template <class Call>
  void Notify(T value, Call&& guarded) const {
    const auto snapshot = _listeners;
    for (const auto& entry : snapshot) guarded([&] { entry.second(value); });
  }

 private:
  std::vector<std::pair<int, std::function<void(T)>>> _listeners;
  int _lastId = 0;
};

}  // namespace engine
