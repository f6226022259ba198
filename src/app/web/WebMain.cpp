// The game in a browser page: the same game as the desktop window, on the page's canvas, run once
// per animation frame, its save in the browser's storage. The page (tools/web.d/page) calls the
// functions exported here: the back gesture, the page hidden, and the test driver's lines.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "app/DesktopScreen.h"
#include "app/GameApp.h"
#include "app/WindowLoop.h"
#include "app/web/PageDriver.h"
#include "engine/backends/SdlRenderer.h"
#include "engine/backends/web/BrowserPage.h"
#include "engine/backends/web/BrowserStorage.h"
#include "engine/backends/web/BrowserTransfer.h"
#include "engine/core/World.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/time/Clock.h"
#include "localisation/SaveTexts.h"

namespace {

struct WebGame {
  SDL_Window* window = nullptr;
  std::unique_ptr<app::GameApp> game;
  std::unique_ptr<engine::SdlRenderer> painter;
  std::unique_ptr<app::DesktopScreen> screen;
  std::unique_ptr<app::WindowLoop> loop;
  std::unique_ptr<app::PageDriver> driver;
  uint64_t persisted = 0;  // the last commit sent to the browser's storage
  bool backPending = false;
  bool shown = false;  // the first frame ran
  // The time of the last frames' work (events, world, draw list, paint), for the page's figures.
  std::array<double, 120> frameMs{};
  size_t frames = 0;
};

WebGame* g_game = nullptr;

void Persist(WebGame& web) {
  const uint64_t saved = web.game->store().Saved();
  if (saved == web.persisted) return;
  web.persisted = saved;
  engine::BrowserStorage::Persist();
}

void Frame() {
  WebGame& web = *g_game;
  const bool back = std::exchange(web.backPending, false);
  auto input = web.driver->TakeInput();
  const double start = emscripten_get_now();
  const bool open = web.loop->Step([&](engine::Input& in) {
    if (back) in.BackKey();
    if (input) input(in);
  });
  web.frameMs[web.frames++ % web.frameMs.size()] = emscripten_get_now() - start;
  Persist(web);
  if (!std::exchange(web.shown, true)) engine::BrowserPage::Started();
  if (!open) {
    // The game asked to quit (back on its first screen): the page goes back as an app would close.
    web.game->Flush();
    Persist(web);
    emscripten_cancel_main_loop();
    engine::BrowserPage::Leave();
  }
}

// Said once at the start when the save is not kept; the desktop's own texts where it has them.
std::string StorageNotice(engine::BrowserStorage::State storage) {
  if (!storage.owner) return SaveOpenElsewhere(SaveInThisBrowser());
  if (!storage.persistent) return SaveNotKeptByBrowser();
  return "";
}

void Start(engine::BrowserStorage::State storage) {
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  app::DesktopScreen::SetHints();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::BrowserPage::Fail(std::string("the page cannot start the game: ") + SDL_GetError());
    return;
  }
  auto* web = new WebGame;
  int width = 0, height = 0;
  engine::BrowserPage::ViewSize(width, height);
  web->window = SDL_CreateWindow("Energy Idle", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!web->window) {
    engine::BrowserPage::Fail(std::string("the page has no canvas to draw on: ") + SDL_GetError());
    return;
  }
  app::GameConfig config;
  config.headless = false;
  config.assetsDir = "/assets";
  config.savePath = std::string(engine::BrowserStorage::Folder()) + "/save.db";
  config.epoch = engine::RealClock().Now();
  config.seed = std::random_device{}();
  try {
    web->game = std::make_unique<app::GameApp>(std::move(config));
  } catch (const std::exception& e) {
    engine::BrowserPage::Fail(e.what());
    return;
  }
  web->game->UseTransfer(std::make_unique<engine::BrowserTransfer>());
  web->painter = std::make_unique<engine::SdlRenderer>(web->game->config().assetsDir, &web->game->log());
  web->screen = app::DesktopScreen::Open(web->window, *web->painter);
  if (!web->screen) {
    engine::BrowserPage::Fail(std::string("the page cannot draw: ") + SDL_GetError());
    return;
  }
  web->loop = std::make_unique<app::WindowLoop>(web->window, *web->screen, *web->game,
                                                [](const std::string& notice) { engine::BrowserPage::Notice(notice); });
  web->driver = std::make_unique<app::PageDriver>(*web->game);
  g_game = web;
  for (const std::string& notice : {StorageNotice(storage), web->game->TakeNotice()})
    if (!notice.empty()) engine::BrowserPage::Notice(notice);
  engine::BrowserStorage::OnRefused([] { engine::BrowserPage::Notice(SaveNotKeptByBrowser()); });
  emscripten_set_main_loop(Frame, 0, 0);
}

}  // namespace

extern "C" {

// The back gesture or button (the page's history), handled at the next frame as the back key.
EMSCRIPTEN_KEEPALIVE void energy_idle_back() {
  if (g_game) g_game->backPending = true;
}

// The page is hidden or closing: the music pauses, and everything is written now and sent to the
// browser's storage.
EMSCRIPTEN_KEEPALIVE void energy_idle_hidden() {
  if (!g_game) return;
  g_game->game->SetInBackground(true);
  g_game->game->Flush();
  g_game->persisted = g_game->game->store().Saved();
  engine::BrowserStorage::Persist();
}

// The page is shown again: the music goes on.
EMSCRIPTEN_KEEPALIVE void energy_idle_shown() {
  if (g_game) g_game->game->SetInBackground(false);
}

// The mean time of the last frames' work in milliseconds (0 before the first frame).
EMSCRIPTEN_KEEPALIVE double energy_idle_frame_ms() {
  if (!g_game || g_game->frames == 0) return 0;
  const size_t count = std::min(g_game->frames, g_game->frameMs.size());
  double sum = 0;
  for (size_t i = 0; i < count; ++i) sum += g_game->frameMs[i];
  return sum / static_cast<double>(count);
}

// One test-driver line; the answer's lines, or "error: ..." when it fails.
EMSCRIPTEN_KEEPALIVE const char* energy_idle_run(const char* line) {
  static std::string answer;
  answer = g_game ? g_game->driver->Run(line) : "error: the game has not started yet";
  return answer.c_str();
}

}  // extern "C"

int main() {
  engine::BrowserStorage::Load(Start);
  return 0;
}
