// What one frame of a busy scene costs with no window: 1,000 objects of texts, images, buttons
// and looping clips (100 cards of 10), through the frame loop alone and with the draw list the
// window would paint. Also the time to build that scene from its files, and a frame of the
// game's own main scene as the driver runs it (its save on disk), with nothing bought, with all
// 21 businesses bought and automated, and with those late in a game, and while collected energy
// flies to the header, counting the heap allocations of the game thread.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "AllocationCount.h"
#include "MainScene.h"
#include "app/demo/RegisterAppTypes.h"
#include "engine/core/World.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneList.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/DrawList.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiSystem.h"
#include "game/RegisterGameTypes.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCards = 100;  // of 10 objects each

// A business card's shape: panel, texts, a pulsing bubble, a progress bar and a button.
constexpr const char* kCard = R"({
  "params": {"title": null},
  "object": {
    "size": [1000, 300],
    "components": [{"type": "Image", "shape": "round", "color": "#1d2b4f"}],
    "children": [
      {"name": "Title", "position": [-200, 90], "size": [560, 70],
       "components": [{"type": "Text", "text": "$title", "fontSize": 48}]},
      {"name": "Income", "position": [-200, 20], "size": [560, 60],
       "components": [{"type": "Text", "text": "<b>12.07M</b> / s", "richText": true, "fontSize": 40}]},
      {"name": "Icon", "position": [-420, 0], "size": [120, 120],
       "components": [{"type": "Image", "shape": "circle", "color": "#ffc71a"}]},
      {"name": "Progress", "position": [-100, -60], "size": [700, 30],
       "components": [{"type": "Image", "color": "#2a9d4b", "fillAmount": 0.4}]},
      {"name": "Bubble", "position": [380, 80], "size": [140, 140],
       "components": [{"type": "Image", "shape": "circle", "color": "#ffffff"},
                      {"type": "Animation", "playOnShow": "pulse",
                       "inlineClips": [{"name": "pulse", "length": 1, "loop": true,
                                        "tracks": [{"path": "", "property": "scale", "keys": [[0, 1], [0.5, 1.2], [1, 1]]}]}]}]},
      {"name": "Total", "position": [380, 80], "size": [140, 60],
       "components": [{"type": "Text", "text": "1.5K", "fontSize": 36, "color": "#000000"}]},
      {"name": "Buy", "position": [300, -90], "size": [300, 90],
       "components": [{"type": "Image", "shape": "round", "color": "#2a9d4b"}, {"type": "Button"}],
       "children": [{"name": "Label", "size": [280, 80], "components": [{"type": "Text", "text": "Upgrade", "fontSize": 36}]}]},
      {"name": "Level", "position": [-420, -100], "size": [120, 50],
       "components": [{"type": "Text", "text": "Lv. 25", "fontSize": 32}]}
    ]
  }
})";

// A throwaway assets folder holding the bench scene.
class BenchAssets {
 public:
  BenchAssets() {
    folder = fs::temp_directory_path() / fmt::format("energy-idle-bench-{}", ::getpid());
    fs::create_directories(folder / "scenes" / "prefabs");
    std::ofstream(folder / "scenes" / "build.json") << R"({"scenes": ["bench"]})";
    std::ofstream(folder / "scenes" / "prefabs" / "BenchCard.json") << kCard;
    std::string cards;
    for (int i = 0; i < kCards; ++i)
      cards += fmt::format(
          R"({}{{"template": "BenchCard", "name": "Card{}", "position": [0, {}], "params": {{"title": "Business {}"}}}})",
          i ? ",\n" : "", i, 800 - i * 320, i + 1);
    std::ofstream(folder / "scenes" / "bench.json") << fmt::format(R"({{"objects": [
      {{"name": "Camera", "components": [{{"type": "Camera"}}]}},
      {{"name": "Pages", "components": [{{"type": "Canvas", "screenSpace": false}}], "children": [{}]}}]}})",
                                                                   cards);
  }
  ~BenchAssets() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  fs::path folder;
};

