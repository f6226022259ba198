#pragma once
#include <filesystem>
#include <string>

namespace engine {

struct PngSize {
  int width = 0;
  int height = 0;
};

// The picture's size from its header; throws AssetError when the file is not a PNG.
PngSize ReadPngSize(const std::filesystem::path& file, const std::string& shown);

}  // namespace engine
