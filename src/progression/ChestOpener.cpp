#include "progression/ChestOpener.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "progression/Chests.h"
#include "state/Keys.h"
#include "state/ToKMB.h"

using controls::SetText;

void ChestOpener::BoxOpen() {
  auto& prefs = world().prefs();
  // The opener of an empty kind is hidden by the shop; should it be pressed anyway, it still
  // opens.
  if (chestNumber >= 1 && chestNumber <= keys::chestKinds) {
    const auto chest = keys::Chest(chestNumber);
    if (const int32_t left = chest.Get(prefs); left >= 1) chest.Set(prefs, left - 1);
  }
  if (shop)
    if (auto* chests = shop->GetComponent<Chests>()) chests->CheckAvailability();
  for (engine::Object* object : hideList) controls::Show(object, false);
  controls::Show(bonus, true);

  auto& random = world().random();
  const int32_t business = random.Range(1, buildingsCount);
  const int32_t cards = random.Range(1, dropCountMax);
  const int32_t rubies = random.Range(1, rubiesMax);
  // At most a third of what the level asks for: the start gift's chests, opened at level 1,
  // would otherwise take a new player through half the early levels in the first seconds.
  const int32_t xp = std::min(random.Range(1, xpMax), std::max(1, keys::nextLevelCountExp.Get(prefs) / 3));

  SetText(peopleDropCount, ToKMB::GetNumber(std::to_string(cards)));
  ShowCard(business);
  const auto cardsKey = keys::business::staffCardsCount.For(keys::BusinessPrefix(business));
  cardsKey.Add(prefs, cards);
  if (anim) anim->Play("zoom");
  SetText(rubiesText, "+" + ToKMB::GetNumber(std::to_string(rubies)));
  SetText(xpText, "+" + ToKMB::GetNumber(std::to_string(xp)));
  keys::rubies.Add(prefs, rubies);
  keys::exp.Add(prefs, xp);
}

void ChestOpener::ShowCard(int32_t business) {
  if (!cPeopleScreen) return;
  controls::DestroyChildren(world(), cPeopleScreen);
  // A missing card only costs the picture: the cards are credited all the same.
  if (business < 1 || static_cast<size_t>(business) > cPeoples.size() || !cPeoples[business - 1]) {
    world().log().Info("{}: no staff card picture for business {}", DebugName(), business);
    return;
  }
  world().Instantiate(*cPeoples[business - 1], *cPeopleScreen);
}

void ChestOpener::Describe(engine::Describer<ChestOpener>& d) {
  d.Field("chestNumber", &ChestOpener::chestNumber)
      .Field("shop", &ChestOpener::shop)
      .Field("hideList", &ChestOpener::hideList)
      .Field("bonus", &ChestOpener::bonus)
      .Field("peopleDropCount", &ChestOpener::peopleDropCount)
      .Field("cPeoples", &ChestOpener::cPeoples)
      .Field("cPeopleScreen", &ChestOpener::cPeopleScreen)
      .Field("buildingsCount", &ChestOpener::buildingsCount)
      .Field("dropCountMax", &ChestOpener::dropCountMax)
      .Field("rubiesMax", &ChestOpener::rubiesMax)
      .Field("xpMax", &ChestOpener::xpMax)
      .Field("anim", &ChestOpener::anim)
      .Field("rubiesText", &ChestOpener::rubiesText)
      .Field("xpText", &ChestOpener::xpText)
      .Operation("BoxOpen", &ChestOpener::BoxOpen);
}
