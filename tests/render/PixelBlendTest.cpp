#include "engine/backends/PixelBlend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

uint32_t& At(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// The picture's straight colour, faded to `opacity`, over the target's, as the software
// renderer blends it.
uint32_t Over(uint32_t picture, uint32_t under, int opacity) {
  const double alpha = static_cast<double>(picture >> 24) / 255 * opacity / 255;
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const double p = (picture >> shift) & 0xff, u = (under >> shift) & 0xff;
    out |= static_cast<uint32_t>(p * alpha + u * (1 - alpha) + 0.5) << shift;
  }
  return out;
}

bool Near(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 1) return false;
  return true;
}

// A picture of rows longer than eight pixels and not a multiple of four, in every kind of
// alpha (a row wholly opaque and one wholly clear among them), laid partly outside the target
// and the clip, as it is and faded: each pixel inside both is the picture's over the
// target's, every other one is left as it was. Rows of 14 pixels go through each width the
// blend takes: eight, four and one at a time.
class PixelBlendTest : public ::testing::TestWithParam<int> {};

TEST_P(PixelBlendTest, APictureLandsOverThePixelsInsideTheClipOnly) {
  const int opacity = GetParam();
  constexpr int kWidth = 17, kHeight = 5;
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(picture && target);
  constexpr uint32_t kAlphas[] = {0, 255, 128, 37, 255, 255, 255, 255, 0, 0, 0, 0, 200};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t alpha = y == 1 ? 255 : y == 2 ? 0 : kAlphas[(x + 3 * y) % std::size(kAlphas)];
      At(picture, x, y) = alpha << 24 | static_cast<uint32_t>(40 + 12 * x) << 16 | static_cast<uint32_t>(200 - 30 * y) << 8 | 90;
    }
  const auto under = [](int x, int y) { return 0xff000000u | static_cast<uint32_t>(10 * x) << 16 | 0x3000u | static_cast<uint32_t>(25 * y); };
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) At(target, x, y) = under(x, y);
  SDL_Surface* straight = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
  engine::Premultiply(*picture);

  const SDL_Rect from{1, 0, 16, 5};  // the picture's first column left out
  const SDL_Rect clip{0, 2, 15, 6};
  const int left = -2, top = 1;
  engine::Blend(*picture, from, *target, left, top, clip, static_cast<Uint8>(opacity));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      const int px = x - left + from.x, py = y - top + from.y;
      const bool covered = px >= from.x && px < from.x + from.w && py >= from.y && py < from.y + from.h &&
                           x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
      const uint32_t want = covered ? Over(At(straight, px, py), under(x, y), opacity) : under(x, y);
      EXPECT_TRUE(Near(At(target, x, y), want)) << "at " << x << "," << y << ": " << std::hex << At(target, x, y)
                                                << " not " << want;
    }
  SDL_FreeSurface(straight);
  SDL_FreeSurface(picture);
  SDL_FreeSurface(target);
}

INSTANTIATE_TEST_SUITE_P(Opacities, PixelBlendTest, ::testing::Values(255, 100));

// Restoring an area from a kept picture: inside it (cut to the surfaces) every pixel is the
// kept one, outside it every pixel stays.
TEST(CopyPixelsTest, OnlyTheAreaInsideBothSurfacesIsCopied) {
  SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, 12, 6, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* shown = SDL_CreateRGBSurfaceWithFormat(0, 12, 6, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_TRUE(kept && shown);
  const auto keptAt = [](int x, int y) { return 0xff000000u | static_cast<uint32_t>(x * 16 + y); };
  constexpr uint32_t kShown = 0xff123456u;
  constexpr SDL_Rect kAreas[] = {{3, 1, 5, 2}, {-4, -2, 7, 4}, {10, 4, 9, 9}, {0, 0, 12, 6}, {20, 1, 3, 3}};
  for (const SDL_Rect& area : kAreas) {
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 12; ++x) {
        At(kept, x, y) = keptAt(x, y);
        At(shown, x, y) = kShown;
      }
    engine::CopyPixels(*kept, *shown, area);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 12; ++x) {
        const bool inside = x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
        EXPECT_EQ(At(shown, x, y), inside ? keptAt(x, y) : kShown)
            << "area " << area.x << "," << area.y << " " << area.w << "x" << area.h << " at " << x << "," << y;
      }
  }
  SDL_FreeSurface(kept);
  SDL_FreeSurface(shown);
}

}  // namespace
