/*
 * Plays the pairs game by code: a board of characters is laid out, tapped and emptied.
 * RandomSample copies a hidden template into wrap, each look twice, names the copies by look and
 * shuffles their places. A tap on RandomPeople records its id and name in prefs, and two taps with
 * equal names but different ids remove the pair. Characters react to that shared state a moment
 * later, so tests let frames pass between taps. PairsCleared celebrates once a built board runs
 * empty.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "ProgressionWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "progression/PairsCleared.h"
#include "progression/RandomPeople.h"
#include "progression/RandomSample.h"

namespace progression_test {
namespace {

// A character template with its four layers and marker, a board to copy it into, and a few
// pictures per layer.
class PairBoard : public ProgressionWorld {
 protected:
  PairBoard() {
    engine::Object& templates = Obj("Templates");
    templates.SetActive(false);
    character = &Obj("Character", &templates);
    auto& people = character->AddComponent<RandomPeople>();
    people.check = &character->AddChild("Check");
    people.check->SetActive(false);
    world.SetService<engine::AudioOutput>(&audio);
    people.fx = &Obj("Sounds").AddComponent<engine::AudioSource>();
    found.name = "pair";
    people.found = &found;
    engine::Object& board = Obj("Board");
    sample = &board.AddComponent<RandomSample>();
    sample->main = character;
    sample->wrap = &board.AddChild("Wrap");
    sample->transformN = &board.AddChild("Anchor");
    sample->transformN->position = {-500, 800, 0};
    sample->cbody = &ImageOn(*character, "Body");
    sample->cface = &ImageOn(*character, "Face");
    sample->chair = &ImageOn(*character, "Hair");
    sample->ckit = &ImageOn(*character, "Kit");
    for (auto* layer : {&sample->body, &sample->face, &sample->hair, &sample->kit})
      for (int i = 0; i < 3; ++i) {
        // The layers keep raw pointers, so each sprite is allocated on its own: its address stays
        // the same as the vector grows. Three pictures in each of four layers allow 81 looks.
        auto& picture = _pictures.emplace_back(std::make_unique<engine::Sprite>());
        picture->name = "picture" + std::to_string(_pictures.size());
        layer->push_back(picture.get());
      }
    Live();
  }

  std::vector<engine::Object*> Characters() const {
    std::vector<engine::Object*> out;
    for (const auto& child : sample->wrap->children())
      if (!child->isDestroyed()) out.push_back(child.get());
    return out;
  }
  // Names by position: the board as a player sees it.
  std::map<std::pair<float, float>, std::string> Layout() const {
    // Two characters on one spot would share a key and leave the map smaller, which is how an
    // overlap shows.
    std::map<std::pair<float, float>, std::string> out;
    for (const engine::Object* c : Characters()) out[{c->position.x, c->position.y}] = c->name;
    return out;
  }
  // The name decides who is a twin, so tests can make pairs by hand without choosing pictures.
  engine::Object& Copy(const std::string& name) {
    engine::Object& copy = world.Instantiate(*character, *sample->wrap);
    copy.name = name;
    return copy;
  }
  static RandomPeople& People(engine::Object& c) { return *c.GetComponent<RandomPeople>(); }
  engine::SilentAudio audio;
  engine::AudioClip found;
  void Tenths(int count) {
    // One step is the longest a character may take to react to a stored change.
    for (int i = 0; i < count; ++i) world.Frame(0.1);
  }

  engine::Object* character = nullptr;
  RandomSample* sample = nullptr;

 private:
  std::vector<std::unique_ptr<engine::Sprite>> _pictures;
};

// x counts the columns and y the pairs of rows: 4 * 3 * 2 = 24 characters.
TEST_F(PairBoard, LaysOutEveryLookTwiceOverAShuffledGrid) {
  sample->x = 4;
  sample->y = 3;
  sample->RandomizeCharacter();
  const auto characters = Characters();
  ASSERT_EQ(characters.size(), 24u);
  EXPECT_THAT(log.Lines(), testing::Contains("items 24"));

  std::map<std::string, int> twins;
  for (const engine::Object* c : characters) ++twins[c->name];
  // Two pairs may get the same look, so a name can occur four times; only an odd count is wrong.
  for (const auto& [name, count] : twins) EXPECT_EQ(count % 2, 0) << name;

  // The grid: 6 rows of 4, 240 apart across and 420 down from the anchor, each place taken once.
  std::set<std::pair<float, float>> expected;
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 4; ++column) expected.insert({-500.0f + 240 * column, 800.0f - 420 * row});
  std::set<std::pair<float, float>> places;
  for (const auto& [place, name] : Layout()) places.insert(place);
  EXPECT_EQ(places, expected);
  // Shuffled: not every pair still stands side by side.
  int sideBySide = 0;
  // Looks only to the right, so a neighbouring pair counts once, and the last column finds no
  // place there. With all 12 pairs still together the count would reach 12.
  for (const auto& [place, name] : Layout())
    if (Layout().count({place.first + 240, place.second}) && Layout().at({place.first + 240, place.second}) == name)
      ++sideBySide;
  EXPECT_LT(sideBySide, 12);
  EXPECT_EQ(sample->transformN->parent(), sample->wrap);
}

// A plain TEST, because two separate worlds are needed and TEST_F provides one. Seeded needs the
// empty TestBody, as the fixture is abstract without it.
TEST(PairBoardReplay, TheSameSeedLaysOutTheSameBoard) {
  struct Seeded : PairBoard {
    void TestBody() override {}
    std::map<std::pair<float, float>, std::string> Build() {
      sample->x = 6;
      sample->y = 4;
      sample->RandomizeCharacter();
      return Layout();
    }
  };
  EXPECT_EQ(Seeded().Build(), Seeded().Build());
}

TEST_F(PairBoard, OddRowsNeverEndAndEmptyBoardsLogNoItems) {
  sample->x = 3;
  sample->y = 2;
  sample->RandomizeCharacter();
  // With an odd x no row is ever closed: all characters stay at the anchor's height of 800.
  std::set<float> rows;
  for (const engine::Object* c : Characters()) rows.insert(c->position.y);
  EXPECT_EQ(rows, std::set<float>{800});

  // Characters returns its own vector, so destroying children does not disturb the loop.
  for (engine::Object* c : Characters()) world.DestroyNow(*c);
  log.Take();
  sample->x = 0;
  sample->RandomizeCharacter();
  EXPECT_TRUE(Characters().empty());
  EXPECT_THAT(log.Lines(), testing::Contains("items 0"));
}

TEST_F(PairBoard, DifferentLooksNeverShareAName) {
  // Joined without separators, both would read 11234, and two different looks would pass for
  // twins.
  EXPECT_NE(RandomSample::LookName(1, 12, 3, 4), RandomSample::LookName(11, 2, 3, 4));
  EXPECT_EQ(RandomSample::LookName(3, 12, 0, 7), "3-12-0-7");
}

TEST_F(PairBoard, TappingSelectsMismatchesAndMatches) {
  engine::Object& a = Copy("1-0-0-0");
  engine::Object& twin = Copy("1-0-0-0");
  engine::Object& b = Copy("2-0-0-0");
  Tenths(1);

  // The selected one tapped again only keeps its marker.
  People(a).OnChangePeople();
  // The name matches itself, but the id is the same too, so this is no pair.
  People(a).OnChangePeople();
  Tenths(2);
  EXPECT_TRUE(Shown(People(a).check));
  EXPECT_EQ(keys::peopleClickID.Get(prefs), People(a).id());

  // A mismatch moves the selection: A's marker goes within 0.1 seconds.
  People(b).OnChangePeople();
  Tenths(1);
  EXPECT_FALSE(Shown(People(a).check));
  EXPECT_TRUE(Shown(People(b).check));
  EXPECT_EQ(keys::peopleClickName.Get(prefs), "2-0-0-0");

  // A, then its twin: the twin goes at once, A within 0.1 seconds; B stays. Only the pair
  // found plays its sound.
  EXPECT_TRUE(audio.played.empty());
  People(a).OnChangePeople();
  log.Take();
  // Read before the tap, which destroys the twin.
  const int32_t twinId = People(twin).id();
  People(twin).OnChangePeople();
  // Short enough that A, still waiting for its next look at the stored state, has not gone yet.
  world.Frame(0.01);
  EXPECT_EQ(Characters(), (std::vector<engine::Object*>{&a, &b}));
  EXPECT_THAT(log.Lines(), testing::Contains("GOOD"));
  EXPECT_EQ(audio.played, std::vector<std::string>{"pair"});
  Tenths(2);
  EXPECT_EQ(Characters(), std::vector<engine::Object*>{&b});
  EXPECT_EQ(keys::peopleClickID.Get(prefs), twinId);
}

TEST_F(PairBoard, TappingEveryPairClearsTheBoardAndCelebratesOnce) {
  auto& cleared = Obj("Cleared").AddComponent<PairsCleared>();
  cleared.board = sample->wrap;
  cleared.panel = &Obj("Panel");
  cleared.panel->SetActive(false);
  Live();
  // An empty board that was never built is nothing to celebrate.
  Tenths(2);
  EXPECT_FALSE(Shown(cleared.panel));
  sample->x = 4;
  sample->y = 3;
  sample->RandomizeCharacter();
  // 12 turns suffice for 4 * 3 pairs, and the bound ends the loop should a pair stay.
  for (int turn = 0; turn < 12 && !Characters().empty(); ++turn) {
    EXPECT_FALSE(Shown(cleared.panel)) << Characters().size() << " characters left";
    const auto characters = Characters();
    auto twin = std::find_if(characters.begin() + 1, characters.end(),
                             [&](const engine::Object* c) { return c->name == characters.front()->name; });
    ASSERT_NE(twin, characters.end()) << characters.front()->name << " has no twin";
    People(*characters.front()).OnChangePeople();
    People(**twin).OnChangePeople();
    // Lets the first of the pair go; otherwise it would still be at the front on the next turn.
    Tenths(2);
  }
  EXPECT_TRUE(Characters().empty());
  EXPECT_TRUE(Shown(cleared.panel));
  // Further frames on the empty board, during which the celebration must not repeat.
  Tenths(2);
  const auto lines = log.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "board cleared"), 1);
  EXPECT_EQ(keys::pairBoardsCleared.Get(prefs), 1) << "counted once, for the achievements";
}

TEST_F(PairBoard, ANewBoardIgnoresWhatAnEarlierOneLeftSelected) {
  // Identifiers are handed out afresh on every run: a removal stored by an earlier run can name
  // a character of this one.
  const auto next = static_cast<int32_t>(Obj("Probe").id()) + 1;
  keys::destroyID.Set(prefs, next);
  keys::peopleClickID.Set(prefs, next);
  keys::peopleClickName.Set(prefs, "0-0-0-0");
  sample->x = 2;
  sample->y = 2;
  sample->RandomizeCharacter();
  ASSERT_EQ(People(*Characters().front()).id(), next);
  // Time enough for a character obeying the old destroyID to vanish; all 2 * 2 * 2 = 8 must
  // remain.
  Tenths(3);
  EXPECT_EQ(Characters().size(), 8u);
  EXPECT_EQ(keys::peopleClickName.Get(prefs), "");
}

TEST_F(PairBoard, ALayerWithoutPicturesIsNamed) {
  sample->hair.clear();
  EXPECT_THROW(
      {
        try {
          sample->RandomizeCharacter();
        } catch (const std::exception& e) {
          // EXPECT_THROW looks only at the type, so the text is examined here and the exception
          // passed on to it.
          EXPECT_THAT(e.what(), testing::HasSubstr("hair"));
          throw;
        }
      },
      std::exception);
}

}  // namespace
}  // namespace progression_test
