/*
 * Carries a whole save out as a save code and back in, as commands that end with an exit code.
 * Both ask for the save's lock, hold it until they return, and turn the engine's save errors into
 * one line on `err`. Export proves its code readable before writing it out; import reads the
 * carried file before it touches the save, then keeps the old save and replaces it.
 */
#include "app/SaveTransfer.h"

#include <fmt/format.h>

#include <istream>
#include <iterator>
#include <optional>
#include <ostream>

#include "app/Version.h"
#include "engine/prefs/PrefDbError.h"
#include "engine/prefs/SaveBackups.h"
#include "engine/prefs/SaveCode.h"
#include "engine/prefs/SaveFile.h"
#include "engine/prefs/SaveLock.h"
#include "engine/prefs/TransferFile.h"
#include "localisation/SaveTexts.h"

namespace app {

namespace fs = std::filesystem;

namespace {

int Refuse(const char* what, const std::string& why, std::ostream& err) {
  err << fmt::format("{} save {}: {}\n", kGameName, what, why);
  return 2;
}

// Not a fault of the file: the same command works once the game is closed.
int InUse(const char* what, const engine::SaveInUse& inUse, std::ostream& err) {
  err << fmt::format("{} save {}: {}\n", kGameName, what, SaveOpenElsewhere(inUse.save().string()));
  return 1;
}

bool Exists(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
}

// The save's lock, held while the command works: none while the game runs. A lock that cannot
// be had for another reason (a folder that cannot be written) is no refusal: the command then
// fails, or not, as it would without one.
std::optional<engine::SaveLock> Lock(const fs::path& save) {
  std::error_code ignored;
  // An import may go to a folder that does not exist yet; if it cannot be made, the later steps
  // meet the error.
  if (save.has_parent_path()) fs::create_directories(save.parent_path(), ignored);
  try {
    return std::optional<engine::SaveLock>(std::in_place, save);
  } catch (const engine::SaveInUse&) {
    // Passed on to the caller, which answers 1; other failures end in an empty optional, with
    // which the command goes on unlocked.
    throw;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool IsStandardStream(const fs::path& file) { return file == "-"; }

std::string Named(const fs::path& file) { return IsStandardStream(file) ? "the standard input" : file.string(); }

engine::SaveCode ReadCarried(const fs::path& file, std::istream& in) {
  if (!IsStandardStream(file)) return engine::ReadTransferFile(file);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    return engine::ReadSaveCode(text);
  } catch (const engine::SaveCodeError& e) {
    // Thrown again with the same fault, so that the message starts with its source, "the standard
    // input: ".
    throw engine::SaveCodeError(e.fault(), fmt::format("{}: {}", Named(file), e.what()));
  }
}

}  // namespace

int ExportSave(const fs::path& save, const fs::path& file, int64_t now, std::ostream& out, std::ostream& err) {
  // Checked ahead of Lock, which would otherwise create the folder of a save that is not there.
  if (!Exists(save)) return Refuse("export", fmt::format("there is no save at {}", save.string()), err);
  try {
    const auto lock = Lock(save);
    engine::SaveCode code{.madeAt = now, .values = engine::ReadWholeSave(save)};
    const std::string text = engine::WriteSaveCode(code);
    // The result is not needed: a code that does not read back throws SaveCodeError, and the
    // export is refused before the file or `out` gets a byte.
    engine::ReadSaveCode(text);  // what is written reads back
    const std::string done = fmt::format("exported {} keys from {} to {}", code.values.size(), save.string(),
                                         IsStandardStream(file) ? "the standard output" : file.string());
    if (IsStandardStream(file)) {
      out << text << '\n';
      err << done << '\n';
    } else {
      engine::WriteTransferFile(file, text);
      out << done << '\n';
    }
    return 0;
  } catch (const engine::SaveInUse& e) {
    return InUse("export", e, err);
  } catch (const engine::PrefDbError& e) {
    return Refuse("export", e.what(), err);
  } catch (const engine::SaveCodeError& e) {
    return Refuse("export", e.what(), err);
  }
}

int ImportSave(const fs::path& save, const fs::path& file, int64_t now, std::istream& in, std::ostream& out,
               std::ostream& err) {
  engine::SaveCode carried;
  try {
    // Read first and without the lock, so a bad file is refused before the save or its folder is
    // touched.
    carried = ReadCarried(file, in);
  } catch (const engine::PrefDbError& e) {
    return Refuse("import", fmt::format("{}; the save is unchanged", e.what()), err);
  } catch (const engine::SaveCodeError& e) {
    return Refuse("import", fmt::format("{}; the save is unchanged", e.what()), err);
  }
  try {
    const auto lock = Lock(save);
    std::string kept = "there was no save before";
    // Keep has to come before ReplaceSave: when it throws, the save is not replaced. With no save
    // yet there is nothing to keep, and the message says so.
    if (Exists(save))
      kept = "the save it replaced is kept as " + engine::SaveBackups(save).Keep("before-import", now).string();
    engine::ReplaceSave(save, carried.values);
    out << fmt::format("imported {} keys from {} into {}; {}\n", carried.values.size(), Named(file), save.string(),
                       kept);
    return 0;
  } catch (const engine::SaveInUse& e) {
    return InUse("import", e, err);
  } catch (const engine::PrefDbError& e) {
    return Refuse("import", fmt::format("{}; the save is unchanged", e.what()), err);
  }
}

}  // namespace app
