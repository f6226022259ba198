/*
 * Holds the game's values in one map in memory and answers typed reads and writes on it, by key
 * text or through a PrefSlot that remembers where its value sits. Both ways of writing end in a
 * Write overload, which overwrites in place and, only if something changed, notes the key in
 * _pending and raises _changes. Adding or deleting a key, or loading a whole map, also takes a new
 * layout number, which sends a slot back to the map at its next use.
 */
#include "engine/prefs/PrefStore.h"

#include <fmt/format.h>

#include <atomic>
#include <type_traits>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

namespace {

const char* KindName(const PrefValue& value) {
  // In the order of PrefValue's alternatives, since index() picks the name.
  static constexpr const char* kNames[] = {"an int", "a float", "a text"};
  return kNames[value.index()];
}

// Writes `value` over `stored` in place (a text keeps its capacity); false when it held it already.
template <class T>
bool Overwrite(PrefValue& stored, const T& value) {
  // A string_view is no alternative of PrefValue, so text is compared and stored as std::string.
  if constexpr (std::is_same_v<T, std::string_view>) {
    if (std::string* text = std::get_if<std::string>(&stored)) {
      if (*text == value) return false;
      text->assign(value);
      return true;
    }
    stored.emplace<std::string>(value);
  } else {
    // Kind and value must both match: int 1 over float 1.0 counts as a change. A NaN never equals
    // itself, so it is written each time.
    if (const T* held = std::get_if<T>(&stored); held && *held == value) return false;
    stored = value;
  }
  return true;
}

// A stored value as Write takes it.
template <class F>
void Visit(const PrefValue& value, F write) {
  std::visit(
      [&](const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
          write(std::string_view(v));
        else
          write(v);
      },
      value);
}

}  // namespace

template <class T>
T PrefStore::Read(const std::string& key, const PrefValue* found, T fallback) const {
  if (!found) return fallback;
  // With 2.0f stored, GetInt(key, 5) reports "a float, not an int" and returns 5; the stored value
  // stays as it is.
  if (const T* value = std::get_if<T>(found)) return *value;
  // The game writes each key with one kind; another one came from outside the game.
  Report(fmt::format("stored \"{}\" holds {}, not {}: it reads as its default", key, KindName(*found),
                     KindName(PrefValue(T{}))));
  return fallback;
}

void PrefStore::Report(const std::string& line) const {
  // With no log set the line is not remembered, so it can still be written once there is one.
  if (_log && _reported.insert(line).second) _log->Write(line);
}

PrefStore::PrefStore() { NewLayout(); }

void PrefStore::NewLayout() {
  // Shared by all stores and counted from 1: a new slot's 0 never matches, nor does a slot left
  // from a destroyed store whose address is used again.
  static std::atomic<uint64_t> layouts{0};
  _layout = ++layouts;
}

void PrefStore::Load(std::map<std::string, PrefValue> values) {
  _values = std::move(values);
  // The old map's entries are gone, so pointers kept in slots must not be used again.
  NewLayout();
  ++_changes;
}

PrefValue* PrefStore::Locate(const PrefSlot& key) const {
  // An absent key is remembered too, as null; that is why adding a key must change the layout,
  // although map entries never move.
  if (key._store != this || key._layout != _layout) {
    const auto found = _values.find(key._name);
    // The slot writes through Put only, which this store owns.
    key._value = found == _values.end() ? nullptr : const_cast<PrefValue*>(&found->second);
    key._store = this;
    key._layout = _layout;
  }
  return key._value;
}

std::optional<PrefValue> PrefStore::Get(const PrefSlot& key) const {
  if (const PrefValue* found = Locate(key)) return *found;
  return std::nullopt;
}

int32_t PrefStore::GetInt(const PrefSlot& key, int32_t fallback) const {
  return Read(key.name(), Locate(key), fallback);
}

float PrefStore::GetFloat(const PrefSlot& key, float fallback) const { return Read(key.name(), Locate(key), fallback); }

