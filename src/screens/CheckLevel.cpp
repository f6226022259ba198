/*
 * Shows or hides whole lists of objects by comparing the stored level with fixed thresholds.
 * Nothing here watches the level, so after it changes the lists stay as they were until Check or
 * CheckHideLevel is called.
 */
#include "screens/CheckLevel.h"

#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "state/Keys.h"

namespace {

void ShowAll(const std::vector<engine::Object*>& list, bool shown) {
  for (engine::Object* object : list) controls::Show(object, shown);
}

}  // namespace

void CheckLevel::OnBecomeLive() { Check(); }

void CheckLevel::Check() {
  const int32_t level = keys::level.Get(world().prefs());
  // At level 5 the first list is hidden while the other two still show; at level 8 all three are
  // hidden.
  ShowAll(level4, level < 4);
  ShowAll(level7, level < 7);
  ShowAll(level8, level < 8);
  CheckHideLevel();
}

// The exact opposite of `level4`: one list appears at the level where the other goes.
void CheckLevel::CheckHideLevel() { ShowAll(level6Hide, keys::level.Get(world().prefs()) > 3); }

void CheckLevel::Describe(engine::Describer<CheckLevel>& d) {
  d.Field("level3", &CheckLevel::level3)
      .Field("level4", &CheckLevel::level4)
      .Field("level7", &CheckLevel::level7)
      .Field("level8", &CheckLevel::level8)
      .Field("level3Hide", &CheckLevel::level3Hide)
      .Field("level6Hide", &CheckLevel::level6Hide)
      .Field("level7Hide", &CheckLevel::level7Hide)
      .Field("level8Hide", &CheckLevel::level8Hide)
      .Operation("Check", &CheckLevel::Check)
      .Operation("CheckHideLevel", &CheckLevel::CheckHideLevel);
}
