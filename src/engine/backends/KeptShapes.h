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
  // A shape not used for this many frames gives its texture back, at the frames that are a
  // multiple of it.
  static constexpr uint64_t kKeepFrames = 120;

  KeptShapes() = default;
  KeptShapes(const KeptShapes&) = delete;
  KeptShapes& operator=(const KeptShapes&) = delete;
  KeptShapes(KeptShapes&&) noexcept = default;
  KeptShapes& operator=(KeptShapes&&) noexcept = default;

  // A shape's picture: where the target's own pixels are known, premultiplied pixels blended
  // straight into them, and a texture only once the shape is drawn through the renderer (into
  // a texture); elsewhere a texture. Owned by the cache once kept.
  struct Picture {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;
    explicit operator bool() const { return texture || pixels; }
  };
  // The picture kept for `key`, marked as used in `frame`; empty when there is none.
  Picture Find(const Key& key, uint64_t frame);
  void Keep(const Key& key, Picture picture, uint64_t frame);
  // Gives the picture kept for `key` (made with pixels only) its texture, owned from then on.
  void KeepTexture(const Key& key, SDL_Texture* texture);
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
    Picture picture;
    uint64_t lastUse;
  };
  static void Free(Picture picture);
  std::unordered_map<Key, Kept, KeyHash> _kept;
};

}  // namespace engine
