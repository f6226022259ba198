#pragma once
#include <cstdint>
#include <iterator>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace sim {

// Every component of each of the types Ts in a world's tree, depth first, as
// Object::CollectComponents finds them (a derived type counts as its base), found in one walk
// and only again after the tree changed where it holds one of them: a component of one of
// their concrete types added, destroyed or moved, or a concrete type the tree never held. Which
// lists a component's concrete type belongs to is worked out once per type.
template <class... Ts>
class ComponentLists {
 public:
  template <class T>
  const std::vector<T*>& Of(engine::World& world) {
    if (_version != world.treeVersion()) {
      if (Changed(world)) {
        std::apply([](auto&... list) { (list.clear(), ...); }, _lists);
        Walk(world.root());
        NoteFound(world);
      }
      _version = world.treeVersion();
    }
    return std::get<std::vector<T*>>(_lists);
  }

 private:
  using Mask = uint32_t;
  static_assert(sizeof...(Ts) <= 32);

  void Walk(const engine::Object& object) {
    for (const auto& c : object.components()) Add(*c, std::index_sequence_for<Ts...>{});
    for (const auto& child : object.children()) Walk(*child);
  }

  template <size_t... I>
  void Add(engine::Component& c, std::index_sequence<I...>) {
    const Mask mask = MaskOf(c, std::index_sequence<I...>{});
    if (!mask) return;
    ((mask & (Mask{1} << I) ? std::get<I>(_lists).push_back(static_cast<Ts*>(&c)) : void()), ...);
  }

  // A walk asks this of every component in the tree: the last answer for each slot of a small
  // table is kept in front of the map.
  template <size_t... I>
  Mask MaskOf(engine::Component& c, std::index_sequence<I...>) {
    const std::type_info* type = &typeid(c);
    Recent& recent = _recent[(reinterpret_cast<uintptr_t>(type) >> 4) % std::size(_recent)];
    if (recent.type == type) return recent.mask;
    auto [at, fresh] = _masks.try_emplace(type, 0);
    if (fresh) at->second = ((dynamic_cast<Ts*>(&c) ? Mask{1} << I : 0) | ...);
    recent = {type, at->second};
    return at->second;
  }

  bool Changed(const engine::World& world) const {
    if (world.typesSeen() != _typesSeen) return true;
    for (const auto& [type, version] : _found)
      if (world.typeVersion(*type) != version) return true;
    return false;
  }

  // The versions of the concrete types that belong to a list, as the walk found them.
  void NoteFound(const engine::World& world) {
    _typesSeen = world.typesSeen();
    _found.clear();
    for (const auto& [type, mask] : _masks)
      if (mask) _found.emplace_back(type, world.typeVersion(*type));
  }

  std::tuple<std::vector<Ts*>...> _lists;
  // By the address of the type's descriptor, which hashes cheaply (a type's name does not); a
  // type seen through two descriptors is only worked out twice, never wrongly.
  std::unordered_map<const std::type_info*, Mask> _masks;
  struct Recent {
    const std::type_info* type = nullptr;
    Mask mask = 0;
  };
  Recent _recent[64];
  uint64_t _version = UINT64_MAX;  // of the tree the lists were found in, or checked against
  size_t _typesSeen = SIZE_MAX;
  std::vector<std::pair<const std::type_info*, uint64_t>> _found;
};

}  // namespace sim
