/*
 * Checks the geometry beneath the renderer without building a world: fitting the 1080 by 1920
 * canvas into a window, mapping window and mouse points back to it, and outlining and clipping
 * shapes. Window y counts down from the top and canvas y up from the bottom, so a window's top
 * left corner is (0, 1920) when there are no bars. Outlines are centred on the origin;
 * ShapeOutline fills a vector and ClipToFill then cuts it in place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Letterbox.h"
#include "engine/render/ShapeOutline.h"

namespace {

using engine::ImageShape;
using engine::Vec2;

TEST(Letterbox, TheCanvasFitsWithItsAspectKeptAndWindowPointsMapBack) {
  struct Case {
    int w, h;
    float scale, offsetX, offsetY;
  };
  // The smaller of the two ratios sets the scale. For 1080 by 960 they are 1 and 0.5, so the
  // canvas becomes 540 wide and each bar is (1080 - 540) / 2 = 270.
  const Case cases[] = {
      {1080, 1920, 1, 0, 0},     {540, 960, 0.5f, 0, 0}, {1080, 960, 0.5f, 270, 0},  // wide: bars left and right
      {540, 1920, 0.5f, 0, 480},                                                     // tall: bars above and below
      {108, 192, 0.1f, 0, 0},
  };
  for (const Case& c : cases) {
    const auto box = engine::Letterbox::For(c.w, c.h);
    EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(box.offsetX, c.offsetX) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(box.offsetY, c.offsetY) << c.w << "x" << c.h;
    // The canvas corners land on the box's corners, and window points go back where they came from.
    const Vec2 topLeft = box.ToPixels({0, 1920});
    EXPECT_FLOAT_EQ(topLeft.x, c.offsetX);
    EXPECT_FLOAT_EQ(topLeft.y, c.offsetY);
    const Vec2 back = engine::WindowToCanvas(static_cast<int>(box.ToPixels({270, 480}).x),
                                             static_cast<int>(box.ToPixels({270, 480}).y), c.w, c.h);
    // Casting to whole pixels can lose almost one pixel, which is 1 / scale canvas units: up to 10
    // at scale 0.1.
    EXPECT_NEAR(back.x, 270, 1 / c.scale) << c.w << "x" << c.h;
    EXPECT_NEAR(back.y, 480, 1 / c.scale) << c.w << "x" << c.h;
  }
  // A click in a bar is off the canvas.
  EXPECT_LT(engine::WindowToCanvas(10, 480, 1080, 960).x, 0);
}

TEST(Letterbox, AMousePositionInWindowPointsLandsOnTheCanvasAtAnyPixelDensity) {
  const struct {
    const char* what;
    int x, y, pointsW, pointsH, pixelsW, pixelsH;
    Vec2 canvas;
  } cases[] = {
      {"the middle, one pixel a point", 270, 480, 540, 960, 540, 960, {540, 960}},
      {"the middle, two pixels a point", 270, 480, 540, 960, 1080, 1920, {540, 960}},
      {"the top left corner, two pixels a point", 0, 0, 540, 960, 1080, 1920, {0, 1920}},
      {"the bottom right corner, two pixels a point", 540, 960, 540, 960, 1080, 1920, {1080, 0}},
      {"the canvas's left edge in a wide window, two pixels a point", 135, 0, 540, 480, 1080, 960, {0, 1920}},
      {"a third across and a quarter down, one and a half pixels a point", 120, 160, 360, 640, 540, 960, {360, 1440}},
      {"a window of no size", 540, 960, 0, 0, 1080, 1920, {540, 960}},
  };
  for (const auto& c : cases) {
    // Points are first converted to pixels, then mapped through the letterbox. In the wide window,
    // 135 points at two pixels each are 270, exactly the width of the left bar, so x is 0.
    const Vec2 at = engine::MouseToCanvas(c.x, c.y, c.pointsW, c.pointsH, c.pixelsW, c.pixelsH);
    EXPECT_NEAR(at.x, c.canvas.x, 1e-3f) << c.what;
    EXPECT_NEAR(at.y, c.canvas.y, 1e-3f) << c.what;
  }
  // In the bar of a wide window, off the canvas.
  EXPECT_LT(engine::MouseToCanvas(10, 240, 540, 480, 1080, 960).x, 0);
}

struct Bounds {
  float left, right, bottom, top;
};
Bounds BoundsOf(const std::vector<Vec2>& points) {
  // Starts inside out, so the first point sets all four sides. An empty outline stays inside out
  // and cannot match an expected rectangle.
  Bounds b{1e9f, -1e9f, 1e9f, -1e9f};
  for (Vec2 p : points) {
    b.left = std::min(b.left, p.x);
    b.right = std::max(b.right, p.x);
    b.bottom = std::min(b.bottom, p.y);
    b.top = std::max(b.top, p.y);
  }
  return b;
}

TEST(ShapeOutline, FillKeepsItsShareFromTheLeftOrTheBottom) {
  struct Case {
    ImageShape shape;
    float fill;
    bool vertical;
    Bounds expected;
  };
  // The 200 by 40 shape spans -100 to 100 and -20 to 20. A fill of 0.25 cuts at -100 + 0.25 * 200
  // = -50, and a vertical 0.75 at -20 + 0.75 * 40 = 10.
  const Case cases[] = {
      {ImageShape::Rect, 1, false, {-100, 100, -20, 20}},    {ImageShape::Rect, 0.25f, false, {-100, -50, -20, 20}},
      {ImageShape::Rect, 0.75f, true, {-100, 100, -20, 10}}, {ImageShape::Round, 0.5f, false, {-100, 0, -20, 20}},
      {ImageShape::Circle, 0.5f, true, {-100, 100, -20, 0}},
  };
  std::vector<Vec2> outline;
  for (const Case& c : cases) {
    engine::ShapeOutline(c.shape, {200, 40}, 10, 1, outline);
    engine::ClipToFill(outline, {200, 40}, c.fill, c.vertical);
    const Bounds b = BoundsOf(outline);
    EXPECT_NEAR(b.left, c.expected.left, 0.01f);
    EXPECT_NEAR(b.right, c.expected.right, 0.01f);
    EXPECT_NEAR(b.bottom, c.expected.bottom, 0.05f);
    EXPECT_NEAR(b.top, c.expected.top, 0.05f);
  }
  // A fill of 0 must leave no points at all, not a flat sliver along the left edge.
  engine::ShapeOutline(ImageShape::Rect, {200, 40}, 0, 1, outline);
  engine::ClipToFill(outline, {200, 40}, 0, false);
  EXPECT_TRUE(outline.empty());
}

TEST(ShapeOutline, ARoundRectKeepsItsCornersInsideTheRect) {
  std::vector<Vec2> outline;
  engine::ShapeOutline(ImageShape::Round, {200, 40}, 50, 1, outline);  // radius capped at half the height
  // With the radius capped at 20, the right arc is centred on (80, 0). At x = 95 it is already
  // down to about y = 13.2, so no point can lie beyond both 95 and 15.
  for (Vec2 p : outline) {
    EXPECT_LE(std::abs(p.x), 100.001f);
    EXPECT_LE(std::abs(p.y), 20.001f);
  }
  // The corner itself is cut off.
  for (Vec2 p : outline) EXPECT_FALSE(p.x > 95 && p.y > 15) << p.x << "," << p.y;
}

}  // namespace
