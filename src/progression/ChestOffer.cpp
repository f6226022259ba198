/*
 * Sells a chest for rubies: Buy takes the price from the stored rubies, adds one chest to the
 * stored count and then has the shop refresh its openers, which read that count.
 */
#include "progression/ChestOffer.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "progression/Chests.h"
#include "state/Keys.h"
#include "state/ToKMB.h"

void ChestOffer::OnBecomeLive() { controls::SetText(priceText, ToKMB::GetNumber(std::to_string(price))); }

void ChestOffer::Buy() {
  auto& prefs = world().prefs();
  const auto chest = keys::Chest(kind);  // throws for a kind that does not exist, before paying
  const int rubies = keys::rubies.Get(prefs);
  // A negative price would add rubies instead of taking them.
  if (price < 0 || rubies < price) return;
  keys::rubies.Set(prefs, rubies - price);
  chest.Add(prefs, 1);
  if (shop) shop->CheckAvailability();
}

void ChestOffer::Describe(engine::Describer<ChestOffer>& d) {
  d.Field("kind", &ChestOffer::kind)
      .Field("price", &ChestOffer::price)
      .Field("shop", &ChestOffer::shop)
      .Field("priceText", &ChestOffer::priceText)
      .Operation("Buy", &ChestOffer::Buy);
}
