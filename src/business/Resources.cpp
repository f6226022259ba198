#include "business/Resources.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "state/Keys.h"
#include "state/ToKMB.h"

void Resources::OnFirstFrame() { StartTask("CheckChanges", CheckChanges()); }

engine::Task Resources::CheckChanges() {
  for (;;) {
    // A stored value that does not read skips this refresh only; the next one shows it once it does.
    world().GuardEachStep(this, "CheckChanges", [this] {
      const auto& prefs = world().prefs();
      controls::SetText(energy, ToKMB::GetNumber(keys::energy.View(prefs)));
      controls::SetText(rubies, ToKMB::GetNumber(std::to_string(keys::rubies.Get(prefs))));
      controls::SetText(level, ToKMB::GetNumber(std::to_string(keys::level.Get(prefs))));
    });
    co_await engine::Wait(1);
  }
}

void Resources::Describe(engine::Describer<Resources>& d) {
  d.Field("energy", &Resources::energy).Field("rubies", &Resources::rubies).Field("level", &Resources::level);
}
