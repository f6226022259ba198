/*
 * Trades completed missions for a higher income coefficient. Check shows the stored count and need
 * on the button, the bar and the text. Up tests the same two values again, lets
 * ModernizationLevelUp carry out the reset, stores the coefficient and ends with Check, so the
 * display follows at once. All progress lives in the preferences; the component holds only
 * settings and display objects.
 */
#include "progression/Modernization.h"

#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "progression/CountOf.h"
#include "state/Keys.h"

// Level 1 gives coefficient 2 and a next need of 6; level 14 gives 16384 and 49152. Outside 1 to
// 15 it throws, so callers test the level first.
Modernization::Row Modernization::RowAt(int32_t level) {
  if (level < 1 || level >= maxLevel) throw std::out_of_range("no modernization from level " + std::to_string(level));
  // The last step asks for 200000 missions rather than the doubling's 98304.
  if (level == maxLevel - 1) return {1 << level, 200000};
  return {1 << level, 3 << level};
}

void Modernization::Check() {
  auto& prefs = world().prefs();
  const int32_t done = keys::countCompletedQuests.Get(prefs);
  const int32_t need = keys::modernizationNextLevelCount.Get(prefs);
  // For whole numbers this is the same as `done >= need`, the test in Up.
  controls::Show(buttonModernization, done > need - 1);
  controls::SetFill(progress, static_cast<float>(done) / static_cast<float>(need));
  controls::SetText(info, CountOf(done, need));
}

void Modernization::Up() {
  auto& prefs = world().prefs();
  const int32_t done = keys::countCompletedQuests.Get(prefs);
  const int32_t level = keys::modernizationLevel.Get(prefs);
  const int32_t need = keys::modernizationNextLevelCount.Get(prefs);
  if (level >= 1 && level < maxLevel && done >= need) {
    const Row row = RowAt(level);
    ModernizationLevelUp(row.nextNeed);
    keys::modernizationLevelCoefficient.Set(prefs, row.coefficient);
  }
  Check();
}

void Modernization::ModernizationLevelUp(int32_t count) {
  auto& prefs = world().prefs();
  keys::modernizationLevel.Add(prefs, 1);
  // The old need has to be read before `count` replaces it below. With 8 missions done and a need
  // of 6, 2 are left toward the next need of 12.
  const int32_t need = keys::modernizationNextLevelCount.Get(prefs);
  // Missions beyond the need carry over to the next modernization.
  keys::countCompletedQuests.Add(prefs, -static_cast<int64_t>(need), 3);
  keys::modernizationNextLevelCount.Set(prefs, count);
  keys::energy.Set(prefs, BigNum(0));
  keys::statsEnergyThisModernization.Set(prefs, BigNum(0));
  // The upper bound is included: 21 clears the prefixes 0 to 21, which is 22 of them.
  for (int32_t i = 0; i <= buildingsCount; ++i) {
    const std::string prefix = keys::BusinessPrefix(i);
    for (std::string_view suffix : keys::business::resetByModernization) prefs.DeleteKey(prefix + std::string(suffix));
  }
  keys::exp.Add(prefs, xp);
  // Showing comes before hiding, so an object in both lists ends up hidden.
  for (engine::Object* object : listShow) controls::Show(object, true);
  for (engine::Object* object : listHide) controls::Show(object, false);
}

void Modernization::Describe(engine::Describer<Modernization>& d) {
  d.Field("buttonModernization", &Modernization::buttonModernization)
      .Field("progress", &Modernization::progress)
      .Field("info", &Modernization::info)
      .Field("buildingsCount", &Modernization::buildingsCount)
      .Field("xp", &Modernization::xp)
      .Field("listShow", &Modernization::listShow)
      .Field("listHide", &Modernization::listHide)
      .Operation("Check", &Modernization::Check)
      .Operation("Up", &Modernization::Up)
      .Operation("ModernizationLevelUp", &Modernization::ModernizationLevelUp);
}
