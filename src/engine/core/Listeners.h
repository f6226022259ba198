#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of handlers that something raises (an ad loaded, a purchase completed, a control's
// value changed). Each handler belongs to an owner, which removes all of its handlers before
// it goes.
template <class... Args>
class Listeners {
 public:
  void Add(const void* owner, std::function<void(Args...)> handler) {
    _handlers.push_back({owner, std::move(handler)});
  }
  void Remove(const void* owner) {
    std::erase_if(_handlers, [owner](const Entry& entry) { return entry.owner == owner; });
  }
  // Handlers may add or remove handlers meanwhile; those raised are the ones present now.
  void Raise(Args... args) const {
    RaiseGuarded([](const std::function<void()>& call) { call(); }, args...);
  }
  // As Raise, each call made through `guard` (a world's Guard, which logs a handler that throws
  // and goes on with the next).
  template <class Guard>
  void RaiseGuarded(Guard&& guard, Args... args) const {
    const std::vector<Entry> handlers = _handlers;
    for (const Entry& entry : handlers) guard([&] { entry.handler(args...); });
  }
  bool empty() const { return _handlers.empty(); }
  size_t size() const { return _handlers.size(); }

 private:
  struct Entry {
    const void* owner;
    std::function<void(Args...)> handler;
  };
  std::vector<Entry> _handlers;
};

}  // namespace engine
