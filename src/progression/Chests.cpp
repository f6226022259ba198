/*
 * Switches each chest kind between its opener and its empty look from the stored counts. It does
 * not watch those counts, so code that changes one calls CheckAvailability afterwards.
 */
#include "progression/Chests.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "state/Keys.h"

void Chests::CheckAvailability() {
  const auto& prefs = world().prefs();
  const struct {
    engine::Object* opener;
    engine::Object* empty;
  } kinds[] = {{chest1, chest1Off}, {chest2, chest2Off}, {chest3, chestOff}};
  // Kinds count from 1 and the array from 0, so kind 3 is kinds[2]; a further kind needs its own
  // entry above.
  for (int kind = 1; kind <= keys::chestKinds; ++kind) {
    const bool any = keys::Chest(kind).Get(prefs) > 0;
    controls::Show(kinds[kind - 1].opener, any);
    controls::Show(kinds[kind - 1].empty, !any);
  }
}

void Chests::Describe(engine::Describer<Chests>& d) {
  d.Field("chest1", &Chests::chest1)
      .Field("chest1Off", &Chests::chest1Off)
      .Field("chest2", &Chests::chest2)
      .Field("chest2Off", &Chests::chest2Off)
      .Field("chest3", &Chests::chest3)
      .Field("chestOff", &Chests::chestOff)
      .Operation("CheckAvailability", &Chests::CheckAvailability);
}
