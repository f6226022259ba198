#include "app/DesktopScreen.h"

#include <SDL_opengl.h>

#include <array>
#include <string_view>

namespace app {

namespace {

// Whether `renderer` draws on the CPU: SDL's own software renderer, or OpenGL on one of Mesa's
// software rasterisers. There every frame a renderer presents is a copy of the whole window,
// which costs more than painting the frame did.
bool DrawsOnCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (!std::string_view(info.name).starts_with("opengl")) return false;
  // The renderer's context is current on this thread once it is made.
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* device = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
  if (!device) return false;
  const std::string_view name(device);
  constexpr std::array<std::string_view, 4> kSoftware{"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
  for (std::string_view software : kSoftware)
    if (name.find(software) != std::string_view::npos) return true;
  return false;
}

// A driver named in SDL_RENDER_DRIVER (other than "software") is the user's choice, kept as it is.
bool RendererChosen() {
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return chosen && *chosen && std::string_view(chosen) != "software";
}

}  // namespace

// Else SDL would show the window's surface through a renderer of its own, the whole window each
// time. Only the window's surface reads it, which the screen takes only when it paints on the CPU.
void DesktopScreen::SetHints() { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); }

std::unique_ptr<DesktopScreen> DesktopScreen::Open(SDL_Window* window, engine::SdlRenderer& painter) {
  std::unique_ptr<DesktopScreen> screen(new DesktopScreen(window, painter));
  SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (accelerated && (RendererChosen() || !DrawsOnCpu(accelerated))) {
    screen->_renderer = accelerated;
    return screen;
  }
  if (accelerated) SDL_DestroyRenderer(accelerated);
  screen->_onCpu = true;
  if (!screen->HoldSurface()) return nullptr;
  return screen;
}

DesktopScreen::~DesktopScreen() { DropRenderer(); }

void DesktopScreen::DropRenderer() {
  if (!_renderer) return;
  _painter.Forget(_renderer);
  SDL_DestroyRenderer(_renderer);
  _renderer = nullptr;
  _surface = nullptr;
}

bool DesktopScreen::HoldSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(_window);
  if (_renderer && surface == _surface && surface->w == _surfaceWidth && surface->h == _surfaceHeight) return true;
  DropRenderer();
  if (!surface) return false;
  _renderer = SDL_CreateSoftwareRenderer(surface);
  if (!_renderer) return false;
  _painter.PaintsOnto(_renderer, surface);
  _surface = surface;
  _surfaceWidth = surface->w;
  _surfaceHeight = surface->h;
  return true;
}

void DesktopScreen::OutputSize(int& width, int& height) {
  width = height = 0;
  if (!_onCpu) {
    SDL_GetRendererOutputSize(_renderer, &width, &height);
  } else if (HoldSurface()) {
    width = _surfaceWidth;
    height = _surfaceHeight;
  }
}

bool DesktopScreen::Paint(const engine::DrawList& list, const engine::DrawList* shown) {
  if (!_onCpu) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    return _painter.DrawChanges(list, shown, _renderer, width, height);
  }
  if (!HoldSurface()) return false;
  const auto areas = _painter.PaintChanges(list, shown, _renderer, _surfaceWidth, _surfaceHeight);
  if (areas.empty()) return false;
  SDL_RenderFlush(_renderer);
  _painted.insert(_painted.end(), areas.begin(), areas.end());
  return true;
}

void DesktopScreen::Show(bool whole) {
  if (!_onCpu) {
    SDL_RenderPresent(_renderer);
    return;
  }
  if (_surface && whole)
    SDL_UpdateWindowSurface(_window);
  else if (_surface && !_painted.empty())
    SDL_UpdateWindowSurfaceRects(_window, _painted.data(), static_cast<int>(_painted.size()));
  _painted.clear();
}

}  // namespace app
