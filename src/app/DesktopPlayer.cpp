#include "app/DesktopPlayer.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/DesktopScreen.h"
#include "app/PointerFeed.h"
#include "app/StopSignals.h"
#include "app/Version.h"
#include "engine/backends/SdlRenderer.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"

namespace app {

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
// A frame longer than this (the window dragged, the machine asleep) counts as this long, so
// game time does not leap; the wall clock still moves, as it would on a phone.
constexpr double kLongestFrame = 0.25;

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  // A driver named on purpose (offscreen, kmsdrm) is the user's choice.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && *driver;
}

int NoDisplay(const std::string& why) {
  std::cerr << kGameName << ": no display to open a window on (" << why
            << "); run without one with --headless --script FILE" << std::endl;
  return 1;
}

struct SdlSession {
  ~SdlSession() {
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  SDL_Window* window = nullptr;
};

// The store has already written it to the log (and so to stderr); the title keeps it in view.
void ShowNotice(SDL_Window* window, const std::string& notice) {
  SDL_SetWindowTitle(window, fmt::format("Energy Idle: {}", notice).c_str());
}

}  // namespace

int RunDesktopPlayer(GameConfig config, int fps) {
  if (!HasDisplay()) return NoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
  // Our own SIGINT/SIGTERM handlers flush the save; SDL's would only post a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return NoDisplay(SDL_GetError());

  SdlSession sdl;
  sdl.window = SDL_CreateWindow("Energy Idle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl.window) return NoDisplay(SDL_GetError());
  SDL_SetWindowMinimumSize(sdl.window, kWindowWidth / 4, kWindowHeight / 4);

  config.headless = false;
  GameApp game(std::move(config));
  engine::SdlRenderer painter(game.config().assetsDir, &game.log());
  const std::unique_ptr<DesktopScreen> screen = DesktopScreen::Open(sdl.window, painter);
  if (!screen) return NoDisplay(SDL_GetError());
  if (std::string notice = game.TakeNotice(); !notice.empty()) {
    ShowNotice(sdl.window, notice);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Energy Idle", notice.c_str(), sdl.window);
  }

  PointerFeed pointer;
  engine::DrawList frame;
  // What the window shows: a frame that would paint the same picture is not painted at all.
  engine::DrawList shown;
  int shownWidth = 0, shownHeight = 0;
  bool stale = true;
  const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
  const double frameSeconds = 1.0 / fps;
  Uint64 last = SDL_GetPerformanceCounter();
  bool open = true;
  while (open && !StopRequested() && !game.world().quitRequested()) {
    engine::World& world = game.world();  // a restore or a fresh start brings a new one
    pointer.BeginFrame(world.input());
    int width = 0, height = 0;
    screen->OutputSize(width, height);
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(sdl.window, &windowWidth, &windowHeight);
    auto canvasAt = [&](int x, int y) { return engine::MouseToCanvas(x, y, windowWidth, windowHeight, width, height); };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT:
          open = false;
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (event.button.button == SDL_BUTTON_LEFT)
            pointer.Down(world.input(), canvasAt(event.button.x, event.button.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (event.button.button == SDL_BUTTON_LEFT)
            pointer.Up(world.input(), canvasAt(event.button.x, event.button.y));
          break;
        case SDL_MOUSEMOTION:
          world.input().PointerMove(canvasAt(event.motion.x, event.motion.y));
          break;
        case SDL_WINDOWEVENT:  // shown again, exposed, resized: paint afresh
          stale = true;
          break;
        case SDL_KEYDOWN:
          if ((event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) && !event.key.repeat)
            world.input().BackKey();
          break;
        default:
          break;
      }
    }
    if (!open) break;

    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - last) / static_cast<double>(ticksPerSecond);
    last = now;
    world.Frame(std::clamp(elapsed, 0.0, kLongestFrame));
    if (std::string notice = game.TakeNotice(); !notice.empty()) ShowNotice(sdl.window, notice);

    engine::BuildDrawList(world, frame);
    const bool repaint = stale || width != shownWidth || height != shownHeight || frame != shown;
    if (repaint) screen->Paint(frame);
    game.EndFrame();
    if (repaint) {
      screen->Show(stale);
      std::swap(shown, frame);
      shownWidth = width;
      shownHeight = height;
      stale = false;
    }

    // Vsync paces a 60 Hz display; a faster one (or none) waits out the rest of the frame.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(ticksPerSecond);
    if (spent < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000));
  }
  game.Flush();
  return StopExitCode();
}

}  // namespace app
