#include "app/WindowLoop.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/DesktopScreen.h"
#include "app/GameApp.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformTransfer.h"
#include "engine/render/Letterbox.h"

namespace app {

namespace {

// A frame longer than this (the window dragged, the machine asleep) counts as this long, so
// game time does not leap; the wall clock still moves, as it would on a phone.
constexpr double kLongestFrame = 0.25;

// Whether a window event sends the app to the background (true) or brings it back (false).
std::optional<bool> InBackground(Uint8 windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      return false;
    default:
      return std::nullopt;
  }
}

}  // namespace

WindowLoop::WindowLoop(SDL_Window* window, DesktopScreen& screen, GameApp& game, NoticeSink showNotice)
    : _window(window),
      _screen(screen),
      _game(game),
      _showNotice(std::move(showNotice)),
      _last(SDL_GetPerformanceCounter()) {}

bool WindowLoop::Step(const std::function<void(engine::Input&)>& input) {
  engine::World& world = _game.world();  // a restore or a fresh start brings a new one
  _pointer.BeginFrame(world.input());
  int width = 0, height = 0;
  _screen.OutputSize(width, height);
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
  auto canvasAt = [&](int x, int y) { return engine::MouseToCanvas(x, y, windowWidth, windowHeight, width, height); };
  SDL_Event event;
  bool heard = false;  // input of the player's
  while (SDL_PollEvent(&event)) {
    heard = heard || event.type != SDL_WINDOWEVENT;
    switch (event.type) {
      case SDL_QUIT:
        return false;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
          _pointer.Down(world.input(), canvasAt(event.button.x, event.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
          _pointer.Up(world.input(), canvasAt(event.button.x, event.button.y));
        break;
      case SDL_MOUSEMOTION:
        world.input().PointerMove(canvasAt(event.motion.x, event.motion.y));
        break;
      case SDL_DROPFILE:  // a save code's file, to import
        if (event.drop.file) _game.transfer().Dropped(event.drop.file);
        SDL_free(event.drop.file);
        break;
      case SDL_WINDOWEVENT:  // shown again, exposed, resized: paint afresh
        _stale = true;
        if (const auto background = InBackground(event.window.event)) _game.SetInBackground(*background);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        _game.SetInBackground(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        _game.SetInBackground(false);
        break;
      case SDL_KEYDOWN:
        if ((event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) && !event.key.repeat)
          world.input().BackKey();
        break;
      default:
        break;
    }
  }
  if (input) input(world.input());

  const Uint64 now = SDL_GetPerformanceCounter();
  const double elapsed = static_cast<double>(now - _last) / static_cast<double>(SDL_GetPerformanceFrequency());
  _last = now;
  world.Frame(std::clamp(elapsed, 0.0, kLongestFrame));
  if (std::string notice = _game.TakeNotice(); !notice.empty()) _showNotice(notice);

  engine::BuildDrawList(world, _frame);
  const bool known = !_stale && width == _shownWidth && height == _shownHeight;
  const bool painted = _screen.Paint(_frame, known ? &_shown : nullptr);
  _game.EndFrame();
  if (painted) {
    _screen.Show(_stale);
    std::swap(_shown, _frame);
    _shownWidth = width;
    _shownHeight = height;
    _stale = false;
  }
  _calm = !heard && !input && _screen.onlyTopChanging();
  return !_game.world().quitRequested();
}

}  // namespace app
