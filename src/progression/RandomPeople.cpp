/*
 * Characters hold no pointers to each other: a tap in OnChangePeople compares the stored name and
 * identifier with its own, and the Check task that each live character runs reads the same store
 * to drop a marker or remove its object.
 */
#include "progression/RandomPeople.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/SceneControls.h"
#include "state/Keys.h"

namespace {
constexpr double kCheckSeconds = 0.1;
}

void RandomPeople::OnBecomeLive() {
  _id = static_cast<int32_t>(object().id());
  StartTask("Check", Check());
}

engine::Task RandomPeople::Check() {
  for (;;) {
    CheckStep();
    co_await engine::Wait(kCheckSeconds);
  }
}

void RandomPeople::CheckStep() {
  const engine::PrefStore& prefs = world().prefs();
  if (keys::destroyID.Get(prefs) == _id) world().Destroy(object());
  // Another character's selection clears this marker here, so a tap needn't know which one was
  // selected before.
  if (keys::peopleClickID.Get(prefs) != _id) controls::Show(check, false);
}

void RandomPeople::OnChangePeople() {
  engine::PrefStore& prefs = world().prefs();
  controls::Show(check, true);
  const int32_t selected = keys::peopleClickID.Get(prefs);
  // A second tap on the selected character must end here: its own name matches the stored one, and
  // it would be removed as its own twin.
  if (selected == _id) return;
  if (keys::peopleClickName.Get(prefs) == object().name) {
    // The one tapped before goes at its next check, within 0.1 seconds; this one at once.
    keys::destroyID.Set(prefs, selected);
    world().Destroy(object());
    world().log().Write("GOOD");
    controls::PlayOnce(fx, found);
  }
  keys::peopleClickID.Set(prefs, _id);
  keys::peopleClickName.Set(prefs, object().name);
}

void RandomPeople::Describe(engine::Describer<RandomPeople>& d) {
  d.Field("check", &RandomPeople::check)
      .Field("fx", &RandomPeople::fx)
      .Field("found", &RandomPeople::found)
      .Operation("OnChangePeople", &RandomPeople::OnChangePeople);
}
