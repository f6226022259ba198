/*
 * Plays 150 seeded puzzles of up to 80 random swipes and checks rules after each swipe, not
 * particular boards. A round deals a board, then repeats: keep the values, swipe, let the slides
 * finish, and compare the cells in Square with the objects under wrap and their positions. The
 * game-over flag is held against MoveLeft, which judges from the values alone.
 */
#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <utility>

#include "PuzzleWorld.h"

namespace puzzle_test {
namespace {

// Looks only right and up from each cell, which still meets each neighbouring pair once. The tile
// sum here is at most 16 x 1024 + 80 x 4 = 16704, so a pair of 131072, which does not merge,
// cannot come up.
bool MoveLeft(const Values& v) {
  for (int x = 0; x < SquareManager::kSide; ++x)
    for (int y = 0; y < SquareManager::kSide; ++y) {
      if (!v[x][y]) return true;
      if (x + 1 < SquareManager::kSide && v[x][y] == v[x + 1][y]) return true;
      if (y + 1 < SquareManager::kSide && v[x][y] == v[x][y + 1]) return true;
    }
  return false;
}

// Random swipes on random boards, in both swipe modes: whatever the player does, the board
// stays a board and the score a score.
TEST(PuzzleFuzz, RandomSwipesKeepTheRules) {
  std::mt19937 draws(20261224);
  auto below = [&](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(draws); };
  int gamesOver = 0;
  for (int round = 0; round < 150; ++round) {
    Puzzle puzzle(static_cast<uint64_t>(round) + 1);
    puzzle.Build(true, below(2) == 1);
    // From full boards of many values, which end soon, to sparse ones, which play long.
    const int emptyTenths = below(7);
    const int kinds = 2 + below(9);
    Values start{};
    for (auto& column : start)
      for (int& cell : column) cell = below(10) < emptyTenths ? 0 : 2 << below(kinds);
    puzzle.SetBoard(start);
    SquareManager& m = puzzle.manager();

    int lastScore = 0;
    for (int swipe = 0; swipe < 80 && !m.stop; ++swipe) {
      const Values before = puzzle.Board();
      const double angle = below(360) * std::numbers::pi / 180;
      // 60 to 459 units, so some swipes fall short of the 100 needed and move nothing.
      const double length = 60 + below(400);
      puzzle.Swipe(static_cast<float>(length * std::cos(angle)), static_cast<float>(length * std::sin(angle)));
      for (int frame = 0; frame < 13; ++frame) puzzle.Frame();  // every slide has arrived

      const Values after = puzzle.Board();
      std::set<std::pair<float, float>> places;
      int tiles = 0;
      for (int x = 0; x < SquareManager::kSide; ++x)
        for (int y = 0; y < SquareManager::kSide; ++y)
          if (const engine::Object* tile = m.Square[x][y]) {
            ++tiles;
            EXPECT_EQ(tile->position, SquareManager::TargetPos(static_cast<float>(x), static_cast<float>(y)));
            places.insert({tile->position.x, tile->position.y});
          }
      ASSERT_LE(tiles, 16);
      // A merged tile left behind under wrap would make this count too high.
      ASSERT_EQ(m.wrap->children().size(), static_cast<size_t>(tiles)) << "round " << round;
      ASSERT_EQ(places.size(), static_cast<size_t>(tiles)) << "tiles overlap, round " << round;
      const int shown = puzzle.ShownScore();
      ASSERT_GE(shown, lastScore);
      lastScore = shown;
      gamesOver += m.stop ? 1 : 0;
      // While the game goes on, an unchanged board is not judged: one dealt full without an equal
      // pair cannot move, so no swipe ends it.
      if (m.stop) {
        ASSERT_FALSE(MoveLeft(after)) << "over with a move left, round " << round;
      } else if (after != before) {
        ASSERT_TRUE(MoveLeft(after)) << "no move left and not over, round " << round;
      }
    }
  }
  EXPECT_GT(gamesOver, 10) << "the rounds should reach game over often enough to check it";
}

}  // namespace
}  // namespace puzzle_test
