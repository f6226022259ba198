/*
 * Holds an asset folder's path in one normal form and turns files inside it into short names that
 * begin with the folder's own name.
 */
#include "engine/data/AssetFolder.h"

namespace engine {

namespace {
// "assets/" and "assets/." name the same folder as "assets".
std::filesystem::path WithoutTrailingSlash(std::filesystem::path path) {
  path = path.lexically_normal();
  if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
  return path;
}
}  // namespace

AssetFolder::AssetFolder(const std::filesystem::path& folder) : _path(WithoutTrailingSlash(folder)) {
  // Made absolute first, so that a folder given as "." shows its real name; a root directory has
  // none and falls back.
  _shownName = WithoutTrailingSlash(std::filesystem::absolute(_path)).filename().string();
  if (_shownName.empty()) _shownName = "assets";
}

std::string AssetFolder::Shown(const std::string& relative) const { return _shownName + "/" + relative; }

std::string AssetFolder::Shown(const std::filesystem::path& file) const {
  const std::filesystem::path inside = file.lexically_normal().lexically_relative(_path);
  // A file outside the folder keeps its path as given.
  if (inside.empty() || *inside.begin() == "..") return file.string();
  return Shown(inside.generic_string());
}

}  // namespace engine
