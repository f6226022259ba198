#pragma once
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/ui/Image.h"

namespace engine {

// Plain shapes (panels, bars, rings) of one target, each painted once into a texture of its
// own and copied from then on: the software renderer fills a shape's triangles pixel by pixel,
// blending each through a surface it makes for it, at every draw. A shape is kept at whole
// pixels of size and quarter pixels of where its edges fall, in its colour, so that a copy
// is a plain blend; a bar that fills shows a share of its whole shape.
class KeptShapes {
 public:
  struct Key {
    ImageShape shape = ImageShape::Rect;
    int width = 0, height = 0;     // pixels
    int cornerRadius = 0;          // quarter pixels
    uint8_t shiftX = 0, shiftY = 0;  // quarter pixels its left and top edges lie past a whole one
    uint32_t color = 0;            // ARGB
    friend bool operator==(const Key&, const Key&) = default;
  };
  // Pixels of room around the shape in its texture, for its smoothed edge.
  static constexpr int kMargin = 2;

  KeptShapes() = default;
  KeptShapes(const KeptShapes&) = delete;
  KeptShapes& operator=(const KeptShapes&) = delete;
  KeptShapes(KeptShapes&&) noexcept = default;
  KeptShapes& operator=(KeptShapes&&) noexcept = default;

  // The texture kept for `key`, marked as used in `frame`; null when there is none.
  SDL_Texture* Find(const Key& key, uint64_t frame);
  // Keeps `texture` (owned from now on) for `key`.
  void Keep(const Key& key, SDL_Texture* texture, uint64_t frame);
  // Now and then gives back the textures not used for a while, and all but this frame's when
  // too many are kept (a shape that keeps changing size). Call once a frame.
  void DropUnused(uint64_t frame);
  void Release();
  size_t size() const { return _kept.size(); }

 private:
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Kept {
    SDL_Texture* texture;
    uint64_t lastUse;
  };
  std::unordered_map<Key, Kept, KeyHash> _kept;
};

}  // namespace engine