struct BenchGame {
  explicit BenchGame(const fs::path& folder)
      : assets(std::make_unique<engine::AssetLibrary>(folder)),
        scenes(folder, *assets),
        world(store, clock, log),
        ui(world) {
    log.Capture();
    RegisterGameTypes(engine::Registry::Get());
    app::RegisterAppTypes(engine::Registry::Get());
    world.AddSystem(ui);
    world.SetSceneSource(&scenes);
    world.LoadSceneNow(0);
  }
  engine::MemoryPrefStore store;
  engine::VirtualClock clock{1'700'000'000};
  engine::Log log;
  std::unique_ptr<engine::AssetLibrary> assets;
  engine::SceneList scenes;
  engine::World world;
  engine::UiSystem ui;
};

size_t CountObjects(const engine::Object& object) {
  size_t count = 1;
  for (const auto& child : object.children()) count += CountObjects(*child);
  return count;
}

void BM_Frame(benchmark::State& state) {
  BenchAssets files;
  BenchGame game(files.folder);
  for (auto _ : state) game.world.Frame(1.0 / 60);
  state.counters["objects"] = static_cast<double>(CountObjects(game.world.root()) - 1);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_FrameWithDrawList(benchmark::State& state) {
  BenchAssets files;
  BenchGame game(files.folder);
  engine::DrawList list;
  for (auto _ : state) {
    game.world.Frame(1.0 / 60);
    engine::BuildDrawList(game.world, list);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["drawItems"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_FrameWithDrawList)->Unit(benchmark::kMicrosecond);

// A scene change: the old scene goes, the new one is built from its (already parsed) files.
void BM_SceneLoad(benchmark::State& state) {
  BenchAssets files;
  BenchGame game(files.folder);
  for (auto _ : state) game.world.LoadSceneNow(0);
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

// The game thread's heap allocations over the frames of a run: their mean a frame
// (`frameAllocs`) and the share of frames with none (`allocFreeFrames`).
class FrameAllocations {
 public:
  void Frame(bench::MainScene& scene) {
    bench::AllocationCount::Start();
    scene.Frame();
    const uint64_t allocations = bench::AllocationCount::Stop();
    _total += allocations;
    _framesWithout += allocations == 0;
  }
  void Report(benchmark::State& state) const {
    state.counters["frameAllocs"] = benchmark::Counter(static_cast<double>(_total), benchmark::Counter::kAvgIterations);
    state.counters["allocFreeFrames"] =
        benchmark::Counter(static_cast<double>(_framesWithout), benchmark::Counter::kAvgIterations);
  }

 private:
  uint64_t _total = 0;
  uint64_t _framesWithout = 0;
};

// The main scene: range(0) is what the player holds (bench::Holding): 0 nothing bought, 1 all
// 21 businesses automated, 2 the same late in a game.
void BM_MainSceneFrame(benchmark::State& state) {
  bench::MainScene scene("frame", static_cast<bench::Holding>(state.range(0)));
  engine::DrawList list;
  FrameAllocations frames;
  uint64_t drawAllocations = 0;
  std::chrono::steady_clock::duration drawTime{};
  engine::BuildDrawList(scene.game->world(), list);  // its storage grown, as a window open a while
  for (auto _ : state) {
    frames.Frame(scene);
    const auto drawStart = std::chrono::steady_clock::now();
    bench::AllocationCount::Start();
    engine::BuildDrawList(scene.game->world(), list);
    drawAllocations += bench::AllocationCount::Stop();
    drawTime += std::chrono::steady_clock::now() - drawStart;
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["objects"] = static_cast<double>(CountObjects(scene.game->world().root()) - 1);
  state.counters["drawItems"] = static_cast<double>(list.items.size());
  frames.Report(state);
  state.counters["drawListAllocs"] =
      benchmark::Counter(static_cast<double>(drawAllocations), benchmark::Counter::kAvgIterations);
  state.counters["drawListUs"] = benchmark::Counter(std::chrono::duration<double, std::micro>(drawTime).count(),
                                                    benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MainSceneFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The main scene with all 21 businesses automated while the player collects the first one every
// 1.5 s, its burst of energy in the air for 0.6 s of that. The collection's own call (a tap, not
// a frame) is left out of time and counts; one collection before the run has warmed the burst up,
// so the flying energy itself allocates nothing. `flying` is the share of frames with energy in
// the air.
void BM_MainSceneCollecting(benchmark::State& state) {
  constexpr int kFramesApart = 90;
  bench::MainScene scene("collecting", bench::Holding::automated);
  engine::World& world = scene.game->world();
  engine::Component* business = world.Find("Page1/N1")->GetComponentByType("N1");
  const auto* burst = world.Find("Page1/N1/Burst")->GetComponent<engine::ParticleSystem>();
  const auto collect = [&] { business->typeInfo()->Invoke(*business, "Harvest", {}); };
  collect();
  for (int i = 0; i < kFramesApart; ++i) scene.Frame();
  engine::DrawList list;
  FrameAllocations frames;
  uint64_t framesFlying = 0;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % kFramesApart == 0) {
      state.PauseTiming();
      collect();
      state.ResumeTiming();
    }
    frames.Frame(scene);
    engine::BuildDrawList(world, list);
    benchmark::DoNotOptimize(list.items.data());
    framesFlying += !burst->particles().empty();
  }
  if (framesFlying == 0) state.SkipWithError("no collection sent energy flying");
  frames.Report(state);
  state.counters["flying"] = benchmark::Counter(static_cast<double>(framesFlying), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MainSceneCollecting)->Unit(benchmark::kMicrosecond);

}  // namespace
