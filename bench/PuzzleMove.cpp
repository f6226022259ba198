// What a move of the merge puzzle costs with no window: the shipped puzzle scene, run as the
// driver runs it, swiped left and right in turn; one iteration is the press, the drag that makes
// the move (pass, merges, spawn, game-over check) and the release, plus the frames in which the
// tiles slide home. A game that ends is started again outside the timing.
#include <benchmark/benchmark.h>

#include <functional>
#include <iterator>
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
  void Frame(const std::function<void(engine::Input&)>& input = {}) {
    game->virtualClock()->Advance(1.0 / 60);
    engine::World& world = game->world();
    world.input().BeginFrame();
    if (input) input(world.input());
    world.Frame(1.0 / 60);
  }
  SquareManager& manager() { return *game->world().root().GetComponentInChildren<SquareManager>(); }

  bench::SaveFolder folder;
  std::unique_ptr<app::GameApp> game;
};

void BM_PuzzleMove(benchmark::State& state) {
  // Left, up, right, down in turn: every game ends, unlike two opposite directions alone.
  constexpr engine::Vec2 kFrom{540, 900};
  constexpr engine::Vec2 kDrags[] = {{-300, 0}, {0, 300}, {300, 0}, {0, -300}};
  Puzzle puzzle;
  const int slideFrames = static_cast<int>(state.range(0));
  SquareManager* manager = &puzzle.manager();
  size_t turn = 0;
  int64_t games = 0;
  for (auto _ : state) {
    const engine::Vec2 to = kFrom + kDrags[turn++ % std::size(kDrags)];
    puzzle.Frame([&](engine::Input& in) { in.PointerDown(kFrom); });
    puzzle.Frame([&](engine::Input& in) { in.PointerMove(to); });
    puzzle.Frame([&](engine::Input& in) { in.PointerUp(to); });
    for (int frame = 0; frame < slideFrames; ++frame) puzzle.Frame();
    if (manager->stop) {
      state.PauseTiming();
      ++games;
      manager->Restart(false);
      puzzle.Frame();
      manager = &puzzle.manager();
      state.ResumeTiming();
    }
  }
  state.counters["games"] = static_cast<double>(games);
}
BENCHMARK(BM_PuzzleMove)->Arg(0)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
