#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The game's asset folder. Messages show files as "assets/scenes/main.json" (below the folder's
// parent), never as this machine's absolute path.
class AssetFolder {
 public:
  explicit AssetFolder(const std::filesystem::path& folder);

  const std::filesystem::path& path() const { return _path; }
  // `relative` is below the folder ("scenes/main.json").
  std::filesystem::path File(const std::string& relative) const { return _path / relative; }
  std::string Shown(const std::string& relative) const;
  // Any path: below the folder's parent when it is inside the folder, else as it stands.
  std::string Shown(const std::filesystem::path& file) const;

 private:
  std::filesystem::path _path;
  std::string _shownName;
};

}  // namespace engine
