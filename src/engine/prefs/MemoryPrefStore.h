#pragma once
#include "engine/prefs/PrefStore.h"

namespace engine {

// A store that keeps nothing past the run: for tests, and for a player whose save cannot be
// opened at all.
class MemoryPrefStore final : public PrefStore {
 public:
  void Commit() override;
  void Flush() override;
};

}  // namespace engine
