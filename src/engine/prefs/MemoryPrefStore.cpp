/*
 * Committing empties the pending changes without writing them; flushing does likewise.
 */
#include "engine/prefs/MemoryPrefStore.h"

namespace engine {

void MemoryPrefStore::Commit() { Pending().Clear(); }

void MemoryPrefStore::Flush() { Commit(); }

}  // namespace engine
