/*
 * Shows four objects one after another from a single task started as the component comes on: at 0,
 * 5, 10 and 15 s, with nothing to wait for after the last.
 */
#include "screens/LifeStagger.h"

#include "engine/ui/SceneControls.h"

void LifeStagger::OnBecomeLive() { StartTask("On", On()); }

engine::Task LifeStagger::On() {
  controls::Show(life1, true);
  co_await engine::Wait(staggerSeconds);
  controls::Show(life2, true);
  co_await engine::Wait(staggerSeconds);
  controls::Show(life3, true);
  co_await engine::Wait(staggerSeconds);
  controls::Show(life4, true);
}

void LifeStagger::Describe(engine::Describer<LifeStagger>& d) {
  d.Field("life1", &LifeStagger::life1)
      .Field("life2", &LifeStagger::life2)
      .Field("life3", &LifeStagger::life3)
      .Field("life4", &LifeStagger::life4);
}
