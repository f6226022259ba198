#include "engine/prefs/MemoryPrefStore.h"

namespace engine {

void MemoryPrefStore::Commit() { TakePending(); }

void MemoryPrefStore::Flush() { Commit(); }

}  // namespace engine
