/*
 * Shows a business's staff progress in two places and carries out the staff upgrade. RefreshCard
 * keeps the business card current from `nName`, while the shared screen and the upgrade work on
 * the business stored in keys::nNameCurrent, read through ScreenPrefix. SetStaffCardScreen
 * therefore stores that name before it reads anything else. BafUp walks the steps from StepsFrom:
 * LevelUp charges the rubies and raises level and target, BafUp takes the cards and sets the
 * coefficient, and the screen is then filled again.
 */
#include "progression/People.h"

#include <optional>

#include "business/Affordable.h"
#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "progression/CountOf.h"
#include "state/Keys.h"
#include "state/ParseError.h"
#include "state/ReadExactly.h"
#include "state/ToKMB.h"

using controls::SetFill;
using controls::SetText;
using controls::Show;
namespace business = keys::business;

namespace {

constexpr double kCardRefreshSeconds = 5;

// The coefficient is stored as text, so it is read here before it can be doubled; text that is not
// a 32-bit whole number throws.
int32_t ParseInt32(std::string_view text) {
  if (const std::optional<int32_t> value = ReadExactly<int32_t>(text)) return *value;
  throw ParseError(text, "a staff coefficient (whole number)");
}

// Converted before dividing: 3 of 4 cards gives 0.75, where whole-number division would give 0.
float Share(int32_t cards, int32_t target) { return static_cast<float>(cards) / static_cast<float>(target); }

}  // namespace

// The price doubles from 5 at level 1 to 320 at level 7. From level 8 on it is a flat 400.
int32_t People::PriceAt(int32_t level) { return level >= 1 && level <= 7 ? 5 << (level - 1) : 400; }

// Testing the first step is enough, because BafUp stops at the first step it cannot pay for. From
// level 9 there are no steps, so the answer is no whatever the player holds.
bool People::CanUpgrade(int32_t level, int32_t cards, int64_t rubies) {
  const std::vector<Step> steps = StepsFrom(level);
  return !steps.empty() && cards >= steps.front().need && rubies >= PriceAt(level);
}

std::vector<People::Step> People::StepsFrom(int32_t level) {
  static const std::vector<Step> kSteps[] = {
      {{2, 4, "2"}},
      {{4, 8, "4"}},
      {{8, 16, "8"}},
      {{16, 32, "16"}},
      {{32, 64, "32"}},
      {{64, 128, "64"}},
      {{128, 256, "128"}},
      // From level 8 the need jumps to 512 (the target shown stays 256), and one press may go
      // on to levels 10 and 11.
      {{512, 1024, "512"}, {1024, 2048, "1024"}, {2048, 4096, "2048"}},
  };
  // Keeps the index within the table, where level 1 is row 0 and level 8 is row 7. Callers take
  // the empty list to mean that no upgrade exists.
  if (level < 1 || level > 8) return {};
  return kSteps[level - 1];
}

int32_t People::GetPrice(const std::string& n) const {
  return PriceAt(business::peopleLevel.For(n).Get(world().prefs()));
}

std::string People::ScreenPrefix() const { return keys::nNameCurrent.Get(world().prefs(), nName); }

// The scene starts the refresh each time the card is shown; one running refresh is enough.
void People::StartCheckChanges() {
  // CheckChanges is the only task this component starts, so a count above zero means the refresh
  // is already running.
  if (world().tasks().RunningCount(this) == 0) StartTask("CheckChanges", CheckChanges());
}

engine::Task People::CheckChanges() {
  for (;;) {
    RefreshCard();
    co_await engine::Wait(kCardRefreshSeconds);
  }
}

People::CardKeys::CardKeys(const std::string& prefix)
    : prefix(prefix),
      coefficient(business::peopleLevelCoefficient.Resolve(prefix)),
      level(business::peopleLevel.Resolve(prefix)),
      cards(business::staffCardsCount.Resolve(prefix)),
      target(business::staffCardsCountNext.Resolve(prefix)) {}

const People::CardKeys& People::Keys() {
  // Renaming the card replaces the whole set of keys, so a reference returned earlier must not be
  // kept across calls.
  if (!_keys || _keys->prefix != nName) _keys.emplace(nName);
  return *_keys;
}

void People::RefreshCard() {
  auto& prefs = world().prefs();
  const CardKeys& keys = Keys();
  const std::string_view coef = keys.coefficient.View(prefs);
  // Doubled in 64 bits, so even the largest 32-bit coefficient does not overflow. A stored 16
  // shows X32.
  SetText(nextFactor, "X" + std::to_string(2 * static_cast<int64_t>(ParseInt32(coef))));
  SetText(priceText, ToKMB::GetNumber(std::to_string(PriceAt(keys.level.Get(prefs)))));
  const int32_t cards = keys.cards.Get(prefs);
  const int32_t target = keys.target.Get(prefs);
  for (engine::Text* place : coefficient) SetText(place, std::string("X").append(coef));
  SetFill(progress1, Share(cards, target));
  // Both conditions are needed: an upgrade can use up the last card, but it leaves a coefficient
  // above 1, and such a card still shows its faces.
  if (cards == 0 && coef == "1") {
    // Nothing collected yet: the card shows neither the faces nor the upgrade marker.
    Show(faces, false);
    Show(peopleUpgrade, false);
  } else {
    Show(faces, cards < target);
    Show(peopleUpgrade, cards >= target);
  }
  SetText(progressText, CountOf(cards, target));
}

