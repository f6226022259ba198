#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// The line a player reads when a save is already open in another copy of the game (or, in the
// browser, another tab): `where` names the save.
std::string SaveOpenElsewhere(const std::string& where);

// Another copy of the game holds the save; what() is SaveOpenElsewhere's line.
class SaveInUse : public std::runtime_error {
 public:
  explicit SaveInUse(const std::filesystem::path& save);
};

// One owner per save: a lock on `<save>.lock` beside it, held for the life of this object. The
// OS drops it when the process ends however it ends, so a killed game never leaves it behind.
// The lock file itself stays (removing it would let two owners lock two different files).
class SaveLock {
 public:
  // Throws SaveInUse when another owner holds it, std::runtime_error when there is no lock
  // file to take (a folder that cannot be written and no lock file in it yet, or one that is
  // not a regular file).
  explicit SaveLock(const std::filesystem::path& save);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  static std::filesystem::path FileFor(const std::filesystem::path& save);

 private:
  int _fd = -1;
};

}  // namespace engine