std::string PrefStore::GetString(const PrefSlot& key, const std::string& fallback) const {
  return Read(key.name(), Locate(key), fallback);
}

std::string_view PrefStore::ViewString(const PrefSlot& key, std::string_view fallback) const {
  const PrefValue* found = Locate(key);
  if (const std::string* text = found ? std::get_if<std::string>(found) : nullptr) return *text;
  if (found) Read(key.name(), found, std::string());  // reports the other kind
  return fallback;
}

void PrefStore::SetInt(const PrefSlot& key, int32_t value) { Write(key, value); }

void PrefStore::SetFloat(const PrefSlot& key, float value) { Write(key, value); }

void PrefStore::SetString(const PrefSlot& key, std::string_view value) { Write(key, value); }

void PrefStore::Put(const PrefSlot& key, PrefValue value) {
  // `value` is this call's own copy, so the view passed on cannot point into the entry being
  // overwritten.
  Visit(value, [&](const auto& v) { Write(key, v); });
}

template <class T>
void PrefStore::Write(const PrefSlot& key, const T& value) {
  PrefValue* stored = Locate(key);
  // The write by name adds the key and renews the layout, so this slot finds the new entry at its
  // next use.
  if (!stored) return Write(key.name(), value);
  if (!Overwrite(*stored, value)) return;
  _pending.Note(key.name(), stored);
  ++_changes;
}

namespace {

const PrefValue* Find(const std::map<std::string, PrefValue>& values, const std::string& key) {
  const auto found = values.find(key);
  return found == values.end() ? nullptr : &found->second;
}

}  // namespace

int32_t PrefStore::GetInt(const std::string& key, int32_t fallback) const {
  return Read(key, Find(_values, key), fallback);
}

float PrefStore::GetFloat(const std::string& key, float fallback) const {
  return Read(key, Find(_values, key), fallback);
}

std::string PrefStore::GetString(const std::string& key, const std::string& fallback) const {
  return Read(key, Find(_values, key), fallback);
}

std::string_view PrefStore::ViewString(const std::string& key, std::string_view fallback) const {
  const PrefValue* found = Find(_values, key);
  if (const std::string* text = found ? std::get_if<std::string>(found) : nullptr) return *text;
  if (found) Read(key, found, std::string());  // reports the other kind
  return fallback;
}

void PrefStore::SetInt(const std::string& key, int32_t value) { Write(key, value); }

void PrefStore::SetFloat(const std::string& key, float value) { Write(key, value); }

void PrefStore::SetString(const std::string& key, std::string_view value) { Write(key, value); }

bool PrefStore::HasKey(const std::string& key) const { return _values.contains(key); }

void PrefStore::DeleteKey(const std::string& key) {
  // Noted before the erase: `key` may be the stored entry's own name (deleting while walking All()).
  _pending.Note(key, nullptr);
  // An absent key changes neither layout nor count. After the erase `key` may dangle, so nothing
  // below reads it.
  if (_values.erase(key)) {
    NewLayout();
    ++_changes;
  }
}

std::optional<PrefValue> PrefStore::Get(const std::string& key) const {
  const auto found = _values.find(key);
  if (found == _values.end()) return std::nullopt;
  return found->second;
}

void PrefStore::Put(const std::string& key, PrefValue value) {
  Visit(value, [&](const auto& v) { Write(key, v); });
}

template <class T>
void PrefStore::Write(const std::string& key, const T& value) {
  // A new entry starts as int 0, so SetInt(key, 0) on an absent key finds nothing to overwrite;
  // `added` still gets it noted for saving.
  auto [slot, added] = _values.try_emplace(key);
  if (added) NewLayout();
  // Many components rewrite the same value every second; those need no save.
  if (!Overwrite(slot->second, value) && !added) return;
  _pending.Note(key, &slot->second);
  ++_changes;
}

}  // namespace engine
