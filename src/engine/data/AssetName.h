#pragma once
#include <string>

namespace engine {

// Asset, scene and template names are paths below their folder: "icons/Coin" is fine, "",
// "../x" and "/etc/x" are not.
bool IsSafeAssetName(const std::string& name);

}  // namespace engine
