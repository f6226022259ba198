#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/PrefBatch.h"
#include "engine/prefs/PrefSlot.h"
#include "engine/prefs/PrefValue.h"

namespace engine {

class Log;

// The persistent key-value store of the game. Reads come from memory; a set is seen by every
// later read at once and touches no file. Commit() is called once at the end of each frame and
// hands that frame's changes to the backend as one batch; it never waits on the disk.
class PrefStore {
 public:
  PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;
  virtual ~PrefStore() = default;

  int32_t GetInt(const std::string& key, int32_t fallback) const;
  float GetFloat(const std::string& key, float fallback) const;
  std::string GetString(const std::string& key, const std::string& fallback) const;
  // The stored text as it stands, without a copy: valid until the key is next written or
  // deleted. The fallback when absent or of another kind (reported).
  std::string_view ViewString(const std::string& key, std::string_view fallback) const;
  void SetInt(const std::string& key, int32_t value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, std::string_view value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);

  std::optional<PrefValue> Get(const std::string& key) const;
  // A value of any kind, as Get gives it back (restoring a copy of All()).
  void Put(const std::string& key, PrefValue value);
  const std::map<std::string, PrefValue>& All() const { return _values; }
  // Changes whenever a stored value does (written anew, deleted, a save loaded): a figure worked
  // out from stored values holds while it stays the same.
  uint64_t changes() const { return _changes; }

  // The same through a key looked up once (what runs every frame).
  int32_t GetInt(const PrefSlot& key, int32_t fallback) const;
  float GetFloat(const PrefSlot& key, float fallback) const;
  std::string GetString(const PrefSlot& key, const std::string& fallback) const;
  std::string_view ViewString(const PrefSlot& key, std::string_view fallback) const;
  void SetInt(const PrefSlot& key, int32_t value);
  void SetFloat(const PrefSlot& key, float value);
  void SetString(const PrefSlot& key, std::string_view value);
  bool HasKey(const PrefSlot& key) const { return Locate(key) != nullptr; }
  void DeleteKey(const PrefSlot& key) { DeleteKey(key.name()); }
  std::optional<PrefValue> Get(const PrefSlot& key) const;
  void Put(const PrefSlot& key, PrefValue value);

  // Where the store reports values it cannot give as asked (a key of another kind, a sum that
  // does not fit): the world's log while a world runs; null for none.
  void ReportTo(Log* log) { _log = log; }
  // Writes `line` to that log, once per store (the same fault is met every second).
  void Report(const std::string& line) const;

  // End of frame: hand the changes since the last commit to the backend.
  virtual void Commit() = 0;
  // Exit: commit and wait until everything handed over is on disk (or given up on).
  virtual void Flush() = 0;

 protected:
  // The changes since the last commit: a commit hands them on or clears them.
  PrefBatch& Pending() { return _pending; }
  // Every value at once (a save just read), as none pending.
  void Load(std::map<std::string, PrefValue> values);

 private:
  PrefValue* Locate(const PrefSlot& key) const;
  void NewLayout();
  // The value found under `key` as a T; the fallback when absent or of another kind (reported).
  template <class T>
  T Read(const std::string& key, const PrefValue* found, T fallback) const;
  // Stores an int32_t, a float or a text (std::string_view) over what the key held, in place.
  template <class T>
  void Write(const PrefSlot& key, const T& value);
  template <class T>
  void Write(const std::string& key, const T& value);

  std::map<std::string, PrefValue> _values;
  // A number no other layout of any store had: changes whenever a key is added or deleted,
  // so that a slot knows its place is stale.
  uint64_t _layout = 0;
  uint64_t _changes = 0;
  PrefBatch _pending;
  Log* _log = nullptr;
  mutable std::set<std::string> _reported;
};

}  // namespace engine
