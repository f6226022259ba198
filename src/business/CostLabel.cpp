/*
 * Writes the business's configured `cost` once, at the first frame; a later change of it is not
 * followed.
 */
#include "business/CostLabel.h"

#include "business/N1.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "state/ToKMB.h"

void CostLabel::OnFirstFrame() {
  if (business) controls::SetText(text, ToKMB::GetNumber(business->cost));
}

void CostLabel::Describe(engine::Describer<CostLabel>& d) {
  d.Field("business", &CostLabel::business).Field("text", &CostLabel::text);
}
