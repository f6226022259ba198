#include "engine/data/AssetName.h"

#include <filesystem>

namespace engine {

bool IsSafeAssetName(const std::string& name) {
  if (name.empty() || name.find('\\') != std::string::npos) return false;
  // A NUL would end the name early when the file is opened; no asset name holds controls.
  for (const unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return false;
  const std::filesystem::path path(name);
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
  for (const auto& part : path)
    if (part == ".." || part == "." || part.empty()) return false;
  return true;
}

}  // namespace engine
