#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace app {

// `energy-idle save export FILE` and `save import FILE`, run with the game closed. Each prints
// one line of what it did to `out` and returns 0, or prints why it refused to `err` and returns
// 2, or 1 while a game holds the save (nothing touched); a refused import leaves the save as it was.
// FILE `-` is the standard input or output: the export then writes the code alone to `out`
// and its line of what it did to `err`.

// Writes the save, read whole and checked, as a save code (engine/prefs/SaveCode.h) made `now`.
int ExportSave(const std::filesystem::path& save, const std::filesystem::path& file, int64_t now, std::ostream& out,
               std::ostream& err);
// Replaces the save by what `file` carries (a save code, or a save file as exports wrote them
// before codes), once it reads back whole as a save of this game; what it replaces is kept first
// among the save's backups.
int ImportSave(const std::filesystem::path& save, const std::filesystem::path& file, int64_t now, std::istream& in,
               std::ostream& out, std::ostream& err);

}  // namespace app
