#pragma once
#include <filesystem>
#include <string>

#include "engine/data/PngSize.h"

namespace engine {

// An SVG picture's own size from its root element: its width and height, else its viewBox.
// Throws AssetError when the file is not an SVG or gives no size.
PngSize ReadSvgSize(const std::filesystem::path& file, const std::string& shown);

}  // namespace engine
