/*
 * Each Check shows listShow first, then hides listHide if the stored rubies reach count, so an
 * object in both lists ends hidden.
 */
#include "screens/ShopCheck.h"

#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "state/Keys.h"

void ShopCheck::Check() {
  for (engine::Object* object : listShow) controls::Show(object, true);
  // Below count, listHide is left as it is, not shown again: with count 50, 49 rubies stop here
  // and 50 go on.
  if (keys::rubies.Get(world().prefs()) < count) return;
  for (engine::Object* object : listHide) controls::Show(object, false);
}

void ShopCheck::Describe(engine::Describer<ShopCheck>& d) {
  d.Field("listShow", &ShopCheck::listShow)
      .Field("listHide", &ShopCheck::listHide)
      .Field("count", &ShopCheck::count)
      .Operation("Check", &ShopCheck::Check);
}
