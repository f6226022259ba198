/*
 * Translates the stored numbers into a notation and a text scale, and Apply hands both to static
 * setters shared by the whole program. Storing a new value changes nothing visible until Apply is
 * called.
 */
#include "screens/DisplaySettings.h"

#include "engine/ui/Text.h"
#include "state/Keys.h"

namespace display {

ToKMB::Notation StoredNotation(const engine::PrefStore& prefs) {
  switch (keys::numberNotation.Get(prefs)) {
    case keys::scientificNotation:
      return ToKMB::Notation::scientific;
    case keys::engineeringNotation:
      return ToKMB::Notation::engineering;
    default:
      return ToKMB::Notation::letters;
  }
}

float StoredTextScale(const engine::PrefStore& prefs) {
  return keys::textSize.Get(prefs) == keys::largeTextSize ? largeTextScale : 1.0f;
}

void Apply(const engine::PrefStore& prefs) {
  ToKMB::SetNotation(StoredNotation(prefs));
  engine::Text::SetSizeScale(StoredTextScale(prefs));
}

}  // namespace display
