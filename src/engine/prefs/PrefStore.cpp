#include "engine/prefs/PrefStore.h"

#include <utility>

namespace engine {

namespace {

template <class T>
T Read(const std::map<std::string, PrefValue>& values, const std::string& key, T fallback) {
  const auto found = values.find(key);
  if (found == values.end()) return fallback;
  if (const T* value = std::get_if<T>(&found->second)) return *value;
  return fallback;
}

}  // namespace

int32_t PrefStore::GetInt(const std::string& key, int32_t fallback) const { return Read(_values, key, fallback); }

float PrefStore::GetFloat(const std::string& key, float fallback) const { return Read(_values, key, fallback); }

std::string PrefStore::GetString(const std::string& key, const std::string& fallback) const {
  return Read(_values, key, fallback);
}

void PrefStore::SetInt(const std::string& key, int32_t value) { Put(key, value); }

void PrefStore::SetFloat(const std::string& key, float value) { Put(key, value); }

void PrefStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

bool PrefStore::HasKey(const std::string& key) const { return _values.contains(key); }

void PrefStore::DeleteKey(const std::string& key) {
  // Noted before the erase: `key` may be the stored entry's own name (deleting while walking All()).
  _pending.changes.insert_or_assign(key, std::nullopt);
  _values.erase(key);
}

std::optional<PrefValue> PrefStore::Get(const std::string& key) const {
  const auto found = _values.find(key);
  if (found == _values.end()) return std::nullopt;
  return found->second;
}

PrefBatch PrefStore::TakePending() { return std::exchange(_pending, {}); }

void PrefStore::Put(const std::string& key, PrefValue value) {
  auto [slot, added] = _values.try_emplace(key, value);
  if (!added) {
    // Many components rewrite the same value every second; those need no save.
    if (slot->second == value) return;
    slot->second = value;
  }
  _pending.changes.insert_or_assign(key, std::move(value));
}

}  // namespace engine
