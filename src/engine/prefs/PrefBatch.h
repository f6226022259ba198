#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefValue.h"

namespace engine {

// The changes of one frame (or of several merged ones), saved all-or-nothing. A batch keeps
// the storage of the changes it held once (their map nodes, key and value texts) and fills it
// again, and batches hand that storage back and forth between the game and the writer thread,
// so that a frame that changes keys already seen allocates nothing.
struct PrefBatch {
  using Changes = std::map<std::string, std::optional<PrefValue>, std::less<>>;

  // A value to store, or nullopt for a deleted key.
  Changes changes;
  // The changes are the whole store: every other key goes.
  bool replaceAll = false;
  // Number of the last commit folded into this batch.
  uint64_t last = 0;

  bool Empty() const { return changes.empty() && !replaceAll; }
  // Notes that `key` now holds `value` (null: it was deleted), over an earlier change of it.
  void Note(std::string_view key, const PrefValue* value);
  // Folds a later batch into this one; the later values win, and a later whole-store batch
  // replaces this one outright. `later` is left empty, keeping the storage it displaced.
  void Merge(PrefBatch& later);
  // Empties the batch, keeping its storage for the next changes.
  void Clear();
  // Takes over the storage `other` keeps.
  void TakeStorage(PrefBatch& other);

 private:
  void Keep(Changes::node_type node);

  std::vector<Changes::node_type> _kept;
};

}  // namespace engine
