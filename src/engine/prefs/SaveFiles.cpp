/*
 * Finds one base name under which every file of the save is free, then renames the files that
 * exist to it, one by one.
 */
#include "engine/prefs/SaveFiles.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>

#include "engine/prefs/PrefDbError.h"

namespace engine {

namespace fs = std::filesystem;

fs::path MoveSaveAside(const fs::path& path, const std::string& label) {
  const auto now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  fs::path aside;
  for (int n = 0;; ++n) {
    // n adds nothing at 0, so a second move with the same label in the same second gets -1:
    // x.old-100, then x.old-100-1.
    aside = WithSuffix(path, fmt::format(".{}-{}{}", label, now, n ? fmt::format("-{}", n) : ""));
    bool taken = false;
    // A rename could replace what stands there, so one leftover file is enough to rule the name
    // out.
    for (const char* suffix : kSaveFileSuffixes) taken = taken || AnythingAt(WithSuffix(aside, suffix));
    if (!taken) break;
  }
  for (const char* suffix : kSaveFileSuffixes) {
    const fs::path from = WithSuffix(path, suffix);
    if (!AnythingAt(from)) continue;
    std::error_code error;
    fs::rename(from, WithSuffix(aside, suffix), error);
    if (error) throw PrefDbError(SQLITE_CANTOPEN, fmt::format("it cannot be moved aside: {}", error.message()));
  }
  return aside;
}

}  // namespace engine
