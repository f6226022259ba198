#pragma once
#include <filesystem>
#include <string>

#include "engine/prefs/SaveCode.h"

namespace engine {

// A file that carries a save to another device: a save code (what `save export` and the game's
// export write), or a whole save file in our SQLite layout, which `save export` wrote before it
// wrote codes and which players may still keep. The kind is told by the file's first bytes.

// The code in the file, or the save file read whole and checked, as a code made when the file
// was last written. Throws SaveCodeError or PrefDbError; the message names the file.
SaveCode ReadTransferFile(const std::filesystem::path& file);

// Writes `text` and a line break to `file` under a temporary name, renamed into place, so the
// file is either as it was or whole. Throws PrefDbError.
void WriteTransferFile(const std::filesystem::path& file, const std::string& text);

}  // namespace engine
