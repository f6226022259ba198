#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/prefs/PrefDatabase.h"

namespace engine {

class Log;

struct OpenedSave {
  std::unique_ptr<PrefDatabase> db;
  std::map<std::string, PrefValue> values;
  // Set when the file found was damaged: says where it went. Already written to the log.
  std::string notice;
};

// Opens the save at `path`. A damaged file (with its -wal and -shm) is moved aside to
// `<path>.damaged-<unix time>`, never deleted, and a fresh store takes its place. Throws
// PrefDbError when the file cannot be used right now (read-only or full folder, I/O error).
OpenedSave OpenSave(const std::filesystem::path& path, const std::string& vfs, Log& log);

}  // namespace engine
