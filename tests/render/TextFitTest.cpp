#include "engine/ui/TextFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine::Vec2;

// How a text of `characters` fills its rect when asked at a size: each character as wide as 0.6
// of the size, a line 1.2 of it.
TEST(TextFit, ALargerTextFillsItsRectAndNeverFallsBelowItsOwnSize) {
  struct Case {
    int characters;
    Vec2 rect;
    float asked, own;
    bool shrink;
    float layoutSize, scale;  // what the text is laid out at and how much its block is scaled
    std::vector<float> laidOutAt;
  };
  const Case cases[] = {
      {4, {160, 50}, 40, 40, false, 40, 1, {40}},              // its own size, fitting
      {4, {160, 50}, 50, 40, false, 50, 50.0f / 60, {50}},     // larger, a little too tall: scaled, still above 40
      {8, {160, 50}, 40, 40, false, 40, 1, {40}},              // too wide at its own size: as it always was
      {8, {160, 50}, 50, 40, false, 40, 1, {50, 47.5f, 45, 42.5f, 40}},  // much too wide at every size: its own
      {4, {160, 80}, 50, 40, false, 50, 1, {50}},              // room to spare: the whole larger size
      {8, {160, 50}, 40, 40, true, 40, 160.0f / 192, {40}},    // shrinking to fit may go below its own size
      {8, {160, 50}, 50, 40, true, 40, 160.0f / 192, {50, 40}},  // larger, never below the normal size's shrink
      {4, {0, 0}, 50, 40, false, 50, 1, {50}},                 // a rect without a size bounds nothing
  };
  for (const Case& c : cases) {
    std::vector<float> laidOutAt;
    const engine::FittedText fitted = engine::FitText(c.rect, c.asked, c.own, c.shrink, [&](float size) {
      laidOutAt.push_back(size);
      return Vec2{static_cast<float>(c.characters) * size * 0.6f, size * 1.2f};
    });
    const std::string which = std::to_string(c.characters) + " characters at " + std::to_string(c.asked);
    EXPECT_FLOAT_EQ(fitted.layoutSize, c.layoutSize) << which;
    EXPECT_FLOAT_EQ(fitted.scale, c.scale) << which;
    EXPECT_EQ(laidOutAt, c.laidOutAt) << which;  // the last layout is the one drawn
    EXPECT_FLOAT_EQ(fitted.block.x, static_cast<float>(c.characters) * c.layoutSize * 0.6f * c.scale) << which;
  }
}

// A wrapped text larger takes more lines: scaled into its rect it would fall below its own size,
// so it is laid out anew at the sizes in between, largest first, and drawn at the first that
// fits. Each character 0.6 of the size wide, lines of 1.2 of it, wrapped at the rect's width.
TEST(TextFit, AWrappedTextTakesTheLargestSizeInBetweenThatFits) {
  const Vec2 rect{200, 100};
  const int characters = 20;
  std::vector<float> laidOutAt;
  const auto wrapped = [&](float size) {
    laidOutAt.push_back(size);
    const int perLine = static_cast<int>(rect.x / (size * 0.6f));
    const int lines = (characters + perLine - 1) / perLine;
    return Vec2{static_cast<float>(std::min(characters, perLine)) * size * 0.6f, static_cast<float>(lines) * size * 1.2f};
  };
  // Two lines at its own 30, three at 37.5, 35.625 and 33.75, two again at 31.875.
  const engine::FittedText fitted = engine::FitText(rect, 37.5f, 30, false, wrapped);
  EXPECT_FLOAT_EQ(fitted.layoutSize, 31.875f);
  EXPECT_FLOAT_EQ(fitted.scale, 1);
  EXPECT_EQ(laidOutAt, (std::vector<float>{37.5f, 35.625f, 33.75f, 31.875f}));
}

}  // namespace
