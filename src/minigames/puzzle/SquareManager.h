#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"

namespace engine {
class AudioClip;
class AudioSource;
class Object;
class Text;
}  // namespace engine
class AnalyticsService;

// The number-merge puzzle: a 4 x 4 board of numbered tiles, the swipe input, the slide and merge
// rules, the score, the best score and the chests a good game earns.
//
// Cells are indexed [x][y], x the column from the left, y the row from the bottom. Tiles are
// copies of the templates `n` (lowest value first); two tiles are equal when their names are.
// Cell positions are in the board's own units, local to `wrap`, which the scene scales to the
// screen.
class SquareManager : public engine::Component {
 public:
  static constexpr int kSide = 4;
  using Grid = std::array<std::array<engine::Object*, kSide>, kSide>;

  engine::Object* wrap = nullptr;  // parent of every tile
  engine::Object* s1 = nullptr;    // prize markers shown at game over for 1500, 2500, 3500 points
  engine::Object* s2 = nullptr;
  engine::Object* s3 = nullptr;
  std::vector<engine::Object*> n;  // tile templates, lowest value first
  engine::Object* Quit = nullptr;  // the game-over panel
  // The running score lives in this text and is read back from it.
  engine::Text* Score = nullptr;
  engine::Text* BestScore = nullptr;
  engine::Text* Plus = nullptr;  // "+points" of the last scoring move; an Animator beside it

  bool wait = false;  // a press has begun and has not yet produced a direction
  bool move = false;  // some tile moved or merged during the pass
  bool stop = false;  // game over: no more moves
  // Scratch counters of one operation: cell coordinates (x, y, i), the template of a merge (j),
  // empty cells (k) and equal neighbour pairs (l).
  int x = 0, y = 0, i = 0, j = 0, k = 0, l = 0;
  int score = 0;  // points of the move being processed
  engine::Vec3 firstPos;
  engine::Vec3 gap;
  Grid Square{};

  engine::AudioClip* up = nullptr;
  engine::AudioSource* fx = nullptr;
  float setGridGap = 1.2f;
  float setGridOffset = 1.8f;
  bool setHorizontal = false;
  bool quterSwip = false;  // quadrant swipes instead of swipes along an axis

  // Copies of the three settings, taken when the puzzle starts; every tile reads them.
  static float gridGap;
  static float gridOffset;
  static bool horizontal;

  static engine::Vec3 TargetPos(float cellX, float cellY);

  // Grants the chests the score earns when `check`; then the score text becomes "0".
  void Prize(bool check);
  // Prize, then the current scene again: a fresh puzzle.
  void Restart(bool check);
  void ResetData();
  // Picks the direction from `gap` and runs its pass; spends the press.
  void DetectDirection();

  void OnBecomeLive() override;
  void OnFrame() override;
  static void Describe(engine::Describer<SquareManager>& d);

 private:
  void Init();
  void Spawn();
  void MoveOrCombine(int x1, int y1, int x2, int y2);
  void AfterMove();
  void CheckGameOver();
  // The index in `n` of the tile's template; n.size() when it comes from none.
  size_t TemplateOf(const engine::Object& tile) const;
  // Equal, and not of the last template: two tiles of the top value stay apart.
  bool CanMerge(const engine::Object* a, const engine::Object* b) const;
  engine::Object& CreateTile(size_t templateIndex, int cellX, int cellY);
  int ScoreValue() const;
  void Report(const char* event) const;

  AnalyticsService* _analytics = nullptr;
};
