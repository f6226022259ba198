/*
 * Starts the save over only after two confirmations in a row, counted in `_yes`; Ask and Cancel
 * set the count back, so a yes from an abandoned round doesn't carry over.
 */
#include "screens/FreshStart.h"

#include "engine/core/World.h"
#include "engine/prefs/SaveKeeper.h"
#include "engine/ui/SceneControls.h"

void FreshStart::Ask() {
  _yes = 0;
  controls::Show(firstQuestion, true);
  controls::Show(secondQuestion, false);
}

void FreshStart::Confirm() {
  ++_yes;
  controls::Show(firstQuestion, false);
  // The first yes makes the count 1 and brings up the second question; the next makes it 2, hides
  // both and goes on to StartOver.
  controls::Show(secondQuestion, _yes == 1);
  if (_yes < 2) return;
  _yes = 0;
  if (auto* keeper = world().service<engine::SaveKeeper>()) keeper->StartOver();
}

void FreshStart::Cancel() {
  _yes = 0;
  controls::Show(firstQuestion, false);
  controls::Show(secondQuestion, false);
}

void FreshStart::Describe(engine::Describer<FreshStart>& d) {
  d.Field("firstQuestion", &FreshStart::firstQuestion)
      .Field("secondQuestion", &FreshStart::secondQuestion)
      .Operation("Ask", &FreshStart::Ask)
      .Operation("Confirm", &FreshStart::Confirm)
      .Operation("Cancel", &FreshStart::Cancel);
}
