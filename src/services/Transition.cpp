/*
 * Shows the button while its stored flag is 0; a press grants the chests, sets the flag, hides the
 * button, reports the press and opens the store page. Analytics and the store page are optional.
 */
#include "services/Transition.h"

#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "services/AnalyticsService.h"
#include "services/StorePage.h"
#include "state/Keys.h"

void Transition::OnBecomeLive() {
  controls::Show(buttonUI, keys::transitionToThePlayMarketWas.Get(world().prefs()) == 0);
}

void Transition::OnClick() {
  auto& prefs = world().prefs();
  const int32_t counts[] = {keys::Chest(1).Get(prefs), keys::Chest(2).Get(prefs), keys::Chest(3).Get(prefs)};
  keys::Chest(1).Set(prefs, counts[0] + 3);
  keys::Chest(2).Set(prefs, counts[1] + 2);
  keys::Chest(3).Set(prefs, counts[2] + 1);
  // Set before the page opens, since the game then leaves the foreground.
  keys::transitionToThePlayMarketWas.Set(prefs, 1);
  controls::Show(buttonUI, false);
  _analytics = world().service<AnalyticsService>();
  if (_analytics) _analytics->Report("TransitionOnClick");
  if (auto* page = world().service<StorePage>()) page->OpenAppPage();
}

void Transition::Describe(engine::Describer<Transition>& d) {
  d.Field("buttonUI", &Transition::buttonUI).Operation("OnClick", &Transition::OnClick);
}
