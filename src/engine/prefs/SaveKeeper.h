#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/prefs/PrefValue.h"

namespace engine {

// What the game may ask of its save beyond its keys: going back to a backup after the save was
// found damaged, starting over from nothing, and taking in a save brought from elsewhere. The
// app carries a request out between two frames, on a new world, and keeps a backup of the save
// it replaces.
class SaveKeeper {
 public:
  virtual ~SaveKeeper() = default;
  // Set when the save was found damaged at start-up and a backup reads back whole: when that
  // backup was made (Unix seconds).
  virtual std::optional<int64_t> OfferedBackup() const = 0;
  virtual void RestoreOffered() = 0;
  virtual void DeclineOffer() = 0;
  // Every key goes, as on a new install.
  virtual void StartOver() = 0;
  // The save holds `values` and nothing else (an imported save code).
  virtual void Import(std::map<std::string, PrefValue> values) = 0;
};

}  // namespace engine
