// What a move of the merge puzzle costs with no window: the shipped puzzle scene, run as the
// driver runs it, swiped left and right in turn; one iteration is the press, the drag that makes
// the move (pass, merges, spawn, game-over check) and the release, plus the frames in which the
// tiles slide home. A game that ends is started again outside the timing.
#include <benchmark/benchmark.h>

#include <memory>

#include "MainScene.h"
#include "app/GameApp.h"
#include "engine/core/World.h"
#include "minigames/puzzle/SquareManager.h"

namespace {

struct Puzzle {
  Puzzle() : folder("puzzle") {
    app::GameConfig config;
    config.assetsDir = ENERGY_IDLE_ASSETS;
    config.savePath = folder.path / "save.db";
    config.epoch = 1'700'000'000;
    config.startScene = "puzzle";
    game = std::make_unique<app::GameApp>(config);
    Frame();
  }
  void Frame(void (*input)(engine::Input&, float) = nullptr, float dx = 0) {
    game->virtualClock()->Advance(1.0 / 60);
    engine::World& world = game->world();
    world.input().BeginFrame();
    if (input) input(world.input(), dx);
    world.Frame(1.0 / 60);
  }
  SquareManager& manager() { return *game->world().root().GetComponentInChildren<SquareManager>(); }

  bench::SaveFolder folder;
  std::unique_ptr<app::GameApp> game;
};

void BM_PuzzleMove(benchmark::State& state) {
  Puzzle puzzle;
  const int slideFrames = static_cast<int>(state.range(0));
  SquareManager* manager = &puzzle.manager();
  float dx = 300;
  for (auto _ : state) {
    puzzle.Frame([](engine::Input& in, float) { in.PointerDown({540, 900}); });
    puzzle.Frame([](engine::Input& in, float d) { in.PointerMove({540 + d, 900}); }, dx);
    puzzle.Frame([](engine::Input& in, float d) { in.PointerUp({540 + d, 900}); }, dx);
    for (int frame = 0; frame < slideFrames; ++frame) puzzle.Frame();
    dx = -dx;
    if (manager->stop) {
      state.PauseTiming();
      manager->Restart(false);
      puzzle.Frame();
      manager = &puzzle.manager();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PuzzleMove)->Arg(0)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
