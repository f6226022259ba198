#include "engine/prefs/OpenSave.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>

#include "engine/log/Log.h"
#include "engine/prefs/PrefDbError.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

bool Exists(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

// Moves the file and its SQLite companions to a free `.damaged-<unix time>` name, keeping the
// pair names (x-wal beside x) so the moved copy still opens as it was.
fs::path MoveAside(const fs::path& path) {
  const auto now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  fs::path aside;
  for (int n = 0;; ++n) {
    aside = WithSuffix(path, fmt::format(".damaged-{}{}", now, n ? fmt::format("-{}", n) : ""));
    if (!Exists(aside) && !Exists(WithSuffix(aside, "-wal"))) break;
  }
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path from = WithSuffix(path, suffix);
    if (!Exists(from)) continue;
    std::error_code error;
    fs::rename(from, WithSuffix(aside, suffix), error);
    if (error)
      throw PrefDbError(SQLITE_CANTOPEN, fmt::format("it is damaged and cannot be moved aside: {}", error.message()));
  }
  return aside;
}

}  // namespace

OpenedSave OpenSave(const fs::path& path, const std::string& vfs, Log& log) {
  std::string why;
  // A journal without its file would be replayed into the new store: it goes aside as well.
  if (!Exists(path) && Exists(WithSuffix(path, "-wal"))) {
    why = "its journal was left without it";
  } else {
    try {
      auto db = std::make_unique<PrefDatabase>(path, vfs);
      auto values = db->TakeLoaded();
      return {std::move(db), std::move(values), {}};
    } catch (const PrefDbError& error) {
      if (!error.Damaged()) throw;
      why = error.what();
    }
  }
  const fs::path aside = MoveAside(path);
  OpenedSave opened;
  opened.notice = fmt::format("The save {} is damaged ({}); it was moved aside to {} and a new save was started.",
                              path.string(), why, aside.string());
  log.Write(opened.notice);
  opened.db = std::make_unique<PrefDatabase>(path, vfs);
  return opened;
}

}  // namespace engine
