#pragma once
#include <SDL.h>

#include <functional>
#include <string>

#include "app/PointerFeed.h"
#include "engine/render/DrawList.h"

namespace engine {
class Input;
}

namespace app {

class DesktopScreen;
class GameApp;

// One frame of the game in a window, the same on every platform that has one: the window's
// events (the left button or the first finger as the pointer, Escape or the back button as the
// back key), the world's frame, the notices, and the picture when it changed. The desktop runs
// it in a loop of its own; the browser once per animation frame.
class WindowLoop {
 public:
  using NoticeSink = std::function<void(const std::string&)>;
  WindowLoop(SDL_Window* window, DesktopScreen& screen, GameApp& game, NoticeSink showNotice);

  // False once the window closed or the game asked to quit. `input`, when given, acts after the
  // window's events, before the world's frame (a test driver's tap).
  bool Step(const std::function<void(engine::Input&)>& input = {});
  // The picture is lost (the page shown again): the next frame paints all of it.
  void MarkStale() { _stale = true; }
  // The last frame had no input and, painted on the CPU, changed only high in the list (the
  // lives flying over a page at rest): the next may wait longer.
  bool calm() const { return _calm; }

 private:
  SDL_Window* _window;
  DesktopScreen& _screen;
  GameApp& _game;
  NoticeSink _showNotice;
  PointerFeed _pointer;
  engine::DrawList _frame;
  // What the window shows: the screen paints only where a frame differs from it, and a frame
  // that paints the same picture not at all.
  engine::DrawList _shown;
  int _shownWidth = 0, _shownHeight = 0;
  bool _stale = true;
  bool _calm = false;
  Uint64 _last;
};

}  // namespace app
