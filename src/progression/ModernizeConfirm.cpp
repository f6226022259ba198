/*
 * Gathers the figures for the question from the preferences when Ask is called, and passes an
 * accepted question on to Modernization::Up. The figures are a snapshot: they stay as they are
 * until the next Ask, while Up reads the stored values afresh and decides by those.
 */
#include "progression/ModernizeConfirm.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "progression/Modernization.h"
#include "state/BigNum.h"
#include "state/Keys.h"
#include "state/ToKMB.h"

void ModernizeConfirm::Ask() {
  const auto& prefs = world().prefs();
  BigNum waitingTotal(0);
  // The loop below includes `count` itself, the same range that the modernization clears, so the
  // sum covers the businesses about to be reset.
  const int32_t count = modernization ? modernization->buildingsCount : 21;
  for (int32_t i = 0; i <= count; ++i)
    waitingTotal = waitingTotal + keys::business::total.For(keys::BusinessPrefix(i)).Get(prefs);
  controls::SetText(energy, ToKMB::GetNumber(keys::energy.Text(prefs)));
  controls::SetText(waiting, ToKMB::GetNumber(waitingTotal.ToString()));
  controls::SetText(rubies, ToKMB::GetNumber(std::to_string(keys::rubies.Get(prefs))));
  const int32_t level = keys::modernizationLevel.Get(prefs);
  controls::SetText(current, "X" + std::to_string(keys::modernizationLevelCoefficient.Get(prefs)));
  // RowAt throws outside these levels. At level 16 there is no further step, and the multiplier
  // text is left as it was.
  if (level >= 1 && level < Modernization::maxLevel)
    controls::SetText(multiplier, "X" + std::to_string(Modernization::RowAt(level).coefficient));
  object().SetActive(true);
}

void ModernizeConfirm::Confirm() {
  // The question closes whether or not Up then finds the need met.
  object().SetActive(false);
  if (modernization) modernization->Up();
}

void ModernizeConfirm::Cancel() { object().SetActive(false); }

void ModernizeConfirm::Describe(engine::Describer<ModernizeConfirm>& d) {
  d.Field("modernization", &ModernizeConfirm::modernization)
      .Field("energy", &ModernizeConfirm::energy)
      .Field("waiting", &ModernizeConfirm::waiting)
      .Field("rubies", &ModernizeConfirm::rubies)
      .Field("multiplier", &ModernizeConfirm::multiplier)
      .Field("current", &ModernizeConfirm::current)
      .Operation("Ask", &ModernizeConfirm::Ask)
      .Operation("Confirm", &ModernizeConfirm::Confirm)
      .Operation("Cancel", &ModernizeConfirm::Cancel);
}
