/*
 * Runs scene components with one bad or missing field each through ComponentError and compares the
 * complete message, so a change to the wording, the field name or the list of measures has to be
 * made here too.
 */
#include "data/DataFixture.h"
#include "game/RegisterGameTypes.h"

namespace {

// One bad component as JSON, and the exact error it must give. Apart from the fault under test, a
// row's required fields are valid, so no other check can answer first.
struct Broken {
  const char* component;
  const char* expected;
};

// A row of the achievement table that cannot work is a scene error naming its field.
const Broken kBroken[] = {
    {R"({"type": "Achievement", "measure": "level", "target": "5"})",
     R"(component Achievement, field "name": must name the achievement)"},
    {R"({"type": "Achievement", "name": "x", "measure": "levels", "target": "5"})",
     R"(component Achievement, field "measure": "levels" is not one of businessesBuilt, upgrades, energyEarned, )"
     R"(modernizations, level, collections, puzzleScore, pairBoardsCleared, rideFinished, hoursPlayed)"},
    {R"({"type": "Achievement", "name": "x", "measure": "level", "target": "5K"})",
     R"(component Achievement, field "target": must be a whole number, found "5K")"},
    {R"({"type": "Achievement", "name": "x", "measure": "level", "target": "0"})",
     R"(component Achievement, field "target": must be 1 or more, found 0)"},
    {R"({"type": "Achievement", "name": "x", "measure": "level", "target": "5", "rubies": -2})",
     R"(component Achievement, field "rubies": must be 0 or more, found -2)"},
    {R"({"type": "AchievementsPanel", "rowHeight": 0})",
     R"(component AchievementsPanel, field "rowHeight": must be above zero)"},
};

}  // namespace

TEST_F(DataTest, AchievementRowsThatCannotWorkAreSceneErrors) {
  RegisterGameTypes(engine::Registry::Get());
  // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the JSON printed
  // with it tells which row failed.
  for (const Broken& c : kBroken) EXPECT_EQ(ComponentError(c.component), c.expected) << c.component;
}
