// What the physics costs: one step of the shipped ride scene (the simulation with its contact
// reports, and the whole frame around it at one step a frame), one step of a pile of 1,000
// boxes dropped on a floor, and one ray cast from the camera through a point of the screen.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "Smoke.h"
#include "app/GameApp.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/time/Clock.h"

namespace {

namespace fs = std::filesystem;

// The ride as the driver runs it, a second after it starts, the car on the course.
struct Ride {
  Ride() {
    folder = fs::temp_directory_path() / fmt::format("energy-idle-bench-ride-{}", ::getpid());
    fs::create_directories(folder);
    app::GameConfig config;
    config.assetsDir = ENERGY_IDLE_ASSETS;
    config.savePath = folder / "save.db";
    config.epoch = 1'700'000'000;
    config.startScene = "ride";
    game = std::make_unique<app::GameApp>(config);
    for (int i = 0; i < 50; ++i) Frame();
  }
  ~Ride() {
    game.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  void Frame() {
    game->virtualClock()->Advance(0.02);
    game->world().input().BeginFrame();
    game->world().Frame(0.02);  // one physics step a frame
  }
  engine::PhysicsWorld& physics() { return *game->world().service<engine::PhysicsWorld>(); }

  fs::path folder;
  std::unique_ptr<app::GameApp> game;
};

void BM_RideStep(benchmark::State& state) {
  Ride ride;
  for (auto _ : state) ride.physics().PhysicsStep(ride.game->world());
  state.counters["bodies"] = static_cast<double>(ride.physics().bodyCount());
}
BENCHMARK(BM_RideStep)->Unit(benchmark::kMicrosecond);

void BM_RideFrame(benchmark::State& state) {
  Ride ride;
  engine::DrawList list;
  for (auto _ : state) {
    ride.Frame();
    engine::BuildDrawList(ride.game->world(), list);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["drawItems"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_RideFrame)->Unit(benchmark::kMicrosecond);

void BM_CameraRay(benchmark::State& state) {
  Ride ride;
  engine::World& world = ride.game->world();
  int hits = 0;
  for (auto _ : state) {
    const engine::Camera* camera = engine::ActiveCamera(world.root());
    // Below the screen's centre, where the course runs under the car.
    const auto hit = ride.physics().Raycast(camera->ScreenPointToRay({540, 800}));
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hitShare"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CameraRay)->Unit(benchmark::kMicrosecond);

// 1,000 boxes in ten layers of 10 x 10, a little apart, dropped on a floor: the steps of the
// first four seconds, while they fall, hit, topple and settle.
void BM_ThousandBodies(benchmark::State& state) {
  engine::RegisterEngineTypes(engine::Registry::Get());
  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock{1'700'000'000};
  engine::Log log;
  log.Capture();
  engine::PhysicsWorld physics;
  engine::World world(prefs, clock, log);
  world.AddSystem(physics);
  world.SetService<engine::PhysicsWorld>(&physics);
  engine::Object& floor = world.CreateObject("Floor");
  floor.position = {0, -0.5f, 0};
  floor.AddComponent<engine::BoxCollider>().size = {100, 1, 100};
  for (int layer = 0; layer < 10; ++layer)
    for (int row = 0; row < 10; ++row)
      for (int column = 0; column < 10; ++column) {
        engine::Object& box = world.CreateObject("Box");
        box.position = {column * 1.3f - 6 + layer * 0.1f, 1 + layer * 1.2f, row * 1.3f - 6};
        box.rotation = {0, layer * 7.0f, 0};
        box.AddComponent<engine::RigidBody>();
        box.AddComponent<engine::BoxCollider>().size = {1, 1, 1};
      }
  world.Frame(0);
  for (auto _ : state) physics.PhysicsStep(world);
  state.counters["bodies"] = static_cast<double>(physics.bodyCount());
}
BENCHMARK(BM_ThousandBodies)->Iterations(bench::Iterations(200))->Unit(benchmark::kMicrosecond);

}  // namespace
