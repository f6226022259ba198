/*
 * Blends premultiplied 32-bit ARGB pixels straight into a surface's memory, and copies areas
 * between surfaces. Premultiply prepares a picture once; Blend then clips, maps the landing area
 * back to the picture and hands each row to BlendRow. That works in eights with AVX2 where the
 * processor has it, in fours with SSE2 where built for it, and singly for the rest. The paths
 * share one row, so a change to the arithmetic of one must be made in all, or seams would show.
 */
#include "engine/backends/PixelBlend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ENERGY_IDLE_BLEND_AVX2 1
#include <immintrin.h>
#endif

namespace engine {

namespace {

// x / 255 for x up to 255 * 255, rounded.
inline uint32_t Div255(uint32_t x) {
  // Shifts stand in for the division: 128 gives 257 >> 8 = 1, while 127 gives 255 >> 8 = 0. The
  // top value 65025 becomes 65153 + 254 = 65407, which gives 255.
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Scales alpha along with the colours, so the pixel stays premultiplied: 0x80800000 at opacity 128
// becomes 0x40400000.
inline uint32_t Fade(uint32_t picture, uint32_t opacity) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) out |= Div255(((picture >> shift) & 0xff) * opacity) << shift;
  return out;
}

// Adds the picture to what its alpha leaves of the pixel below. 0x80400000 over 0xff0000ff leaves
// 127 parts of 255, giving 0xff40007f. The cap matters only when a colour exceeds its alpha, which
// premultiplied pixels do not have.
inline uint32_t BlendPixel(uint32_t picture, uint32_t under) {
  const uint32_t alpha = picture >> 24;
  if (alpha == 0) return under;
  if (alpha == 255) return picture;
  const uint32_t left = 255 - alpha;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= std::min<uint32_t>(((picture >> shift) & 0xff) + Div255(((under >> shift) & 0xff) * left), 255) << shift;
  return out;
}

#if defined(ENERGY_IDLE_BLEND_AVX2)
// The same blend eight pixels at a time, on processors with AVX2 (desktops since about 2013),
// to the same last bit: two pixels of each 128-bit half as 16-bit channels.
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
  // The largest sum is 65407, so unsigned 16-bit lanes hold it without overflow.
  x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

__attribute__((target("avx2"))) inline __m256i BlendPixelsAvx2(__m256i p, __m256i d, __m256i fade, bool faded) {
  if (faded) p = Div255x16(_mm256_mullo_epi16(p, fade));
  // Copies each pixel's alpha, the fourth of its channels, over all four, so that one
  // multiplication serves the whole pixel. It is taken after the fade, since a faded picture
  // covers less.
  const __m256i alpha =
      _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  return _mm256_add_epi16(p, Div255x16(_mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha))));
}

// Blends the row's first pixels in eights; returns how many it did.
__attribute__((target("avx2"))) int BlendRowAvx2(const uint32_t* picture, uint32_t* under, int count,
                                                 uint32_t opacity) {
  const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(255);
  const __m256i fade = _mm256_set1_epi16(static_cast<short>(opacity));
  const bool faded = opacity != 255;
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(picture + i));
    const __m256i alphas = _mm256_srli_epi32(p, 24);
    // Skips only when all eight pixels are clear. In a mixed group a clear premultiplied pixel
    // adds 0 and leaves the one below unchanged.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, zero)) == -1) continue;
    auto* at = reinterpret_cast<__m256i*>(under + i);
    // Opaque pixels can be copied only without a fade, which would lower their alpha.
    if (!faded && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, opaque)) == -1) {
      _mm256_storeu_si256(at, p);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(at);
    // Interleaving with zero widens bytes to 16 bits within each 128-bit half: `low` gets pixels
    // 0, 1, 4, 5 and `high` gets 2, 3, 6, 7. The pack below also works by halves, so it restores
    // their order, and it caps at 255 as BlendPixel does.
    const __m256i low = BlendPixelsAvx2(_mm256_unpacklo_epi8(p, zero), _mm256_unpacklo_epi8(d, zero), fade, faded);
    const __m256i high = BlendPixelsAvx2(_mm256_unpackhi_epi8(p, zero), _mm256_unpackhi_epi8(d, zero), fade, faded);
    _mm256_storeu_si256(at, _mm256_packus_epi16(low, high));
  }
  return i;
}

// The target attribute builds the AVX2 functions even when the rest is built for older processors,
// so they may run only after this test. The answer is kept because each row asks for it.
bool HasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}
#endif

void BlendRow(const uint32_t* picture, uint32_t* under, int count, uint32_t opacity) {
  int i = 0;
#if defined(ENERGY_IDLE_BLEND_AVX2)
  // Each loop goes on from the `i` the last one left: of 15 pixels AVX2 does 8, SSE2 the next 4
  // and the single loop the last 3.
  if (HasAvx2()) i = BlendRowAvx2(picture, under, count, opacity);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), full = _mm_set1_epi16(255);
  const __m128i fade = _mm_set1_epi16(static_cast<short>(opacity));
  const auto div255 = [&](__m128i x) {
    x = _mm_add_epi16(x, half);
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  };
  const auto blendHalf = [&](__m128i p, __m128i d) {  // two pixels as 16-bit channels
    if (opacity != 255) p = div255(_mm_mullo_epi16(p, fade));
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_add_epi16(p, div255(_mm_mullo_epi16(d, _mm_sub_epi16(full, alpha))));
  };
  for (; i + 4 <= count; i += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(picture + i));
    const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi8(p, _mm_set1_epi32(static_cast<int>(0xff000000))));
    const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(p, 24), zero));
    if (clear == 0xffff) continue;
    __m128i* at = reinterpret_cast<__m128i*>(under + i);
    // The mask has one bit per byte, and 0x8888 picks the four alpha bytes; how the colour bytes
    // compared does not matter.
    if (opacity == 255 && (opaque & 0x8888) == 0x8888) {
      _mm_storeu_si128(at, p);
      continue;
    }
    const __m128i d = _mm_loadu_si128(at);
    const __m128i low = blendHalf(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i high = blendHalf(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(at, _mm_packus_epi16(low, high));
  }
#endif
  for (; i < count; ++i) under[i] = BlendPixel(opacity == 255 ? picture[i] : Fade(picture[i], opacity), under[i]);
}

