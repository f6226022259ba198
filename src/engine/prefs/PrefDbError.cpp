/*
 * Masks SQLite's extended codes to their low byte, so each variant of corruption counts as damage.
 */
#include "engine/prefs/PrefDbError.h"

#include <sqlite3.h>

namespace engine {

PrefDbError::PrefDbError(int code, const std::string& message, bool damaged)
    : std::runtime_error(message),
      _code(code),
      _damaged(damaged || (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB) {}

}  // namespace engine
