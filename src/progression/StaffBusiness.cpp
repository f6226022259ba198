/*
 * Compares the stored business name with the one last handled in each late frame, and copies title
 * and picture from that business's card when they differ.
 */
#include "progression/StaffBusiness.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/Keys.h"

// Forgetting the name makes the next late frame copy again, even when the same business is
// reopened.
void StaffBusiness::OnShow() { _shown.clear(); }

void StaffBusiness::OnLateFrame() {
  const std::string current = keys::nNameCurrent.Get(world().prefs(), "");
  if (current == _shown) return;
  // Recorded before the lookup, so that a card that cannot be found is not searched for in every
  // frame.
  _shown = current;
  const engine::Object* card = current.empty() ? nullptr : world().Find(current);
  const engine::Object* from = card ? card->Find(cardTitle) : nullptr;
  if (title) title->text = from && from->GetComponent<engine::Text>() ? from->GetComponent<engine::Text>()->text : "";
  const engine::Object* picture = card ? card->Find(cardIcon) : nullptr;
  if (icon && picture && picture->GetComponent<engine::Image>())
    icon->sprite = picture->GetComponent<engine::Image>()->sprite;
}

void StaffBusiness::Describe(engine::Describer<StaffBusiness>& d) {
  d.Field("title", &StaffBusiness::title)
      .Field("icon", &StaffBusiness::icon)
      .Field("cardTitle", &StaffBusiness::cardTitle)
      .Field("cardIcon", &StaffBusiness::cardIcon);
}
