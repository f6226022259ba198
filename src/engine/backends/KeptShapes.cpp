/*
 * Caches painted shapes by key and owns their textures and surfaces. Find stamps an entry with the
 * frame it is used in, and DropUnused goes by that stamp when it frees entries. Keep and
 * KeepTexture take over what they are given.
 */
#include "engine/backends/KeptShapes.h"

#include <algorithm>

namespace engine {

namespace {
constexpr size_t kMostShapes = 512;
}  // namespace

size_t KeptShapes::KeyHash::operator()(const Key& key) const {
  uint64_t hash = static_cast<uint64_t>(key.shape);
  for (const uint64_t part : {static_cast<uint64_t>(key.width), static_cast<uint64_t>(key.height),
                              static_cast<uint64_t>(key.cornerRadius),
                              static_cast<uint64_t>(key.shiftX) << 8 | key.shiftY, static_cast<uint64_t>(key.color)})
    hash = (hash ^ part) * 0x100000001b3ULL;
  return static_cast<size_t>(hash);
}

KeptShapes::Picture KeptShapes::Find(const Key& key, uint64_t frame) {
  const auto it = _kept.find(key);
  if (it == _kept.end()) return {};
  it->second.lastUse = frame;
  return it->second.picture;
}

void KeptShapes::Keep(const Key& key, Picture picture, uint64_t frame) {
  // try_emplace leaves an existing entry as it is, so its old picture is freed here before being
  // replaced. `picture` must therefore not share a texture or surface with the one already kept.
  auto [it, made] = _kept.try_emplace(key, Kept{picture, frame});
  if (made) return;
  Free(it->second.picture);
  it->second = {picture, frame};
}

void KeptShapes::KeepTexture(const Key& key, SDL_Texture* texture) {
  const auto it = _kept.find(key);
  if (it == _kept.end()) {
    // With no entry to own it the texture is destroyed, so the caller must not go on using it.
    SDL_DestroyTexture(texture);
    return;
  }
  if (it->second.picture.texture) SDL_DestroyTexture(it->second.picture.texture);
  it->second.picture.texture = texture;
}

void KeptShapes::DropUnused(uint64_t frame) {
  if (_kept.size() <= kMostShapes && frame % kKeepFrames != 0) return;
  // Above the limit only pictures used in this very frame stay. Otherwise, at frame 240, `since`
  // is 120: a last use at 119 is freed, one at 120 stays. The min keeps the unsigned subtraction
  // from wrapping at frame 0.
  const uint64_t since = _kept.size() > kMostShapes ? frame : frame - std::min(frame, kKeepFrames);
  std::erase_if(_kept, [&](const auto& entry) {
    if (entry.second.lastUse >= since) return false;
    Free(entry.second.picture);
    return true;
  });
}

void KeptShapes::Release() {
  for (const auto& [key, kept] : _kept) Free(kept.picture);
  _kept.clear();
}

void KeptShapes::Free(Picture picture) {
  if (picture.texture) SDL_DestroyTexture(picture.texture);
  if (picture.pixels) SDL_FreeSurface(picture.pixels);
}

}  // namespace engine