void People::SetStaffCardScreen(const std::string& n) {
  auto& prefs = world().prefs();
  // An empty `n` means the call comes from a card and selects its own `nName`. BafUp passes the
  // current prefix instead, which refills the screen and leaves the pictures alone.
  keys::nNameCurrent.Set(prefs, n.empty() ? nName : n);
  const std::string prefix = ScreenPrefix();
  const std::string coef = business::peopleLevelCoefficient.For(prefix).Text(prefs);
  const int32_t cards = business::staffCardsCount.For(prefix).Get(prefs);
  const int32_t target = business::staffCardsCountNext.For(prefix).Get(prefs);
  SetFill(progress2, Share(cards, target));
  SetText(progress2Text, CountOf(cards, target));
  SetText(staffCardCoefficient, "X" + coef);
  SetText(staffCardPriceText, ToKMB::GetNumber(std::to_string(GetPrice(prefix))));
  const int32_t level = business::peopleLevel.For(prefix).Get(prefs);
  Affordable::ShowLook(upgradeLook, upgradeMark, CanUpgrade(level, cards, keys::rubies.Get(prefs)), canColor,
                       cannotColor);
  if (!n.empty()) return;
  // Opened from a card: the screen shows that card's staff member.
  const std::pair<engine::Image*, engine::Image*> pictures[] = {
      {cbody, cbodyScreen}, {chair, chairScreen}, {ckit, ckitScreen}};
  for (auto [from, to] : pictures)
    if (from && to) to->sprite = from->sprite;
}

void People::BafUp() {
  auto& prefs = world().prefs();
  const std::string prefix = ScreenPrefix();
  world().log().Write("nNameCurrent " + prefix);
  const auto cardsKey = business::staffCardsCount.For(prefix);
  const auto levelKey = business::peopleLevel.For(prefix);
  const int32_t level = levelKey.Get(prefs);
  // Rubies are tested before cards, so a player short of both gets only the ruby notice.
  if (keys::rubies.Get(prefs) < GetPrice(prefix)) {
    controls::Play(notRubies, "notRubies");
    return;
  }
  // Each step of the chain from level 8 pays its own price and takes its own cards from what
  // the steps before it left.
  int32_t cardsLeft = cardsKey.Get(prefs);
  // The list is taken once, for the level at the press. From level 8 with 2000 cards and 1000
  // rubies, the first step leaves 1488 cards and 600 rubies, the second 464 and 200, and the third
  // stops for want of 2048 cards: level 10, coefficient 1024.
  for (const Step& step : StepsFrom(level)) {
    // GetPrice reads the stored level, which LevelUp has raised by then, so each round tests the
    // price of its own step.
    if (cardsLeft < step.need || keys::rubies.Get(prefs) < GetPrice(prefix)) break;
    LevelUp(step.nextTarget);
    cardsLeft -= step.need;
    // Written within each round, so that stopping at a later step leaves cards, level and
    // coefficient matching the steps already paid.
    cardsKey.Set(prefs, cardsLeft);
    business::peopleLevelCoefficient.For(prefix).Set(prefs, BigNum::Parse(step.coefficient));
  }
  // The rubies covered the first step, so an unchanged level means too few cards or no step left.
  if (levelKey.Get(prefs) == level) controls::Play(notPeople, "notPeople");
  SetStaffCardScreen(prefix);
}

// Does one step's payment and level change; the caller has already checked that rubies and cards
// suffice. `count` is the new card target to show, not a number of levels.
void People::LevelUp(int32_t count) {
  auto& prefs = world().prefs();
  const std::string prefix = ScreenPrefix();
  const auto levelKey = business::peopleLevel.For(prefix);
  // Charged before the level rises, because the price follows the stored level: leaving level 3
  // costs 20, and after the raise it would read 40.
  keys::rubies.Add(prefs, -static_cast<int64_t>(GetPrice(prefix)));
  levelKey.Add(prefs, 1);
  business::staffCardsCountNext.For(prefix).Set(prefs, count);
}

void People::Describe(engine::Describer<People>& d) {
  d.Field("faces", &People::faces)
      .Field("peopleUpgrade", &People::peopleUpgrade)
      .Field("nName", &People::nName)
      .Field("notRubies", &People::notRubies)
      .Field("notPeople", &People::notPeople)
      .Field("cbody", &People::cbody)
      .Field("chair", &People::chair)
      .Field("ckit", &People::ckit)
      .Field("cbodyScreen", &People::cbodyScreen)
      .Field("chairScreen", &People::chairScreen)
      .Field("ckitScreen", &People::ckitScreen)
      .Field("progress1", &People::progress1)
      .Field("priceText", &People::priceText)
      .Field("progressText", &People::progressText)
      .Field("progress2", &People::progress2)
      .Field("progress2Text", &People::progress2Text)
      .Field("staffCardCoefficient", &People::staffCardCoefficient)
      .Field("staffCardPriceText", &People::staffCardPriceText)
      .Field("nextFactor", &People::nextFactor)
      .Field("coefficient", &People::coefficient)
      .Field("upgradeLook", &People::upgradeLook)
      .Field("upgradeMark", &People::upgradeMark)
      .Field("canColor", &People::canColor)
      .Field("cannotColor", &People::cannotColor)
      .Operation("StartCheckChanges", &People::StartCheckChanges)
      .Operation("SetStaffCardScreen", &People::SetStaffCardScreen)
      .Operation("BafUp", &People::BafUp);
}
