#pragma once
#include <SDL.h>

#include <cstdlib>

namespace render_test {

// Pixels of `a` and `b` (same size, 32 bits) whose colour differs by more than rounding.
inline int DifferingPixels(SDL_Surface* a, SDL_Surface* b) {
  int count = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      const auto at = [&](SDL_Surface* s) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
      };
      const Uint32 p = at(a), q = at(b);
      for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)) > 2) {
          ++count;
          break;
        }
    }
  return count;
}

}  // namespace render_test
