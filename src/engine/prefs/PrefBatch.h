#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/prefs/PrefValue.h"

namespace engine {

// The changes of one frame (or of several merged ones), saved all-or-nothing.
struct PrefBatch {
  // A value to store, or nullopt for a deleted key.
  std::map<std::string, std::optional<PrefValue>> changes;
  // The changes are the whole store: every other key goes.
  bool replaceAll = false;
  // Number of the last commit folded into this batch.
  uint64_t last = 0;

  bool Empty() const { return changes.empty() && !replaceAll; }
  // Folds a later batch into this one; the later values win, and a later whole-store batch
  // replaces this one outright.
  void Merge(PrefBatch&& later);
};

}  // namespace engine
