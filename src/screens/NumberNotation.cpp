/*
 * Keeps the stored notation and ToKMB's setting in step: Apply reads the preference, sets the
 * formatter and rewrites the sample, both on becoming live and after each Switch.
 */
#include "screens/NumberNotation.h"

#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "state/Keys.h"
#include "state/ToKMB.h"

namespace {
constexpr const char* kSample = "1234567";
}  // namespace

void NumberNotation::OnBecomeLive() { Apply(); }

void NumberNotation::Apply() {
  const bool scientific = keys::numberNotation.Get(world().prefs()) == keys::scientificNotation;
  ToKMB::SetNotation(scientific ? ToKMB::Notation::scientific : ToKMB::Notation::letters);
  // Comes after SetNotation, so the sample is written in the notation just set.
  controls::SetText(choice, ToKMB::GetNumber(kSample));
}

void NumberNotation::Switch() {
  auto& prefs = world().prefs();
  // Any stored value other than scientificNotation counts as letters, so switching from it gives
  // scientific.
  const bool scientific = keys::numberNotation.Get(prefs) == keys::scientificNotation;
  keys::numberNotation.Set(prefs, scientific ? keys::lettersNotation : keys::scientificNotation);
  Apply();
  world().LoadScene(world().sceneIndex());
}

void NumberNotation::Describe(engine::Describer<NumberNotation>& d) {
  d.Field("choice", &NumberNotation::choice).Operation("Switch", &NumberNotation::Switch);
}
