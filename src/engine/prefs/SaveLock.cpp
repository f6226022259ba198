#include "engine/prefs/SaveLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

SaveInUse::SaveInUse(const std::filesystem::path& save)
    : std::runtime_error(fmt::format("the save {} is locked by another copy of the game", save.string())), _save(save) {}

std::filesystem::path SaveLock::FileFor(const std::filesystem::path& save) {
  std::filesystem::path file = save;
  return file += ".lock";
}

SaveLock::SaveLock(const std::filesystem::path& save) {
  const std::filesystem::path file = FileFor(save);
  // Non-blocking, so that a FIFO put in its place cannot hold the game; close-on-exec, so that a
  // program the game starts (a browser) never inherits the lock and keeps it past the game.
  constexpr int kFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  _fd = open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  // A folder that cannot be written may still hold the lock file: a read-only one locks too.
  if (_fd < 0) _fd = open(file.c_str(), O_RDONLY | kFlags);
  if (_fd < 0) throw std::runtime_error(fmt::format("cannot open the lock {}: {}", file.string(), std::strerror(errno)));
  struct stat info {};
  if (fstat(_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(_fd);
    throw std::runtime_error(fmt::format("the lock {} is not a regular file", file.string()));
  }
  int locked;
  do locked = flock(_fd, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int error = errno;
    close(_fd);
    if (error == EWOULDBLOCK) throw SaveInUse(save);
    throw std::runtime_error(fmt::format("cannot lock {}: {}", file.string(), std::strerror(error)));
  }
}

SaveLock::~SaveLock() {
  if (_fd >= 0) close(_fd);
}

}  // namespace engine
