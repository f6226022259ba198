#include <algorithm>
#include <cctype>
#include <functional>

#include "PuzzleWorld.h"
#include "state/Keys.h"

namespace puzzle_test {
namespace {

using Rows = std::array<std::string, SquareManager::kSide>;

// One swipe on a board: what must stand where afterwards (the spawned tile aside).
struct SwipeCase {
  const char* what;
  Rows before;
  std::function<void(PuzzleWorld&)> swipe;
  Rows after;
  int points;
  bool changes;  // a changed board gets one new tile
  bool gameOver;
};

// Joins the puzzle fixture with a table row, so each row gets a fresh world of its own.
class SwipeTable : public PuzzleWorld, public testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTable, EndsAsThePassOrderSays) {
  const SwipeCase& c = GetParam();
  Build();
  SetBoard(FromRows(c.before));
  c.swipe(*this);

  const Values expected = FromRows(c.after);
  // Board reads the cells, not the positions on screen, so the slides need not have finished.
  const Values got = Board();
  int spawned = 0;
  for (int x = 0; x < SquareManager::kSide; ++x)
    for (int y = 0; y < SquareManager::kSide; ++y) {
      // A cell that should hold a tile, or that is empty now, has to match exactly. What remains
      // is a tile where none was expected, which can only be the spawned one; its place is random,
      // so it is counted and not looked up.
      if (expected[x][y] || !got[x][y]) {
        EXPECT_EQ(got[x][y], expected[x][y]) << "cell " << x << "," << y;
        continue;
      }
      ++spawned;
      EXPECT_TRUE(got[x][y] == 2 || got[x][y] == 4) << "spawned " << got[x][y];
    }
  // Catches a second spawn as well as a missing one, and a spawn after a swipe that changed
  // nothing.
  EXPECT_EQ(spawned, c.changes ? 1 : 0);
  EXPECT_EQ(ShownScore(), c.points);
  EXPECT_EQ(manager().stop, c.gameOver);
  EXPECT_EQ(manager().Quit->activeSelf(), c.gameOver);
}

const auto up = [](PuzzleWorld& w) { w.Swipe(0, 200); };
const auto left = [](PuzzleWorld& w) { w.Swipe(-200, 0); };
// 45 degrees reaches 100 units in the first move, then drags on in the same press.
const auto diagonal = [](PuzzleWorld& w) {
  // The first move is 80 x 1.414 = 113 units long, past the 100 a swipe needs. Later moves keep
  // both distances equal, so neither axis leads at any point of the press.
  w.world.input().PointerDown({300, 300});
  w.Frame();
  for (float d = 80; d <= 400; d += 40) {
    w.world.input().PointerMove({300 + d, 300 + d});
    w.Frame();
  }
  w.world.input().PointerUp({700, 700});
  w.Frame();
};

// Merging starts at the wall swiped to: four 2s become two 4s for 4 + 4 = 8 points, and a 4 made
// in this swipe does not join the 4 beside it. In the two nearly full boards the bottom row slides
// left and the spawned 2 or 4 takes the corner beside 128 and under 16, where it has no equal. The
// first is then over; the second goes on because its two top rows are alike, so tiles there can
// still merge upwards or downwards.
INSTANTIATE_TEST_SUITE_P(Boards, SwipeTable,
                         testing::Values(SwipeCase{"four equal tiles in a column",
                                                   {"2 . . .", "2 . . .", "2 . . .", "2 . . ."},
                                                   up,
                                                   {"4 . . .", "4 . . .", ". . . .", ". . . ."},
                                                   8,
                                                   true,
                                                   false},
                                         SwipeCase{"a merged tile does not merge again",
                                                   {". . . .", "4 . . .", "2 . . .", "2 . . ."},
                                                   up,
                                                   {"4 . . .", "4 . . .", ". . . .", ". . . ."},
                                                   4,
                                                   true,
                                                   false},
                                         SwipeCase{"two tiles slide to the wall and merge",
                                                   {". . . .", ". . . .", "2 . . .", "2 . . ."},
                                                   up,
                                                   {"4 . . .", ". . . .", ". . . .", ". . . ."},
                                                   4,
                                                   true,
                                                   false},
                                         SwipeCase{"nothing can move",
                                                   {"2 4 . .", ". . . .", ". . . .", ". . . ."},
                                                   up,
                                                   {"2 4 . .", ". . . .", ". . . .", ". . . ."},
                                                   0,
                                                   false,
                                                   false},
                                         SwipeCase{"45 degrees in axis mode",
                                                   {". . . .", ". 2 . .", ". . . .", ". . . ."},
                                                   diagonal,
                                                   {". . . .", ". 2 . .", ". . . .", ". . . ."},
                                                   0,
                                                   false,
                                                   false},
                                         SwipeCase{"the last cell filled, no equal neighbours",
                                                   {"8 16 8 16", "16 8 16 8", "8 16 8 16", ". 32 64 128"},
                                                   left,
                                                   {"8 16 8 16", "16 8 16 8", "8 16 8 16", "32 64 128 ."},
                                                   0,
                                                   true,
                                                   true},
                                         SwipeCase{"the last cell filled, one equal pair left",
                                                   {"16 8 16 8", "16 8 16 8", "8 16 8 16", ". 32 64 128"},
                                                   left,
                                                   {"16 8 16 8", "16 8 16 8", "8 16 8 16", "32 64 128 ."},
                                                   0,
                                                   true,
                                                   false},
                                         SwipeCase{"two tiles of the top value stay apart",
                                                   {"131072 131072 . .", ". . . .", ". . . .", ". . . ."},
                                                   left,
                                                   {"131072 131072 . .", ". . . .", ". . . .", ". . . ."},
                                                   0,
                                                   false,
                                                   false}),
                         [](const testing::TestParamInfo<SwipeCase>& info) {
                           std::string name = info.param.what;
                           // A test name may hold only letters, digits and underscores. Names must
                           // also stay unique, so two descriptions that differ only in punctuation
                           // would clash. The cast is there because isalnum is undefined for
                           // negative char values.
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
                           return name;
                         });

TEST_F(PuzzleWorld, StartsWithTwoTilesAndReportsTheOpening) {
  // Stored before Build, because the text is filled from the store when the puzzle starts.
  keys::bestScore.Set(prefs, 640);
  Build();
  int tiles = 0;
  for (const auto& column : Board())
    for (int value : column) tiles += value ? 1 : 0;
  EXPECT_EQ(tiles, 2);
  EXPECT_EQ(manager().BestScore->text, "640");
  EXPECT_EQ(manager().Score->text, "0");
  // Comparing the whole list also proves that the opening is reported once and nothing else is.
  EXPECT_EQ(analytics.events, std::vector<std::string>{"SquareManagerOpen"});
}

TEST_F(PuzzleWorld, GameOverShowsTheMarkersTheScoreEarnsAndReportsTheEnd) {
  Build();
  manager().Score->text = "2600";
  // No tiles merge in the swipe that follows, so the score stays 2600, enough for two markers but
  // not the third. The spawned tile fills the last cell and ends the game.
  SetBoard(FromRows({"8 16 8 16", "16 8 16 8", "8 16 8 16", ". 32 64 128"}));
  Left();
  ASSERT_TRUE(manager().stop);
  EXPECT_TRUE(manager().s1->activeSelf());
  EXPECT_TRUE(manager().s2->activeSelf());
  EXPECT_FALSE(manager().s3->activeSelf());
  EXPECT_EQ(analytics.events.back(), "SquareManagerQuit");
  // Over is over: a swipe that could move changes nothing.
  const Values board = Board();
  Right();
  EXPECT_EQ(Board(), board);
}

TEST_F(PuzzleWorld, ShortAndSpentDragsMoveNothing) {
  Build();
  SetBoard(FromRows({". . . .", ". . . .", ". . . .", "2 . . ."}));
  // One unit short of a swipe. The tile has free cells to its right, so a swipe that counted would
  // show.
  Swipe(99, 0);
  EXPECT_EQ(Board(), FromRows({". . . .", ". . . .", ". . . .", "2 . . ."}));
  // One press gives one direction: dragging on upwards after the move right does nothing more.
  world.input().PointerDown({100, 100});
  Frame();
  world.input().PointerMove({400, 100});
  Frame();
  EXPECT_EQ(Board()[3][0], 2);
  // Taken after the move right, so it includes the tile spawned by it.
  const Values afterOne = Board();
  // 500 units up would be a full swipe in a new press, and the 2 in the bottom row has room to
  // rise, so a second direction would change the board.
  world.input().PointerMove({400, 600});
  Frame();
  EXPECT_EQ(Board(), afterOne);
}

TEST_F(PuzzleWorld, QuadrantModeTakesEachQuarterForOneDirection) {
  struct Case {
    float dx, dy;
    int column, row;  // where the lone tile ends
  };
  // The lone tile starts at column 1, row 1, counted from the bottom left. Up and left takes it up
  // to row 3, down and right takes it down to row 0, up and right takes it to column 3, and down
  // and left to column 0.
  for (const Case c : {Case{-150, 150, 1, 3}, Case{150, -150, 1, 0}, Case{150, 150, 3, 1}, Case{-150, -150, 0, 1}}) {
    Puzzle puzzle;
    puzzle.Build(true, true);
    // 1024 cannot be mistaken for the spawned tile, which is a 2 or a 4.
    puzzle.SetBoard(FromRows({". . . .", ". . . .", ". 1024 . .", ". . . ."}));
    puzzle.Swipe(c.dx, c.dy);
    EXPECT_EQ(puzzle.Board()[c.column][c.row], 1024) << c.dx << "," << c.dy;
  }
}

TEST_F(PuzzleWorld, SlidingTakesAtMostAStepAFrame) {
  Build();
  SetBoard(FromRows({". . . .", ". . . .", ". . . .", "2 . . ."}));
  engine::Object* tile = manager().Square[0][0];
  Right();
  const float before = tile->position.x;
  Frame();
  EXPECT_NEAR(tile->position.x - before, TileSlide::kStep, 1e-4);
  for (int frame = 0; frame < 20; ++frame) Frame();
  EXPECT_EQ(tile->position, SquareManager::TargetPos(3, 0));
  EXPECT_FALSE(tile->GetComponent<TileSlide>()->move);
}

TEST_F(PuzzleWorld, TheBestScoreOnlyRisesAndOnlyOnAScoringMove) {
  keys::bestScore.Set(prefs, 100);
  Build();
  SetBoard(FromRows({". . . .", ". . . .", ". . . .", "2 2 . ."}));
  Left();
  // 4 points stay below the stored 100, so neither the store nor the text may change.
  EXPECT_EQ(ShownScore(), 4);
  EXPECT_EQ(keys::bestScore.Get(prefs), 100);
  EXPECT_EQ(manager().BestScore->text, "100");

  // The next merge adds to what the text says: 98 + 4 = 102, just above the stored 100.
  manager().Score->text = "98";
  SetBoard(FromRows({". . . .", ". . . .", ". . . .", "2 2 . ."}));
  log.Take();
  Left();
  EXPECT_EQ(keys::bestScore.Get(prefs), 102);
  EXPECT_EQ(manager().BestScore->text, "102");
  // The logged line gives the text before the new best is written, hence 100 and not 102.
  EXPECT_THAT(log.Lines(), testing::Contains("BestScore.text = 100"));
}

TEST_F(PuzzleWorld, PrizeGrantsOneChestPerThresholdReached) {
  Build();
  struct Case {
    const char* score;
    bool check;
    int chests[3];
  };
  // The scores sit on and just under the thresholds 1500 and 2500. Chests add up, so 3500 grants
  // one of each kind. With check false even 9000 grants none, yet the score is still set back to
  // 0.
  for (const Case c : {Case{"1499", true, {0, 0, 0}}, Case{"1500", true, {1, 0, 0}}, Case{"2499", true, {1, 0, 0}},
                       Case{"2500", true, {1, 1, 0}}, Case{"3500", true, {1, 1, 1}}, Case{"9000", false, {0, 0, 0}}}) {
    // Starting from 5 shows that a chest is added to those held, and clears what the case before
    // granted.
    for (int kind = 1; kind <= 3; ++kind) keys::Chest(kind).Set(prefs, 5);
    manager().Score->text = c.score;
    manager().Prize(c.check);
    for (int kind = 1; kind <= 3; ++kind) EXPECT_EQ(keys::Chest(kind).Get(prefs), 5 + c.chests[kind - 1]) << c.score;
    EXPECT_EQ(manager().Score->text, "0");
  }
}

TEST_F(PuzzleWorld, ResetDataForgetsTheBestScore) {
  // Stored first, so that the check below sees a removal and not a value that was never there.
  keys::bestScore.Set(prefs, 500);
  prefs.SetInt("Score", 3);
  Build();
  manager().ResetData();
  EXPECT_FALSE(keys::bestScore.Has(prefs));
  EXPECT_FALSE(keys::score.Has(prefs));
}

// What the scene got wrong fails that move with a message naming it; the board stays whole.
TEST(PuzzleFaults, ABadSceneValueFailsTheMoveAndIsNamed) {
  struct Case {
    std::function<void(SquareManager&)> spoil;
    const char* logged;
  };
  // Both faults strike when 2 and 2 merge: the points cannot be added to a text that is no number,
  // and template 1 is the 4 the merge has to create.
  for (const Case& c : {Case{[](SquareManager& m) { m.Score->text = "lots"; }, "cannot read \"lots\""},
                        Case{[](SquareManager& m) { m.n[1] = nullptr; }, "tile template 1 is empty"}}) {
    Puzzle puzzle;
    puzzle.Build();
    puzzle.SetBoard(FromRows({". . . .", ". . . .", ". . . .", "2 2 . ."}));
    // Spoiled last, because Build and SetBoard need the scene values in order.
    c.spoil(puzzle.manager());
    puzzle.Left();
    // Runs on past the end of the slides, so that a tile destroyed late but still held in a cell
    // would show up below.
    for (int frame = 0; frame < 20; ++frame) puzzle.Frame();
    EXPECT_THAT(puzzle.log.Lines(), testing::Contains(testing::HasSubstr(c.logged)));
    for (const auto& column : puzzle.manager().Square)
      for (const engine::Object* tile : column)
        if (tile) {
          EXPECT_FALSE(tile->isDestroyed());
        }
  }
}

// The second-lowest tile: one spawn in eight up to 800 points, one in four above.
TEST(PuzzleSpawn, TheSecondTileComesMoreOftenAbove800Points) {
  auto fours = [](const char* score) {
    Puzzle puzzle;
    puzzle.Build();
    puzzle.SetBoard(FromRows({". . . .", ". . . .", ". . . .", "1024 . . ."}));
    int count = 0;
    // The 1024 has a free row and goes from wall to wall, so each of the 2000 moves changes the
    // board and spawns one tile.
    for (int move = 0; move < 2000; ++move) {
      puzzle.manager().Score->text = score;
      if (move % 2 == 0)
        puzzle.Right();
      else
        puzzle.Left();
      // By reference, so that the exchange empties the cell itself. Without that the board would
      // keep a pointer to a destroyed tile, and without the removal the spawned tiles would pile
      // up and merge.
      for (auto& column : puzzle.manager().Square)
        for (engine::Object*& tile : column)
          if (tile && tile->name != "1024(Clone)") {
            count += tile->name == "4(Clone)" ? 1 : 0;
            puzzle.world.DestroyNow(*std::exchange(tile, nullptr));
          }
    }
    return count;
  };
  // One in eight of 2000 is 250 and one in four is 500. The bounds leave about three standard
  // deviations (15 and 19) on either side, and the fixed world seed makes the counts repeat.
  const int at800 = fours("800");
  const int at801 = fours("801");
  EXPECT_GT(at800, 200);
  EXPECT_LT(at800, 300);
  EXPECT_GT(at801, 440);
  EXPECT_LT(at801, 560);
}

// Whole games: a seeded world makes the same spawns, so a game replays exactly.
TEST(PuzzleReplay, TheSameSeedAndSwipesGiveTheSameGame) {
  auto play = [](uint64_t seed) {
    Puzzle game(seed);
    game.Build();
    std::vector<Values> boards;
    for (int move = 0; move < 60 && !game.manager().stop; ++move) {
      if (move % 4 == 0) game.Up();
      if (move % 4 == 1) game.Left();
      if (move % 4 == 2) game.Down();
      if (move % 4 == 3) game.Right();
      // Each move's board is kept, so two games that differ for a while and then meet again still
      // count as different.
      boards.push_back(game.Board());
    }
    return std::make_pair(boards, game.ShownScore());
  };
  EXPECT_EQ(play(7), play(7));
  // Only the boards are compared, because different games may well end on the same score.
  EXPECT_NE(play(7).first, play(8).first);
}

}  // namespace
}  // namespace puzzle_test
