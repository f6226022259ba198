#pragma once
#include <cstdint>
#include <optional>

namespace engine {

// What the game may ask of its save beyond its keys: going back to a backup after the save was
// found damaged, and starting over from nothing. The app carries a request out between two
// frames, on a new world, and keeps a backup of the save it replaces.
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
};

}  // namespace engine
