#pragma once
// The game's main scene as it ships, run as the driver runs it (its save on disk, a virtual
// wall clock moved by every frame), after its first twenty seconds: every start-up step done (the
// last of the four life spawners comes on at 15 s).
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "engine/core/World.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/time/Clock.h"
#include "state/BigNum.h"
#include "state/Keys.h"

namespace bench {

// A folder of its own for the save, removed afterwards; under $ENERGY_IDLE_BENCH_DIR if set
// (use one on the device the game saves to), else the system's temporary folder.
struct SaveFolder {
  explicit SaveFolder(const std::string& name) {
    const char* chosen = std::getenv("ENERGY_IDLE_BENCH_DIR");
    const std::filesystem::path root =
        chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path();
    path = root / fmt::format("energy-idle-bench-{}-{}", ::getpid(), name);
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~SaveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;

  std::filesystem::path path;
};

// What the player holds: nothing bought; all 21 businesses bought and automated; the same late
// in a game, every amount 60 digits and more (past the small-text and one-limb sizes).
enum class Holding { nothing, automated, lateGame };

struct MainScene {
  MainScene(const std::string& name, Holding holding) : folder(name) {
    app::GameConfig config;
    config.assetsDir = ENERGY_IDLE_ASSETS;
    config.savePath = folder.path / "save.db";
    config.epoch = 1'700'000'000;
    game = std::make_unique<app::GameApp>(config);
    if (holding != Holding::nothing) {
      for (int n = 1; n <= 21; ++n) {
        const std::string prefix = keys::BusinessPrefix(n);
        keys::business::built.For(prefix).Set(game->store(), 1);
        keys::business::x10.For(prefix).Set(game->store(), 1);
        if (holding == Holding::lateGame)
          keys::business::bafIncome.For(prefix).Set(game->store(), BigNum("1" + std::string(60, '0')));
      }
      if (holding == Holding::lateGame) keys::energy.Set(game->store(), BigNum("7" + std::string(70, '0')));
      game->Restart();
    }
    for (int i = 0; i < 1200; ++i) Frame();
  }
  void Frame() {
    game->virtualClock()->Advance(1.0 / 60);
    game->world().input().BeginFrame();
    game->world().Frame(1.0 / 60);
  }

  SaveFolder folder;
  std::unique_ptr<app::GameApp> game;
};

}  // namespace bench
