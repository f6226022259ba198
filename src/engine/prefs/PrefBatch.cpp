/*
 * Collects key changes into one map in which the last value noted wins, and recycles the map nodes
 * that drop out. Clearing and merging park spare nodes in `_kept`; Note fills one of them again
 * before it allocates a new one, and TakeStorage passes the spares to another batch.
 */
#include "engine/prefs/PrefBatch.h"

#include <algorithm>
#include <utility>

namespace engine {

void PrefBatch::Note(std::string_view key, const PrefValue* value) {
  const auto at = changes.lower_bound(key);
  if (at != changes.end() && at->first == key) {
    // Assigned, not replaced: a text keeps its capacity.
    if (value)
      at->second = *value;
    else
      at->second.reset();
    return;
  }
  if (_kept.empty()) {
    changes.emplace_hint(at, std::string(key), value ? std::optional(*value) : std::nullopt);
    return;
  }
  // A node that held the same kind of value keeps a text's capacity (another kind would free it).
  const auto sameKind = std::find_if(_kept.rbegin(), _kept.rend(), [&](const Changes::node_type& kept) {
    // Two deletions match each other, and two values match when their variant index is the same.
    return kept.mapped().has_value() == (value != nullptr) && (!value || kept.mapped()->index() == value->index());
  });
  // Swapped to the back so that removal shifts nothing; without a match the last node serves,
  // whatever it held.
  if (sameKind != _kept.rend()) std::swap(*sameKind, _kept.back());
  Changes::node_type node = std::move(_kept.back());
  _kept.pop_back();
  // A key may be rewritten only while its node is outside the map.
  node.key().assign(key);
  if (value)
    node.mapped() = *value;
  else
    node.mapped().reset();
  changes.insert(at, std::move(node));
}

void PrefBatch::Merge(PrefBatch& later) {
  if (later.replaceAll) {
    Clear();
    std::swap(changes, later.changes);
    replaceAll = true;
  } else {
    // `replaceAll` stays as it was: a whole store with later changes laid over it is still a whole
    // store.
    while (!later.changes.empty()) {
      Changes::node_type node = later.changes.extract(later.changes.begin());
      const auto at = changes.lower_bound(node.key());
      if (at != changes.end() && at->first == node.key()) {
        // The earlier value's storage goes back with the later node.
        std::swap(at->second, node.mapped());
        later.Keep(std::move(node));
      } else {
        changes.insert(at, std::move(node));
      }
    }
  }
  last = later.last;
  later.replaceAll = false;
}

void PrefBatch::Clear() {
  while (!changes.empty()) Keep(changes.extract(changes.begin()));
  replaceAll = false;
}

void PrefBatch::TakeStorage(PrefBatch& other) {
  if (_kept.empty()) return std::swap(_kept, other._kept);
  for (auto& node : other._kept) _kept.push_back(std::move(node));
  other._kept.clear();
}

void PrefBatch::Keep(Changes::node_type node) { _kept.push_back(std::move(node)); }

}  // namespace engine
