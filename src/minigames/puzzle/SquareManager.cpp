/*
 * Runs a sliding merge puzzle on the grid Square, one drag at a time. OnFrame turns a long enough
 * drag into a unit vector, DetectDirection picks a wall and sweeps the lines through
 * MoveOrCombine, and AfterMove spawns a tile, books the points and looks for the end of the game.
 * These steps share members such as x, y, move and score as scratch state, so their order matters.
 * The running total is kept in the Score text, from which Prize works out the chests.
 */
#include "minigames/puzzle/SquareManager.h"

#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Error.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "minigames/puzzle/TileSlide.h"
#include "services/AnalyticsService.h"
#include "state/Keys.h"
#include "state/ParseError.h"
#include "state/ReadExactly.h"

namespace {
constexpr float kSwipeLength = 100;  // canvas units a drag must cover before it counts
constexpr int kPrizePoints[keys::chestKinds] = {1500, 2500, 3500};
// Marks a tile made by a merge in the current move, which bars it from merging again until
// CheckGameOver clears the tag.
constexpr const char* kMergedTag = "Finish";
constexpr const char* kPlainTag = "Untagged";

std::string CloneName(const engine::Object& original) { return original.name + "(Clone)"; }

void Fire(engine::Object& object, const std::string& trigger) {
  if (auto* animator = object.GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}
}  // namespace

float SquareManager::gridGap = 1.2f;
float SquareManager::gridOffset = 1.8f;
bool SquareManager::horizontal = false;

// With the defaults 1.2 and 1.8, cells 0 to 3 lie at -1.8, -0.6, 0.6 and 1.8, centred on the
// origin of wrap. A horizontal board puts the rows along z instead of y.
engine::Vec3 SquareManager::TargetPos(float cellX, float cellY) {
  const float across = gridGap * cellX - gridOffset;
  const float along = gridGap * cellY - gridOffset;
  return horizontal ? engine::Vec3{across, 0, along} : engine::Vec3{across, along, 0};
}

void SquareManager::OnBecomeLive() {
  _analytics = world().service<AnalyticsService>();
  Report("SquareManagerOpen");
  Init();
}

void SquareManager::Init() {
  // The settings must be copied before the first Spawn, because TargetPos places tiles by the
  // static copies.
  gridGap = setGridGap;
  gridOffset = setGridOffset;
  horizontal = setHorizontal;
  Spawn();
  Spawn();
  controls::SetText(BestScore, std::to_string(keys::bestScore.Get(world().prefs())));
  controls::SetText(Score, "0");
}

void SquareManager::Spawn() {
  bool anyEmpty = false;
  for (const auto& column : Square)
    for (const engine::Object* cell : column) anyEmpty = anyEmpty || cell == nullptr;
  if (!anyEmpty || n.empty()) return;  // a spawn only follows a move that freed a cell
  engine::Random& random = world().random();
  // Ends only because a free cell was found above; on a full board it would run for ever.
  do {
    x = random.Range(0, kSide);
    y = random.Range(0, kSide);
  } while (Square[x][y] != nullptr);
  // The second-lowest tile comes one time in eight up to 800 points, one in four above.
  const int r = random.Range(0, ScoreValue() <= 800 ? 8 : 4);
  // With a single template there is no second-lowest tile, so index 0 is used whatever r is.
  const size_t chosen = r == 0 && n.size() > 1 ? 1 : 0;
  Fire(CreateTile(chosen, x, y), "Spawn");
}

// Overwrites the cell's pointer without looking at what stood there, so callers pass a cell that
// is already empty. A templateIndex past the end of n throws from at().
engine::Object& SquareManager::CreateTile(size_t templateIndex, int cellX, int cellY) {
  if (!wrap) throw engine::EngineError("SquareManager has no wrap to put its tiles in");
  const engine::Object* original = n.at(templateIndex);
  if (!original)
    throw engine::EngineError("SquareManager: tile template " + std::to_string(templateIndex) + " is empty");
  engine::Object& tile = world().Instantiate(*original, *wrap);
  // The name carries the tile's value: TemplateOf and CanMerge compare names, so a renamed tile
  // would no longer merge.
  tile.name = CloneName(*original);
  tile.tag = kPlainTag;
  tile.position = TargetPos(static_cast<float>(cellX), static_cast<float>(cellY));
  tile.rotation = {};
  Square[cellX][cellY] = &tile;
  return tile;
}

void SquareManager::OnFrame() {
  // The back key returns to the businesses through the scene's Closable, as in the other side games.
  if (stop) return;
  engine::Input& input = world().input();
  const engine::Vec2 at = input.pointerPosition();
  if (input.pointerDown()) {
    wait = true;
    firstPos = {at.x, at.y, 0};
  }
  if (!input.pointerHeld()) return;
  gap = engine::Vec3{at.x, at.y, 0} - firstPos;
  const float length = gap.Length();
  if (length < kSwipeLength) return;
  // DetectDirection compares the parts of gap with bounds such as 0.5, which suit a vector of
  // length 1. The length check above also keeps this division away from zero.
  gap = gap * (1 / length);
  // One press gives one pass: DetectDirection clears wait, so dragging on does nothing until the
  // pointer goes down again.
  if (!wait) return;
  DetectDirection();
  // A swipe that shifts nothing brings no new tile, though it has used up the press.
  if (!move) return;
  AfterMove();
}

void SquareManager::AfterMove() {
  move = false;
  Spawn();  // picks its tile by the score before this move's points
  // CheckGameOver counts up from these values, so they must be zero before it runs.
  k = 0;
  l = 0;
  if (score > 0) {
    controls::PlayOnce(fx, up);
    if (Plus) {
      Plus->text = "+" + std::to_string(score) + "    ";
      Fire(Plus->object(), "PlusBack");
      Fire(Plus->object(), "Plus");
    }
    const int total = ScoreValue() + score;
    controls::SetText(Score, std::to_string(total));
    engine::PrefStore& prefs = world().prefs();
    if (keys::bestScore.Get(prefs) < total) {
      keys::bestScore.Set(prefs, total);
      world().log().Write("BestScore.text = " + (BestScore ? BestScore->text : std::string()));
    }
    controls::SetText(BestScore, std::to_string(keys::bestScore.Get(prefs)));
    score = 0;
  }
  CheckGameOver();
}

// The first loop visits the whole board even after finding a free cell, because it also clears the
// merge tags for the next move. The game goes on while a cell is free or two neighbours can merge;
// a full board whose only equal neighbours have the top value is over.
void SquareManager::CheckGameOver() {
  for (x = 0; x < kSide; ++x)
    for (y = 0; y < kSide; ++y) {
      engine::Object* tile = Square[x][y];
      if (!tile)
        ++k;
      else if (tile->tag == kMergedTag)
        tile->tag = kPlainTag;
    }
  if (k > 0) return;
  for (y = 0; y < kSide; ++y)
    for (x = 0; x + 1 < kSide; ++x)
      if (CanMerge(Square[x][y], Square[x + 1][y])) ++l;
  for (x = 0; x < kSide; ++x)
    for (y = 0; y + 1 < kSide; ++y)
      if (CanMerge(Square[x][y], Square[x][y + 1])) ++l;
  if (l > 0) return;

  const int total = ScoreValue();
  engine::Object* markers[] = {s1, s2, s3};
  for (int kind = 0; kind < keys::chestKinds; ++kind)
    if (total >= kPrizePoints[kind]) controls::Show(markers[kind], true);
  Report("SquareManagerQuit");
  stop = true;
  controls::Show(Quit, true);
}

void SquareManager::DetectDirection() {
  wait = false;
  const float gx = gap.x, gy = gap.y;
  // On a unit vector, a cross part below 0.5 means within 30 degrees of the axis, so a diagonal
  // (0.71, 0.71) matches no direction. With quterSwip each quadrant has its wall: (-0.6, 0.8) goes
  // to row 3 and (0.6, 0.8) to column 3, while a drag exactly along an axis matches none.
  const bool toRow3 = quterSwip ? gy > 0 && -1 < gx && gx < 0 : gy > 0 && -0.5f < gx && gx < 0.5f;
  const bool toRow0 = quterSwip ? gy < 0 && 0 < gx && gx < 1 : gy < 0 && -0.5f < gx && gx < 0.5f;
  const bool toColumn3 = quterSwip ? 0 < gy && gy < 1 && gx > 0 : -0.5f < gy && gy < 0.5f && gx > 0;
  const bool toColumn0 = quterSwip ? -1 < gy && gy < 0 && gx < 0 : -0.5f < gy && gy < 0.5f && gx < 0;
  // Each line is swept three times from the wall of the direction outwards, one cell shorter
  // each time; a tile steps at most one cell per call.
  if (toRow3) {
    // In each column the steps are 2 to 3, 1 to 2, 0 to 1, then 2 to 3, 1 to 2, then 2 to 3, so a
    // tile in row 0 can reach an empty row 3.
    for (x = 0; x < kSide; ++x)
      for (int p = 0; p < kSide - 1; ++p)
        for (i = kSide - 1; i > p; --i) MoveOrCombine(x, i - 1, x, i);
  } else if (toRow0) {
    for (x = 0; x < kSide; ++x)
      for (int u = kSide - 2; u >= 0; --u)
        for (i = 0; i <= u; ++i) MoveOrCombine(x, i + 1, x, i);
  } else if (toColumn3) {
    for (y = 0; y < kSide; ++y)
      for (int p = 0; p < kSide - 1; ++p)
        for (i = kSide - 1; i > p; --i) MoveOrCombine(i - 1, y, i, y);
  } else if (toColumn0) {
    for (y = 0; y < kSide; ++y)
      for (int u = kSide - 2; u >= 0; --u)
        for (i = 0; i <= u; ++i) MoveOrCombine(i + 1, y, i, y);
  }
}

// Handles one pair of neighbouring cells: a tile slides into an empty destination, or two equal
// tiles become one of the next template. After a slide source is null, so the same call never
// merges as well.
void SquareManager::MoveOrCombine(int x1, int y1, int x2, int y2) {
  engine::Object*& source = Square[x1][y1];
  engine::Object*& destination = Square[x2][y2];
  if (!destination && source) {
    move = true;
    if (auto* moving = source->GetComponent<TileSlide>()) moving->Move(x2, y2, false);
    destination = source;
    source = nullptr;
  }
  if (!source || !destination || !CanMerge(source, destination)) return;
  // Keeps a tile to one merge a move: four equal tiles in a line end as two merged ones, not as
  // one.
  if (source->tag == kMergedTag || destination->tag == kMergedTag) return;
  move = true;
  j = static_cast<int>(TemplateOf(*destination));
  if (auto* moving = source->GetComponent<TileSlide>()) moving->Move(x2, y2, true);
  world().Destroy(*source);
  world().Destroy(*destination);
  source = nullptr;
  destination = nullptr;  // until the merged tile stands there
  // The index j + 1 exists because CanMerge refuses tiles of the last template.
  engine::Object& merged = CreateTile(static_cast<size_t>(j) + 1, x2, y2);
  merged.tag = kMergedTag;
  Fire(merged, "Finish");
  // The lowest pair (j = 0) gives 4 points, the next 8, then 16; AfterMove books the sum of the
  // whole move.
  score += 1 << (j + 2);
}

size_t SquareManager::TemplateOf(const engine::Object& tile) const {
  for (size_t index = 0; index < n.size(); ++index)
    if (n[index] && tile.name == CloneName(*n[index])) return index;
  return n.size();
}

// A tile from no template gets n.size() from TemplateOf, which fails the last test, so it never
// merges.
bool SquareManager::CanMerge(const engine::Object* a, const engine::Object* b) const {
  return a && b && a->name == b->name && TemplateOf(*a) + 1 < n.size();
}

int SquareManager::ScoreValue() const {
  if (!Score) return 0;
  if (const std::optional<int> value = ReadExactly<int>(Score->text)) return *value;
  // Unreadable text throws instead of counting as 0, which would silently lose the player's total.
  throw ParseError(Score->text, "a whole number").From("the puzzle's score text");
}

void SquareManager::Report(const char* event) const {
  if (_analytics) _analytics->Report(event);
}

void SquareManager::Prize(bool check) {
  if (check) {
    engine::PrefStore& prefs = world().prefs();
    const int total = ScoreValue();
    for (int kind = 1; kind <= keys::chestKinds; ++kind) {
      const auto chest = keys::Chest(kind);
      // The prizes add up: a total of 2600 gives one chest of kind 1 and one of kind 2. Kinds
      // count from 1, the array from 0.
      if (total >= kPrizePoints[kind - 1]) chest.Add(prefs, 1);
    }
  }
  controls::SetText(Score, "0");
}

void SquareManager::Restart(bool check) {
  // Must come before the load, since the total is read from this scene's Score text.
  Prize(check);
  world().LoadScene(world().sceneIndex());
}

void SquareManager::ResetData() {
  engine::PrefStore& prefs = world().prefs();
  if (keys::bestScore.Has(prefs)) keys::bestScore.Delete(prefs);
  if (keys::score.Has(prefs)) keys::score.Delete(prefs);
}

void SquareManager::Describe(engine::Describer<SquareManager>& d) {
  d.Field("wrap", &SquareManager::wrap)
      .Field("s1", &SquareManager::s1)
      .Field("s2", &SquareManager::s2)
      .Field("s3", &SquareManager::s3)
      .Field("n", &SquareManager::n)
      .Field("Quit", &SquareManager::Quit)
      .Field("Score", &SquareManager::Score)
      .Field("BestScore", &SquareManager::BestScore)
      .Field("Plus", &SquareManager::Plus)
      .Field("up", &SquareManager::up)
      .Field("fx", &SquareManager::fx)
      .Field("setGridGap", &SquareManager::setGridGap)
      .Field("setGridOffset", &SquareManager::setGridOffset)
      .Field("setHorizontal", &SquareManager::setHorizontal)
      .Field("quterSwip", &SquareManager::quterSwip)
      .Operation("Prize", &SquareManager::Prize)
      .Operation("Restart", &SquareManager::Restart)
      .Operation("ResetData", &SquareManager::ResetData)
      .Operation("DetectDirection", &SquareManager::DetectDirection);
}
