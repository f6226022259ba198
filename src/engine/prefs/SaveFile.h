#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "engine/prefs/PrefValue.h"

namespace engine {

// Whole-file work on a save, beside the store: reading a file that is to replace a save, and
// copying a save with SQLite's online backup (safe while the game writes it).

// Reads the save at `path` whole and checks it: a store of this game, sound to its last page,
// with no damaged row. Throws PrefDbError (Damaged() when the file is not such a save) with a
// message that says what is wrong; the file is never changed.
std::map<std::string, PrefValue> ReadWholeSave(const std::filesystem::path& path);

// Copies the save at `from`, with what its change log holds, into the single file `to` (no
// -wal beside it), written under a temporary name and renamed into place, so `to` is either
// the old file or the whole copy. While a game writes the save, it flushes its store first.
// Throws PrefDbError.
void CopySave(const std::filesystem::path& from, const std::filesystem::path& to);

// Replaces everything stored in the save at `path` (created when missing) by `values`, in one
// transaction. Throws PrefDbError.
void ReplaceSave(const std::filesystem::path& path, const std::map<std::string, PrefValue>& values);

}  // namespace engine
