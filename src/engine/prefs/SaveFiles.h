#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The files one save is made of, by what follows the save's own name: the SQLite file, its
// journal and the journal's index, and the change log (ChangeLog). Whatever moves, deletes or
// replaces a save does it to all of them.
inline constexpr const char* kChangeLogSuffix = "-changes";
inline constexpr std::array<const char*, 4> kSaveFileSuffixes{"", "-wal", "-shm", kChangeLogSuffix};

inline std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  return result += suffix;
}

// True when anything stands at `path`, a dangling link included.
inline bool AnythingAt(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// Moves the save's files to a free `<path>.<label>-<unix time>` name, keeping the pair names
// (x-wal beside x) so the moved copy still opens as it was. Returns the new name. Throws
// PrefDbError.
std::filesystem::path MoveSaveAside(const std::filesystem::path& path, const std::string& label);

}  // namespace engine
