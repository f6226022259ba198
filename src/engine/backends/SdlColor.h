#pragma once
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

inline Uint8 SdlByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

inline SDL_Color ToSdl(Color c) { return {SdlByte(c.r), SdlByte(c.g), SdlByte(c.b), SdlByte(c.a)}; }

// With the alpha divided by `alphaScale`: a text block is drawn at its strongest alpha and each
// run keeps its share of it.
inline SDL_Color ToSdl(Color c, float alphaScale) {
  return {SdlByte(c.r), SdlByte(c.g), SdlByte(c.b), SdlByte(alphaScale > 0 ? c.a / alphaScale : 0)};
}

}  // namespace engine
