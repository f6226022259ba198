#pragma once
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/backends/SdlRenderer.h"
#include "engine/render/DrawList.h"

namespace app {

// How the window shows its frames. Where pictures are drawn by the CPU anyway (no graphics card:
// SDL's software renderer, or OpenGL on a software rasteriser such as llvmpipe), each frame is
// painted straight into the window's own surface and only the areas that changed are sent to the
// display; elsewhere through an accelerated renderer, into a frame kept between frames.
class DesktopScreen {
 public:
  // The hints the screen relies on, set before SDL starts (and so before any other thread reads
  // them): where the screen paints on the CPU, the window system shows its surface as it is.
  static void SetHints();
  // Null when the window gets no renderer at all; SDL_GetError() says why.
  static std::unique_ptr<DesktopScreen> Open(SDL_Window* window, engine::SdlRenderer& painter);
  ~DesktopScreen();
  DesktopScreen(const DesktopScreen&) = delete;
  DesktopScreen& operator=(const DesktopScreen&) = delete;

  // The size frames are painted at, in pixels (more than the window's points on HiDPI).
  void OutputSize(int& width, int& height);
  // Paints where `list` differs from `shown`, the list painted last (null when not known: all
  // of it is painted); Show() then puts it on the display. False when nothing changed: there is
  // nothing to show.
  bool Paint(const engine::DrawList& list, const engine::DrawList* shown);
  // `whole`: the display lost the picture (exposed, shown again), so all of it goes again.
  void Show(bool whole);
  bool paintsOnCpu() const { return _onCpu; }
  // Painting on the CPU, the frames have changed only high in the list for a while: the lives
  // flying over a page at rest.
  bool onlyTopChanging() const { return _onCpu && _painter.OnlyTopChanging(_renderer); }

 private:
  DesktopScreen(SDL_Window* window, engine::SdlRenderer& painter) : _window(window), _painter(painter) {}
  // The window's surface and a software renderer on it, made again when the window's size
  // changes (SDL then hands out a new surface). False when the window has none.
  bool HoldSurface();
  void DropRenderer();

  SDL_Window* _window;
  engine::SdlRenderer& _painter;
  bool _onCpu = false;
  SDL_Renderer* _renderer = nullptr;
  SDL_Surface* _surface = nullptr;  // the window's, while painting on the CPU
  int _surfaceWidth = 0, _surfaceHeight = 0;
  std::vector<SDL_Rect> _painted;  // since the last Show
};

}  // namespace app
