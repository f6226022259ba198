#pragma once
#include <string>

namespace engine {

// Something loaded by name from the asset folder: a picture, a sound, a font, an animation clip.
class Asset {
 public:
  virtual ~Asset() = default;
  std::string name;
};

}  // namespace engine
