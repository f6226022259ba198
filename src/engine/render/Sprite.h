#pragma once
#include "engine/data/Asset.h"

namespace engine {

// A picture from assets/ (PNG). The pixels are loaded by the front end that draws it.
class Sprite : public Asset {
 public:
  std::string file;  // path below the asset folder
  int width = 0, height = 0;
};

// A TrueType font from assets/fonts/ or the system.
class Font : public Asset {
 public:
  std::string file;
};

}  // namespace engine
