#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// A list of handlers that a platform service raises (an ad loaded, a purchase completed). Each
// handler belongs to an owner, which removes all of its handlers before it goes.
template <class... Args>
class ServiceEvent {
 public:
  void Add(const void* owner, std::function<void(Args...)> handler) {
    _handlers.push_back({owner, std::move(handler)});
  }
  void Remove(const void* owner) {
    std::erase_if(_handlers, [owner](const Entry& entry) { return entry.owner == owner; });
  }
  // Handlers may add or remove handlers meanwhile; those raised are the ones present now.
  void Raise(Args... args) const {
    const std::vector<Entry> handlers = _handlers;
    for (const Entry& entry : handlers) entry.handler(args...);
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
