#include "app/simulate/SimGame.h"

#include <fmt/format.h>

#include <utility>

#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "app/ScriptLine.h"
#include "business/Boost.h"
#include "business/N1.h"
#include "business/StepIncome.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasSpace.h"
#include "engine/time/Clock.h"
#include "progression/ChestOffer.h"
#include "progression/ChestOpener.h"
#include "progression/MissionBoard.h"
#include "progression/Missions.h"
#include "progression/Modernization.h"
#include "progression/People.h"
#include "progression/StartOver.h"
#include "screens/CheckLevel.h"
#include "screens/Closable.h"
#include "screens/LifeSpawner.h"
#include "services/AdMob.h"
#include "state/Keys.h"

namespace sim {

namespace biz = keys::business;

namespace {

constexpr double kFrame = 0.1;  // at most one frame at the simulator's rates
constexpr size_t kClaimsPerLook = 5;
// How long a player waits for a rewarded video that does not come.
constexpr double kVideoPatience = 60;
// The overlay stays a moment after the reward before the game can be touched again.
constexpr double kVideoClosing = 1.5;

// A word of a driver line, quoted so that any object name reads back as itself.
std::string Quoted(const std::string& word) {
  std::string quoted = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

// The shared staff card screen carries a People of its own; the business cards carry the others.
bool IsStaffScreen(const People& people) { return people.object().name == "StaffScreen"; }

// A page's cards lie under its "Locked" cover until the player's level opens the page.
bool Covered(const N1& business) {
  const engine::Object* page = business.object().parent();
  if (!page) return false;
  for (const auto& child : page->children())
    if (child->name == "Locked" && child->activeInHierarchy()) return true;
  return false;
}

}  // namespace

template <class T>
const std::vector<T*>& SimGame::All() {
  return _found.Of<T>(_game.world());
}

template <class T>
T* SimGame::First() {
  const auto& found = All<T>();
  return found.empty() ? nullptr : found.front();
}

SimGame::SimGame(app::GameApp& game, app::HeadlessDriver& driver) : _game(game), _driver(driver) {
  _game.log().Capture(false);  // the run's lines are looked through here, not printed
}

std::vector<std::string> SimGame::TakeFailures() { return std::exchange(_failures, {}); }

engine::PrefStore& SimGame::prefs() const { return _game.world().prefs(); }

void SimGame::Execute(const std::string& line) { _driver.Execute(app::ScriptLine(line)); }

void SimGame::ExecutePlaying(const std::string& line) {
  const double before = _game.world().time().time;
  Execute(line);
  _seconds += _game.world().time().time - before;
}

void SimGame::Play(double seconds) {
  if (seconds <= 0) return;
  Execute(fmt::format("advance {}", seconds));
  _seconds += seconds;
  // Taken at once: a long run would otherwise keep every line in memory.
  for (std::string& line : _game.log().Take())
    if (line.find(" failed") != std::string::npos) _failures.push_back(std::move(line));
}

void SimGame::Away(double seconds) {
  Execute(fmt::format("clock +{}", seconds));
  Execute("restart");
  _seconds += seconds;
}

void SimGame::Call(engine::Component& component, std::string_view operation, std::optional<std::string> arg) {
  std::string line = fmt::format("call {} {} {}", Quoted(component.object().Path()), component.TypeName(), operation);
  if (arg) line += " " + Quoted(*arg);
  Execute(line);
}

const std::vector<N1*>& SimGame::Businesses() { return All<N1>(); }

SimGame::OfferKeys::OfferKeys(const std::string& prefix)
    : prefix(prefix),
      built(biz::built.Resolve(prefix)),
      income(biz::bafIncome.Resolve(prefix)),
      price(biz::bafPrice.Resolve(prefix)),
      total(biz::total.Resolve(prefix)),
      step(prefix) {}

SimGame::OfferKeys& SimGame::KeysOf(const N1& business) {
  auto found = _offerKeys.find(&business);
  if (found == _offerKeys.end() || found->second.prefix != business.nName)
    found = _offerKeys.insert_or_assign(&business, OfferKeys(business.nName)).first;
  return found->second;
}

const BigNum& SimGame::CostOf(const N1& business) {
  OfferKeys& keys = KeysOf(business);
  if (keys.costText != business.cost || keys.costText.empty()) {
    keys.cost = BigNum(business.cost);
    keys.costText = business.cost;
  }
  return keys.cost;
}

std::vector<SimGame::Offer> SimGame::Offers() {
  const auto& store = prefs();
  std::vector<Offer> offers;
  for (N1* business : Businesses()) {
    if (Covered(*business)) continue;
    const OfferKeys& keys = KeysOf(*business);
    if (!keys.built.Get(store))
      offers.push_back({business, true, CostOf(*business)});
    else
      offers.push_back({business, false, keys.price.Get(store, business->defaultBuffPrice)});
  }
  return offers;
}

BigNum SimGame::Gain(const Offer& offer) {
  const auto& store = prefs();
  const OfferKeys& keys = KeysOf(*offer.business);
  BigNum step;
  StepIncome(store, keys.step, keys.income.Get(store, offer.business->defaultCount), step);
  if (offer.purchase) return step;
  BigNum upgraded;
  StepIncome(store, keys.step, offer.business->UpgradedIncome(), upgraded);
  return upgraded - step;
}

bool SimGame::Buy(const Offer& offer) {
  if (Energy() < offer.price) return false;
  const std::string& prefix = offer.business->nName;
  if (offer.purchase) {
    Call(*offer.business, "Pay");
    return biz::built.For(prefix).Get(prefs()) != 0;
  }
  if (!biz::boxIsOpen.For(prefix).Get(prefs())) Call(*offer.business, "BoxOpen");
  const int before = keys::pumpingObjectsCount.Get(prefs());
  Call(*offer.business, "Upgrade");
  return keys::pumpingObjectsCount.Get(prefs()) != before;
}

void SimGame::CollectAll() {
  for (N1* business : Businesses()) {
    const OfferKeys& keys = KeysOf(*business);
    if (keys.built.Get(prefs()) && keys.total.Text(prefs()) != "0") Call(*business, "Harvest");
  }
}

std::vector<std::string> SimGame::ClaimMissions() {
  // The board is opened when its menu dot says something waits there, as a thumb would.
  MissionBoard* board = First<MissionBoard>();
  if (!board || !board->AnyClaimable()) return {};
  std::vector<std::string> claimed;
  Call(*board, "Run");
  // A chain starts over once its last mission is claimed, and whatever its counters passed is
  // complete again at once: a thumb claims a few a look, not an endless stream.
  for (bool more = true; more && claimed.size() < kClaimsPerLook;) {
    more = false;
    for (Missions* mission : All<Missions>()) {
      // The templates sit under a hidden object; only the copies in the slots are on the board.
      const engine::Object& shown = mission->object();
      if (shown.isDestroyed() || !shown.parent() || !shown.parent()->name.starts_with("Slot")) continue;
      if (!mission->Check()) continue;
      claimed.push_back(shown.name);
      Call(*mission, "GetReward");  // rebuilds the board, so look again once the old copies are gone
      Play(kFrame);
      more = true;
      break;
    }
  }
  return claimed;
}

bool SimGame::Modernize() {
  const auto& store = prefs();
  if (keys::countCompletedQuests.Get(store) < keys::modernizationNextLevelCount.Get(store)) return false;
  Modernization* modernization = First<Modernization>();
  if (!modernization) return false;
  const int before = keys::modernizationLevel.Get(store);
  Call(*modernization, "Up");
  if (keys::modernizationLevel.Get(prefs()) == before) return false;
  if (StartOver* startOver = First<StartOver>()) Call(*startOver, "Reload");
  Play(kFrame);  // the scene loads again at the end of the frame
  return true;
}

void SimGame::TurnPages() {
  if (CheckLevel* gates = First<CheckLevel>()) Call(*gates, "Check");
}

std::vector<SimGame::RubyOffer> SimGame::RubyOffers() {
  const auto& store = prefs();
  std::vector<RubyOffer> offers;
  for (ChestOffer* chest : All<ChestOffer>()) offers.push_back({chest, nullptr, chest->price});
  for (People* card : All<People>()) {
    if (IsStaffScreen(*card)) continue;
    const std::string& prefix = card->nName;
    const auto steps = People::StepsFrom(biz::peopleLevel.For(prefix).Get(store));
    if (steps.empty() || biz::staffCardsCount.For(prefix).Get(store) < steps.front().need) continue;
    offers.push_back({nullptr, card, card->GetPrice(prefix)});
  }
  return offers;
}

bool SimGame::Buy(const RubyOffer& offer) {
  const int before = Rubies();
  if (before < offer.price) return false;
  if (offer.chest) {
    Call(*offer.chest, "Buy");
    return Rubies() != before;
  }
  // As the card's staff badge and the staff screen's button would: open the screen, then press.
  People* screen = nullptr;
  for (People* people : All<People>())
    if (IsStaffScreen(*people)) screen = people;
  if (!screen) return false;
  const int level = biz::peopleLevel.For(offer.staff->nName).Get(prefs());
  Call(*offer.staff, "SetStaffCardScreen", "");
  Call(*screen, "BafUp");
  return biz::peopleLevel.For(offer.staff->nName).Get(prefs()) != level;
}

int SimGame::OpenChests() {
  int opened = 0;
  for (ChestOpener* box : All<ChestOpener>()) {
    const auto chest = keys::Chest(box->chestNumber);
    for (int left = chest.Get(prefs()); left > 0; --left, ++opened) Call(*box, "BoxOpen");
  }
  return opened;
}

bool SimGame::WatchVideo(int reward) {
  AdMob* admob = First<AdMob>();
  if (!admob) return false;
  const int viewed = keys::viewedAds.Get(prefs());
  Call(*admob, "RequestVideoAd", std::to_string(reward));
  // The video loads (and may fail and be tried again), then counts down before it pays.
  for (double waited = 0; waited < kVideoPatience; waited += 1) {
    Play(1);
    if (keys::viewedAds.Get(prefs()) != viewed) {
      Play(kVideoClosing);
      return true;
    }
  }
  return false;
}

bool SimGame::BoostRunning() const {
  const int64_t now = _game.world().clock().Now();
  return BoostEnd(prefs(), now) > now;
}

bool SimGame::Shown(std::string_view path) {
  const engine::Object* object = _game.world().Find(path);
  return object && object->activeInHierarchy();
}

void SimGame::CloseNotices() {
  bool closed = false;
  for (Closable* shown : All<Closable>()) {
    if (!shown->object().activeInHierarchy()) continue;
    Call(*shown, "Close");
    closed = true;
  }
  if (Shown("Platform/Review/Prompt")) {
    Execute("call /Platform/Review/Prompt/NotNow Button Click");
    closed = true;
  }
  if (closed) Play(kFrame);  // a panel's closing clip plays with the next frame
}

int SimGame::TapLives() {
  // Where each look in flight is on the screen, taken first: a tapped look lands at once.
  std::vector<engine::Vec2> looks;
  for (LifeSpawner* life : All<LifeSpawner>()) {
    if (life->on || !life->wrap || !life->cam || !life->object().activeInHierarchy()) continue;
    for (const auto& look : life->wrap->children()) {
      if (look->name != life->lifeName || !look->activeInHierarchy()) continue;
      const engine::Vec3 at = life->cam->WorldToCanvas(look->WorldPosition());
      if (at.x >= 0 && at.x <= engine::kCanvasWidth && at.y >= 0 && at.y <= engine::kCanvasHeight)
        looks.push_back({at.x, at.y});
    }
  }
  for (const engine::Vec2 at : looks) {
    ExecutePlaying(fmt::format("tap {} {}", at.x, at.y));
    if (Shown("Offer/Panel")) Execute("call /Offer/Panel/Card/NoThanks Button Click");
  }
  return static_cast<int>(looks.size());
}

int SimGame::Rubies() const { return keys::rubies.Get(prefs()); }

BigNum SimGame::Energy() const { return keys::energy.Get(prefs()); }

BigNum SimGame::IncomePerSecond() {
  BigNum sum;
  BigNum income;
  for (N1* business : Businesses()) {
    const OfferKeys& keys = KeysOf(*business);
    if (!keys.built.Get(prefs())) continue;
    StepIncome(prefs(), keys.step, keys.income.Get(prefs(), business->defaultCount), income);
    sum = sum + income;
  }
  return sum;
}

int SimGame::BusinessesBuilt() {
  int built = 0;
  for (N1* business : Businesses()) built += KeysOf(*business).built.Get(prefs()) != 0;
  return built;
}

}  // namespace sim
