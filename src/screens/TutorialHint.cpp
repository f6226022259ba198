/*
 * Registers the hint's note and the controls it asks for.
 */
#include "screens/TutorialHint.h"

void TutorialHint::Describe(engine::Describer<TutorialHint>& d) {
  d.Field("note", &TutorialHint::note).Field("asks", &TutorialHint::asks);
}
