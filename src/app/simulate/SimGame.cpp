#include "app/simulate/SimGame.h"

#include <fmt/format.h>

#include <utility>

#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "app/ScriptLine.h"
#include "business/N1.h"
#include "business/StepIncome.h"
#include "engine/core/World.h"
#include "progression/Create.h"
#include "progression/Missions.h"
#include "progression/Modernization.h"
#include "progression/StartOver.h"
#include "state/Keys.h"

namespace sim {

namespace biz = keys::business;

namespace {

constexpr double kFrame = 0.1;  // at most one frame at the simulator's rates
constexpr int kClaimsPerLook = 5;

// A word of a driver line, quoted so that any object name reads back as itself.
std::string Quoted(const std::string& word) {
  std::string quoted = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

template <class T>
std::vector<T*> All(engine::World& world) {
  std::vector<T*> found;
  world.root().CollectComponents(found);
  return found;
}

template <class T>
T* First(engine::World& world) {
  const auto found = All<T>(world);
  return found.empty() ? nullptr : found.front();
}

}  // namespace

SimGame::SimGame(app::GameApp& game, app::HeadlessDriver& driver) : _game(game), _driver(driver) {
  _game.log().Capture(false);  // the run's lines are looked through here, not printed
}

std::vector<std::string> SimGame::TakeFailures() { return std::exchange(_failures, {}); }

engine::PrefStore& SimGame::prefs() const { return _game.world().prefs(); }

void SimGame::Execute(const std::string& line) { _driver.Execute(app::ScriptLine(line)); }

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

void SimGame::Call(engine::Component& component, std::string_view operation) {
  Execute(fmt::format("call {} {} {}", Quoted(component.object().Path()), component.TypeName(), operation));
}

std::vector<N1*> SimGame::Businesses() { return All<N1>(_game.world()); }

std::vector<SimGame::Offer> SimGame::Offers() {
  const auto& store = prefs();
  std::vector<Offer> offers;
  for (N1* business : Businesses()) {
    const std::string& prefix = business->nName;
    const BigNum income = biz::bafIncome.For(prefix).Get(store, business->defaultCount);
    if (!biz::built.For(prefix).Get(store)) {
      offers.push_back({business, true, BigNum(business->cost), StepIncome(store, prefix, income)});
      continue;
    }
    const BigNum price = biz::bafPrice.For(prefix).Get(store, business->defaultBuffPrice);
    const BigNum gain = StepIncome(store, prefix, business->UpgradedIncome()) - StepIncome(store, prefix, income);
    offers.push_back({business, false, price, gain});
  }
  return offers;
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
    const std::string& prefix = business->nName;
    if (biz::built.For(prefix).Get(prefs()) && biz::total.For(prefix).Text(prefs()) != "0") Call(*business, "Harvest");
  }
}

int SimGame::ClaimMissions() {
  Create* board = First<Create>(_game.world());
  if (!board) return 0;
  int claimed = 0;
  Call(*board, "Run");
  // A chain starts over once its last mission is claimed, and whatever its counters passed is
  // complete again at once: a thumb claims a few a look, not an endless stream.
  for (bool more = true; more && claimed < kClaimsPerLook;) {
    more = false;
    for (Missions* mission : All<Missions>(_game.world())) {
      // The templates sit under a hidden object; only the copies in the slots are on the board.
      const engine::Object& shown = mission->object();
      if (shown.isDestroyed() || !shown.parent() || !shown.parent()->name.starts_with("Slot")) continue;
      if (!mission->Check()) continue;
      Call(*mission, "GetReward");  // rebuilds the board, so look again once the old copies are gone
      Play(kFrame);
      ++claimed;
      more = true;
      break;
    }
  }
  return claimed;
}

bool SimGame::Modernize() {
  const auto& store = prefs();
  if (keys::countCompletedQuests.Get(store) < keys::modernizationNextLevelCount.Get(store)) return false;
  Modernization* modernization = First<Modernization>(_game.world());
  if (!modernization) return false;
  const int before = keys::modernizationLevel.Get(store);
  Call(*modernization, "Up");
  if (keys::modernizationLevel.Get(prefs()) == before) return false;
  if (StartOver* startOver = First<StartOver>(_game.world())) Call(*startOver, "Reload");
  Play(kFrame);  // the scene loads again at the end of the frame
  return true;
}

BigNum SimGame::Energy() const { return keys::energy.Get(prefs()); }

BigNum SimGame::IncomePerSecond() {
  BigNum sum;
  for (N1* business : Businesses()) {
    const std::string& prefix = business->nName;
    if (biz::built.For(prefix).Get(prefs()))
      sum = sum + StepIncome(prefs(), prefix, biz::bafIncome.For(prefix).Get(prefs(), business->defaultCount));
  }
  return sum;
}

int SimGame::BusinessesBuilt() {
  int built = 0;
  for (N1* business : Businesses()) built += biz::built.For(business->nName).Get(prefs()) != 0;
  return built;
}

}  // namespace sim
