/*
 * Opens the offer panel and fills it from the pending amounts in the prefs, read once per call, so
 * a later change shows only when On runs again.
 */
#include "services/AdsFree.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "state/Keys.h"
#include "state/ToKMB.h"

void AdsFree::On() {
  controls::Show(ads, true);
  const auto& prefs = world().prefs();
  const std::string energy = keys::freeEnergy.Text(prefs);
  const int32_t rubies = keys::freeRubies.Get(prefs);
  // Exactly one block shows, rubies taking precedence: 5 pending rubies hide the energy block
  // whatever energy is stored.
  controls::Show(freeRubiesBlock, rubies != 0);
  controls::Show(freeEnergyBlock, rubies == 0);
  controls::SetText(textEnergy, "+" + ToKMB::GetNumber(energy));
  controls::SetText(textRubies, "+" + ToKMB::GetNumber(std::to_string(rubies)));
}

void AdsFree::Describe(engine::Describer<AdsFree>& d) {
  d.Field("ads", &AdsFree::ads)
      .Field("freeRubiesBlock", &AdsFree::freeRubiesBlock)
      .Field("freeEnergyBlock", &AdsFree::freeEnergyBlock)
      .Field("textEnergy", &AdsFree::textEnergy)
      .Field("textRubies", &AdsFree::textRubies)
      .Operation("On", &AdsFree::On);
}