uint32_t* Row(SDL_Surface& surface, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch);
}

const uint32_t* Row(const SDL_Surface& surface, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) +
                                           static_cast<ptrdiff_t>(y) * surface.pitch);
}

}  // namespace

// Both formats hold red, green and blue in the same bits of a 32-bit pixel. Blend does not test
// the format itself, so ask here first.
bool BlendsInto(const SDL_Surface& surface) {
  return surface.format->format == SDL_PIXELFORMAT_ARGB8888 || surface.format->format == SDL_PIXELFORMAT_RGB888;
}

// Works in place and must run once per picture: a second pass would darken translucent pixels
// again. 0x80ff0000 becomes 0x80800000.
void Premultiply(SDL_Surface& surface) {
  for (int y = 0; y < surface.h; ++y) {
    uint32_t* row = Row(surface, y);
    for (int x = 0; x < surface.w; ++x) {
      const uint32_t p = row[x], alpha = p >> 24;
      if (alpha == 255) continue;
      row[x] = alpha << 24 | Div255(((p >> 16) & 0xff) * alpha) << 16 | Div255(((p >> 8) & 0xff) * alpha) << 8 |
               Div255((p & 0xff) * alpha);
    }
  }
}

void Blend(const SDL_Surface& picture, const SDL_Rect& from, SDL_Surface& target, int x, int y, const SDL_Rect& clip,
           Uint8 opacity) {
  // The part of `from` that lands inside the clip and the target.
  const SDL_Rect bounds{0, 0, target.w, target.h};
  SDL_Rect inside;
  if (!SDL_IntersectRect(&clip, &bounds, &inside)) return;
  const SDL_Rect landed{x, y, from.w, from.h};
  SDL_Rect painted;
  if (!SDL_IntersectRect(&landed, &inside, &painted)) return;
  // Moves the start in the picture by as much as clipping cut off: with x = -3 and from.x = 10,
  // painting begins at 0 and reads from column 13.
  const int fromX = from.x + painted.x - x, fromY = from.y + painted.y - y;
  // A source area reaching outside the picture draws nothing at all, rather than a part, as the
  // rows would read past its pixels.
  if (fromX < 0 || fromY < 0 || fromX + painted.w > picture.w || fromY + painted.h > picture.h) return;
  // `locked` also records whether an unlock is owed; a target that needs a lock and cannot get it
  // stays unchanged.
  const bool locked = SDL_MUSTLOCK(&target) && SDL_LockSurface(&target) == 0;
  if (SDL_MUSTLOCK(&target) && !locked) return;
  for (int row = 0; row < painted.h; ++row)
    BlendRow(Row(picture, fromY + row) + fromX, Row(target, painted.y + row) + painted.x, painted.w, opacity);
  if (locked) SDL_UnlockSurface(&target);
}

void CopyPixels(const SDL_Surface& from, SDL_Surface& to, const SDL_Rect& area) {
  // The area has the same coordinates in both surfaces, so it is cut to the smaller of them.
  const SDL_Rect bounds{0, 0, std::min(from.w, to.w), std::min(from.h, to.h)};
  SDL_Rect copied;
  // Bytes are copied without conversion and only their number per pixel is compared, so the
  // channel order must already match.
  if (from.format->BytesPerPixel != to.format->BytesPerPixel || !SDL_IntersectRect(&area, &bounds, &copied)) return;
  auto& source = const_cast<SDL_Surface&>(from);  // locked only to be read
  const bool lockedFrom = SDL_MUSTLOCK(&source) && SDL_LockSurface(&source) == 0;
  const bool lockedTo = SDL_MUSTLOCK(&to) && SDL_LockSurface(&to) == 0;
  // Copies only if each surface that needs a lock has it; below, each is unlocked on its own, even
  // when the other's lock failed.
  if ((!SDL_MUSTLOCK(&source) || lockedFrom) && (!SDL_MUSTLOCK(&to) || lockedTo)) {
    const size_t bytes = static_cast<size_t>(copied.w) * from.format->BytesPerPixel;
    const ptrdiff_t left = static_cast<ptrdiff_t>(copied.x) * from.format->BytesPerPixel;
    for (int y = copied.y; y < copied.y + copied.h; ++y)
      std::memcpy(static_cast<uint8_t*>(to.pixels) + static_cast<ptrdiff_t>(y) * to.pitch + left,
                  static_cast<const uint8_t*>(from.pixels) + static_cast<ptrdiff_t>(y) * from.pitch + left, bytes);
  }
  if (lockedTo) SDL_UnlockSurface(&to);
  if (lockedFrom) SDL_UnlockSurface(&source);
}

}  // namespace engine
