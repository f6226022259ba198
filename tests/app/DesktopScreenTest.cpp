#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "app/DesktopScreen.h"
#include "render/DifferingPixels.h"

namespace {

// A window on SDL's dummy driver, which draws on the CPU as a machine without a graphics card
// does: frames go straight into the window's surface. (The offscreen driver would load the
// system's EGL, whose own allocations the leak checker reports.)
class DesktopScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();
    window = SDL_CreateWindow("test", 0, 0, 108, 192, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    screen.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    ::unsetenv("SDL_VIDEODRIVER");
  }

  // The window's surface against a whole paint of `list` at its size.
  int DifferingFromWhole(const engine::DrawList& list) {
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    SDL_Surface* whole = painter.RenderToSurface(list, shown->w, shown->h);
    const int count = render_test::DifferingPixels(shown, whole);
    SDL_FreeSurface(whole);
    return count;
  }

  static engine::DrawItem Box(engine::Vec2 center, engine::Vec2 size, engine::Color color) {
    engine::DrawItem item;
    item.center = center;
    item.size = size;
    item.color = color;
    return item;
  }

  SDL_Window* window = nullptr;
  engine::SdlRenderer painter{ENERGY_IDLE_ASSETS};
  std::unique_ptr<app::DesktopScreen> screen;
};

TEST_F(DesktopScreenTest, TheSurfaceShowsEachFrameAsAWholePaintWouldAlsoAfterAResize) {
  screen = app::DesktopScreen::Open(window, painter);
  ASSERT_NE(screen, nullptr) << SDL_GetError();
  EXPECT_TRUE(screen->paintsOnCpu());
  engine::DrawList list;
  list.background = {0.1f, 0.1f, 0.3f, 1};
  list.items = {Box({540, 960}, {800, 1400}, {0.8f, 0.8f, 0.8f, 1}), Box({300, 300}, {200, 200}, {1, 0, 0, 1})};
  engine::DrawList shown;
  bool painted = false;
  const auto frame = [&] {
    if (screen->Paint(list, painted ? &shown : nullptr)) screen->Show(false);
    shown = list;
    painted = true;
    return DifferingFromWhole(list);
  };
  EXPECT_EQ(frame(), 0);
  list.items[1].center = {700, 1500};  // moved: where it was is painted over too
  EXPECT_EQ(frame(), 0);

  SDL_SetWindowSize(window, 60, 100);
  SDL_PumpEvents();
  int width = 0, height = 0;
  screen->OutputSize(width, height);
  EXPECT_EQ(width, 60);
  EXPECT_EQ(height, 100);
  list.items[1].shape = engine::ImageShape::Circle;
  EXPECT_EQ(frame(), 0);
}

}  // namespace
