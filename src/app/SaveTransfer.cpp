/*
 * Copies a save out to a file or brings one in, reading the source whole before anything is
 * written. Both commands report a PrefDbError through Refuse, which prints the reason and gives
 * the exit code 2. An import holds the new values in memory, keeps the old save as a backup and
 * only then replaces it.
 */
#include "app/SaveTransfer.h"

#include <fmt/format.h>

#include <ostream>

#include "app/Version.h"
#include "engine/prefs/PrefDbError.h"
#include "engine/prefs/SaveBackups.h"
#include "engine/prefs/SaveFile.h"

namespace app {

namespace fs = std::filesystem;

namespace {

int Refuse(const char* what, const std::string& why, std::ostream& err) {
  err << fmt::format("{} save {}: {}\n", kGameName, what, why);
  return 2;
}

bool Exists(const fs::path& path) {
  // With an error code passed in, a failed look-up counts as "not there" instead of throwing.
  std::error_code ignored;
  return fs::exists(path, ignored);
}

}  // namespace

int ExportSave(const fs::path& save, const fs::path& file, std::ostream& out, std::ostream& err) {
  if (!Exists(save)) return Refuse("export", fmt::format("there is no save at {}", save.string()), err);
  try {
    // A damaged save throws here, before the target file is touched; the values themselves serve
    // only for the key count.
    const auto values = engine::ReadWholeSave(save);
    engine::CopySave(save, file);
    engine::ReadWholeSave(file);  // what was written reads back
    out << fmt::format("exported {} keys from {} to {}\n", values.size(), save.string(), file.string());
    return 0;
  } catch (const engine::PrefDbError& e) {
    return Refuse("export", e.what(), err);
  }
}

int ImportSave(const fs::path& save, const fs::path& file, int64_t now, std::ostream& out, std::ostream& err) {
  std::map<std::string, engine::PrefValue> values;
  try {
    // A separate try block, so that a bad file is refused before the present save is even looked
    // at.
    values = engine::ReadWholeSave(file);
  } catch (const engine::PrefDbError& e) {
    return Refuse("import", fmt::format("{}; the save is unchanged", e.what()), err);
  }
  try {
    // This text stands when there is nothing to back up, as on a first import.
    std::string kept = "there was no save before";
    if (Exists(save))
      kept = "the save it replaced is kept as " + engine::SaveBackups(save).Keep("before-import", now).string();
    // Comes after Keep, so an exception from the backup leaves the old save in place.
    engine::ReplaceSave(save, values);
    out << fmt::format("imported {} keys from {} into {}; {}\n", values.size(), file.string(), save.string(), kept);
    return 0;
  } catch (const engine::PrefDbError& e) {
    return Refuse("import", fmt::format("{}; the save is unchanged", e.what()), err);
  }
}

}  // namespace app
