#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/prefs/PrefDatabase.h"
#include "engine/prefs/SaveFiles.h"

namespace engine {

class Log;

struct OpenedSave {
  std::unique_ptr<PrefDatabase> db;
  std::map<std::string, PrefValue> values;
  // Set when the file found was damaged (whole, or some rows): says what became of it. Already
  // written to the log.
  std::string notice;
  // A new, empty save was made (none stood at the path, or the one found went aside).
  bool created = false;
};

// Opens the save at `path`. A damaged file (with its -wal and -shm), or one too short to be a
// save, is moved aside to `<path>.damaged-<unix time>`, never deleted, and a fresh store takes
// its place; damaged rows cost only their keys (see PrefDatabase). Either is said in `notice`.
// Throws PrefDbError when the file cannot be used right now (read-only or full folder, I/O
// error). A read-only open moves nothing: it throws a Damaged() error instead.
OpenedSave OpenSave(const std::filesystem::path& path, const std::string& vfs, Log& log,
                    PrefDatabase::Access access = PrefDatabase::Access::readWrite);

}  // namespace engine
