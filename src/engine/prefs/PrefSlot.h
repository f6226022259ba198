#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "engine/prefs/PrefValue.h"

namespace engine {

class PrefStore;

// A key looked up once: reads and writes through it go straight to the stored value, with no
// text built or compared. After a key was added to or deleted from the store it finds its
// value by name again, once. Made when the key's name is known (a business's prefix is set).
class PrefSlot {
 public:
  explicit PrefSlot(std::string name) : _name(std::move(name)) {}
  const std::string& name() const { return _name; }

 private:
  friend class PrefStore;
  std::string _name;
  // Where the value was found, in which store and which layout of its keys.
  mutable const PrefStore* _store = nullptr;
  mutable uint64_t _layout = 0;
  mutable PrefValue* _value = nullptr;  // null: absent
};

}  // namespace engine
