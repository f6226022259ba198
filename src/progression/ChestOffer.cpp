/*
 * Sells one chest for rubies, moving both saved counts before refreshing the shop.
 */
#include "progression/ChestOffer.h"

#include "engine/core/World.h"
#include "progression/Chests.h"
#include "state/Keys.h"

void ChestOffer::Buy() {
  auto& prefs = world().prefs();
  const auto chest = keys::Chest(kind);  // throws for a kind that does not exist, before paying
  const int rubies = keys::rubies.Get(prefs);
  // A negative price would add rubies in the subtraction below. An exact balance is enough: 100
  // rubies at price 100 leaves 0.
  if (price < 0 || rubies < price) return;
  keys::rubies.Set(prefs, rubies - price);
  chest.Add(prefs, 1);
  if (shop) shop->CheckAvailability();
}

void ChestOffer::Describe(engine::Describer<ChestOffer>& d) {
  d.Field("kind", &ChestOffer::kind)
      .Field("price", &ChestOffer::price)
      .Field("shop", &ChestOffer::shop)
      .Operation("Buy", &ChestOffer::Buy);
}
