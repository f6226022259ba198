#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A failure of the save file. Either the file is damaged (not a store of ours, or corrupt), or
// it cannot be used right now (read-only or full folder, I/O error, locked): the store treats
// the two very differently, so the error says which one it is.
class PrefDbError : public std::runtime_error {
 public:
  PrefDbError(int code, const std::string& message, bool damaged = false);

  // SQLite's extended result code (SQLITE_CORRUPT for the checks of our own).
  int Code() const { return _code; }
  bool Damaged() const { return _damaged; }

 private:
  int _code;
  bool _damaged;
};

}  // namespace engine
