#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "game/RegisterGameTypes.h"
#include "minigames/puzzle/SquareManager.h"
#include "minigames/puzzle/TileSlide.h"
#include "services/AnalyticsService.h"

namespace puzzle_test {

// Values by cell, [x][y] as the board indexes them; 0 is an empty cell.
using Values = std::array<std::array<int, SquareManager::kSide>, SquareManager::kSide>;

// Rows as a player sees them, top row first: {"2 . . .", ...} ("." empty).
inline Values FromRows(const std::array<std::string, SquareManager::kSide>& rows) {
  Values values{};
  for (int row = 0; row < SquareManager::kSide; ++row) {
    std::istringstream words(rows[SquareManager::kSide - 1 - row]);
    std::string word;
    for (int column = 0; column < SquareManager::kSide && words >> word; ++column)
      values[column][row] = word == "." ? 0 : std::stoi(word);
  }
  return values;
}

class CountingAnalytics final : public AnalyticsService {
 public:
  std::vector<std::string> events;
  void Report(const std::string& event, const std::string&, const std::string&) override { events.push_back(event); }
};

// A puzzle as its scene builds it: tile templates 2 to 131072, the score texts and the game-over
// panel, on a memory store; input goes in through the world's Input as the front end feeds it.
class PuzzleWorld : public testing::Test {
 public:
  static constexpr int kTemplates = 17;

  explicit PuzzleWorld(uint64_t seed = 1) : world(prefs, clock, log, seed) {
    log.Capture();
    RegisterGameTypes(engine::Registry::Get());
    world.SetService<AnalyticsService>(&analytics);
  }

  // Builds the puzzle; it starts (two tiles) when `start`.
  void Build(bool start = true, bool quadrants = false) {
    engine::Object& templates = world.CreateObject("Templates");
    templates.SetActive(false);
    for (int index = 0, value = 2; index < kTemplates; ++index, value *= 2) {
      engine::Object& tile = templates.AddChild(std::to_string(value));
      tile.AddComponent<TileSlide>();
      manager().n.push_back(&tile);
    }
    engine::Object& board = world.CreateObject("Board");
    SquareManager& m = manager();
    m.wrap = &board.AddChild("Wrap");
    m.Score = &board.AddChild("Score").AddComponent<engine::Text>();
    m.Score->text = "0";
    m.BestScore = &board.AddChild("BestScore").AddComponent<engine::Text>();
    m.Plus = &board.AddChild("Plus").AddComponent<engine::Text>();
    m.Quit = &board.AddChild("Quit");
    m.s1 = &m.Quit->AddChild("S1");
    m.s2 = &m.Quit->AddChild("S2");
    m.s3 = &m.Quit->AddChild("S3");
    for (engine::Object* hidden : {m.Quit, m.s1, m.s2, m.s3}) hidden->SetActive(false);
    m.quterSwip = quadrants;
    if (start) world.ActivatePending();
  }

  SquareManager& manager() {
    if (!_manager) _manager = &world.CreateObject("Puzzle").AddComponent<SquareManager>();
    return *_manager;
  }

  // Replaces the board with these values (the puzzle has started).
  void SetBoard(const Values& values) {
    SquareManager& m = manager();
    for (auto& column : m.Square)
      for (engine::Object*& cell : column)
        if (cell) world.DestroyNow(*std::exchange(cell, nullptr));
    for (int x = 0; x < SquareManager::kSide; ++x)
      for (int y = 0; y < SquareManager::kSide; ++y) {
        if (!values[x][y]) continue;
        engine::Object& tile = world.Instantiate(*m.n.at(Level(values[x][y])), *m.wrap);
        tile.name = m.n[Level(values[x][y])]->name + "(Clone)";
        tile.tag = "Untagged";
        tile.position = SquareManager::TargetPos(static_cast<float>(x), static_cast<float>(y));
        m.Square[x][y] = &tile;
      }
  }

  Values Board() {
    Values values{};
    for (int x = 0; x < SquareManager::kSide; ++x)
      for (int y = 0; y < SquareManager::kSide; ++y)
        if (const engine::Object* tile = manager().Square[x][y]) values[x][y] = std::stoi(tile->name);
    return values;
  }

  static int Level(int value) {
    int level = 0;
    while ((2 << level) < value) ++level;
    return level;
  }

  void Frame() {
    world.Frame(1.0 / 60);
    world.input().BeginFrame();
  }
  // Press, drag by (dx, dy) canvas units in one move, release: one frame each.
  void Swipe(float dx, float dy) {
    const engine::Vec2 from{540, 960};
    world.input().PointerDown(from);
    Frame();
    world.input().PointerMove({from.x + dx, from.y + dy});
    Frame();
    world.input().PointerUp({from.x + dx, from.y + dy});
    Frame();
  }
  void Up() { Swipe(0, 200); }
  void Down() { Swipe(0, -200); }
  void Right() { Swipe(200, 0); }
  void Left() { Swipe(-200, 0); }

  int ShownScore() { return std::stoi(manager().Score->text); }

  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock{1'700'000'000};
  engine::Log log;
  engine::World world;
  CountingAnalytics analytics;

 private:
  SquareManager* _manager = nullptr;
};

// A puzzle of its own inside a test: a fresh world per case, or two worlds side by side.
struct Puzzle : PuzzleWorld {
  explicit Puzzle(uint64_t seed = 1) : PuzzleWorld(seed) {}
  void TestBody() override {}
};

}  // namespace puzzle_test
