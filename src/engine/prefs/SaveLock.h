#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// Another copy of the game holds the save. what() is for the log; the player reads the line of
// localisation/SaveTexts.h, which names save().
class SaveInUse : public std::runtime_error {
 public:
  explicit SaveInUse(const std::filesystem::path& save);
  const std::filesystem::path& save() const { return _save; }

 private:
  std::filesystem::path _save;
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
