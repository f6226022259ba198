#include "app/DesktopPlayer.h"

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <string>

#include "app/DesktopScreen.h"
#include "app/StopSignals.h"
#include "app/Version.h"
#include "app/WindowLoop.h"
#include "engine/backends/SdlRenderer.h"

namespace app {

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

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

// For timing the start (--frames): when the first frame went to the display, in microseconds of
// the Unix clock, which the caller compares with when it started the game.
void PrintFirstFrameShown() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::cout << "first frame shown " << std::chrono::duration_cast<std::chrono::microseconds>(now).count() << std::endl;
}

}  // namespace

int RunDesktopPlayer(GameConfig config, int fps, int frames) {
  if (!HasDisplay()) return NoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
  // Our own SIGINT/SIGTERM handlers flush the save; SDL's would only post a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  DesktopScreen::SetHints();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return NoDisplay(SDL_GetError());

  SdlSession sdl;
  sdl.window = SDL_CreateWindow("Energy Idle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl.window) return NoDisplay(SDL_GetError());
  SDL_SetWindowMinimumSize(sdl.window, kWindowWidth / 4, kWindowHeight / 4);

  // The game (its save, assets and first scene) starts on a thread of its own while this one
  // opens the window's renderer: where there is no graphics card, trying OpenGL before the
  // software renderer takes about as long. Nothing of the game is touched here until it is up;
  // its audio opens the sound device on a thread of its own.
  config.headless = false;
  const std::filesystem::path assetsDir = config.assetsDir;
  std::future<std::unique_ptr<GameApp>> starting = std::async(
      std::launch::async, [config = std::move(config)]() mutable { return std::make_unique<GameApp>(std::move(config)); });
  std::unique_ptr<GameApp> started;  // outlives the painter, which reports to its log
  engine::SdlRenderer painter(assetsDir);
  const std::unique_ptr<DesktopScreen> screen = DesktopScreen::Open(sdl.window, painter);
  const std::string screenError = screen ? "" : SDL_GetError();
  started = starting.get();  // rethrows what stopped the start
  GameApp& game = *started;
  painter.ReportTo(game.log());
  if (!screen) return NoDisplay(screenError);
  if (std::string notice = game.TakeNotice(); !notice.empty()) {
    ShowNotice(sdl.window, notice);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Energy Idle", notice.c_str(), sdl.window);
  }

  WindowLoop loop(sdl.window, *screen, game, [&](const std::string& notice) { ShowNotice(sdl.window, notice); });
  const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
  const double frameSeconds = 1.0 / fps;
  for (int frame = 1; !StopRequested(); ++frame) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const bool goesOn = loop.Step();
    if (frame == 1 && frames > 0) PrintFirstFrameShown();
    if (!goesOn || frame == frames) break;
    // Vsync paces a 60 Hz display; a faster one (or none) waits out the rest of the frame. While
    // only the lives fly over a page at rest, frames come at half the rate: they still drift
    // smoothly, for half the work.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(ticksPerSecond);
    const double wanted = loop.calm() ? 2 * frameSeconds : frameSeconds;
    if (spent < wanted) SDL_Delay(static_cast<Uint32>((wanted - spent) * 1000));
  }
  game.Flush();
  return StopExitCode();
}

}  // namespace app
