#include "engine/prefs/PrefBatch.h"

namespace engine {

void PrefBatch::Merge(PrefBatch&& later) {
  if (later.replaceAll) {
    *this = std::move(later);
    return;
  }
  for (auto& [key, value] : later.changes) changes.insert_or_assign(key, std::move(value));
  last = later.last;
}

}  // namespace engine
