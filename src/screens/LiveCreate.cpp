/*
 * Shows life1 at once from a task started on becoming live, then life2, life3 and life4, each
 * staggerSeconds after the one before, so life4 comes after three waits.
 */
#include "screens/LiveCreate.h"

#include "engine/ui/SceneControls.h"

void LiveCreate::OnBecomeLive() { StartTask("On", On()); }

engine::Task LiveCreate::On() {
  controls::Show(life1, true);
  co_await engine::Wait(staggerSeconds);
  controls::Show(life2, true);
  co_await engine::Wait(staggerSeconds);
  controls::Show(life3, true);
  co_await engine::Wait(staggerSeconds);
  controls::Show(life4, true);
}

void LiveCreate::Describe(engine::Describer<LiveCreate>& d) {
  d.Field("life1", &LiveCreate::life1)
      .Field("life2", &LiveCreate::life2)
      .Field("life3", &LiveCreate::life3)
      .Field("life4", &LiveCreate::life4);
}
