#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/DriverFixture.h"

namespace app_test {
namespace {

struct Rgb {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(const std::filesystem::path& file)
      : _surface(IMG_Load(file.c_str()), SDL_FreeSurface) {
    if (_surface) _surface.reset(SDL_ConvertSurfaceFormat(_surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  bool loaded() const { return _surface != nullptr; }
  int width() const { return _surface->w; }
  int height() const { return _surface->h; }
  Rgb At(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2]};
  }
  // Pixels of the rect (x0, y0)-(x1, y1) close to white.
  int CountWhite(int x0, int y0, int x1, int y1) const {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgb c = At(x, y);
        count += c.r > 200 && c.g > 200 && c.b > 200;
      }
    return count;
  }

 private:
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> _surface;
};

void ExpectNear(Rgb got, Rgb want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 6) << what;
  EXPECT_NEAR(got.g, want.g, 6) << what;
  EXPECT_NEAR(got.b, want.b, 6) << what;
}

// The demo drawn offscreen by the window's renderer, at the window's 540 x 960: half the
// canvas, so a canvas point (x, y) is the pixel (x / 2, (1920 - y) / 2).
TEST_F(DriverFixture, TheScreenshotShowsTheDemoScene) {
  const auto file = temp.path / "demo.png";
  const GameRun run = RunScript("scene demo\ntap AddButton\nscreenshot " + file.string() + "\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const Picture picture(file);
  ASSERT_TRUE(picture.loaded()) << IMG_GetError();
  ASSERT_EQ(picture.width(), 540);
  ASSERT_EQ(picture.height(), 960);

  ExpectNear(picture.At(8, 8), {0x14, 0x21, 0x3d}, "the camera's background in a corner");
  // The button: 640 x 220 centred on canvas (540, 800); its label "+1" in white in the middle.
  ExpectNear(picture.At(150, 560), {0x2a, 0x9d, 0x4b}, "the button's green, left of its label");
  EXPECT_GT(picture.CountWhite(200, 520, 340, 600), 100) << "the label's text";
  // The count text "1" in its 900 x 260 rect centred on canvas (540, 1280).
  EXPECT_GT(picture.CountWhite(45, 255, 495, 385), 200) << "the count's text";
  EXPECT_EQ(picture.CountWhite(45, 400, 495, 440), 0) << "nothing white between the count and the button";
  // The pulse: an orange-yellow disc on canvas (540, 360), whatever the phase of its clip.
  const Rgb pulse = picture.At(270 + 32, 780);
  EXPECT_GT(pulse.r, 200);
  EXPECT_LT(pulse.b, 90);
}

}  // namespace
}  // namespace app_test
