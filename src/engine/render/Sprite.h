#pragma once
#include "engine/data/Asset.h"

namespace engine {

// A picture from assets/ (PNG, or SVG). The pixels are loaded by the front end that draws it.
class Sprite : public Asset {
 public:
  std::string file;  // path below the asset folder
  int width = 0, height = 0;
  bool scalable = false;  // an SVG: drawn from its outlines at the size it is shown, so it stays sharp
};

// A TrueType font from assets/fonts/ or the system.
class Font : public Asset {
 public:
  std::string file;
};

}  // namespace engine
