#include "app/simulate/Strategy.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>
#include <utility>

#include "app/simulate/RunRecord.h"
#include "app/simulate/SimGame.h"

namespace sim {

namespace {

// Missions and modernization are looked at this often: rebuilding the board costs frames.
constexpr double kMissionLook = 5;
// A thumb can only tap so fast: purchases a look, each kind.
constexpr int kTapsPerLook = 200;
constexpr int kBoostVideo = 2, kChestVideo = 1;

// Spends the rubies on the cheapest staff level or chest they cover, opening each chest bought,
// until they cover none.
void SpendRubies(SimGame& game, RunRecord& record) {
  record.ChestsOpened(game.OpenChests());
  for (int taps = 0; taps < kTapsPerLook; ++taps) {
    std::optional<SimGame::RubyOffer> cheapest;
    for (auto& offer : game.RubyOffers())
      if (offer.price <= game.Rubies() && (!cheapest || offer.price < cheapest->price)) cheapest = offer;
    if (!cheapest || !game.Buy(*cheapest)) return;
    if (cheapest->staff) record.StaffRaised();
    record.ChestsOpened(game.OpenChests());
  }
}

// What every player does on each look: collect, close the notices and tap the lives in flight,
// now and then claim missions, modernize and spend rubies, and watch a video when its time has
// come.
class Routine {
 public:
  explicit Routine(const StrategyOptions& options) : _videoEvery(options.videoEvery), _nextVideo(options.videoEvery) {}
  void Look(SimGame& game, RunRecord& record, double played) {
    game.CollectAll();
    game.CloseNotices();
    record.LivesTapped(game.TapLives());
    if (_videoEvery > 0 && played >= _nextVideo) {
      _nextVideo = played + _videoEvery;
      if (game.WatchVideo(game.BoostRunning() ? kChestVideo : kBoostVideo)) record.Video(game.seconds());
    }
    if (game.seconds() < _nextMissionLook) return;
    _nextMissionLook = game.seconds() + kMissionLook;
    game.TurnPages();
    for (const std::string& mission : game.ClaimMissions()) record.Reach(game.seconds(), "mission " + mission);
    game.Modernize();
    SpendRubies(game, record);
  }

 private:
  double _videoEvery, _nextVideo;
  double _nextMissionLook = 0;
};

bool Buy(SimGame& game, RunRecord& record, const SimGame::Offer& offer) {
  if (!game.Buy(offer)) return false;
  record.Purchase(game.seconds());
  return true;
}

// Buys the cheapest affordable offer until none is left (a bounded number of times a look, as a
// thumb can only tap so fast). A new business comes before any upgrade: with hundreds of cheap
// upgrades on offer, a thumb that only ever took the cheapest would never reach the next card.
void BuyCheapest(SimGame& game, RunRecord& record) {
  const auto comesFirst = [](const SimGame::Offer& a, const SimGame::Offer& b) {
    return a.purchase != b.purchase ? a.purchase : a.price < b.price;
  };
  for (int taps = 0; taps < kTapsPerLook; ++taps) {
    const BigNum energy = game.Energy();
    std::optional<SimGame::Offer> cheapest;
    for (auto& offer : game.Offers())
      if (offer.price <= energy && (!cheapest || comesFirst(offer, *cheapest))) cheapest = offer;
    if (!cheapest || !Buy(game, record, *cheapest)) return;
  }
}

class Greedy final : public Strategy {
 public:
  explicit Greedy(const StrategyOptions& options) : _options(options), _routine(options) {}
  void Turn(SimGame& game, RunRecord& record) override {
    _routine.Look(game, record, game.seconds());
    BuyCheapest(game, record);
    game.Play(_options.tick);
  }

 private:
  StrategyOptions _options;
  Routine _routine;
};

// An offer and the income it adds.
struct Valued {
  SimGame::Offer offer;
  BigNum gain;
};

// a.gain / a.price > b.gain / b.price, exactly; a free offer beats every other.
bool BetterValue(const Valued& a, const Valued& b) {
  const BigNum& aPrice = a.offer.price;
  const BigNum& bPrice = b.offer.price;
  if (aPrice == BigNum(0) || bPrice == BigNum(0)) return aPrice == BigNum(0) && bPrice != BigNum(0);
  return a.gain * bPrice > b.gain * aPrice;
}

class Patient final : public Strategy {
 public:
  explicit Patient(const StrategyOptions& options) : _options(options), _routine(options) {}
  void Turn(SimGame& game, RunRecord& record) override {
    _routine.Look(game, record, game.seconds());
    for (int taps = 0; taps < kTapsPerLook; ++taps) {
      std::optional<Valued> best;
      for (auto& offer : game.Offers()) {
        Valued valued{offer, game.Gain(offer)};
        if (!best || BetterValue(valued, *best)) best = std::move(valued);
      }
      if (!best || !Buy(game, record, best->offer)) break;
    }
    game.Play(_options.tick);
  }

 private:
  StrategyOptions _options;
  Routine _routine;
};

class Idle final : public Strategy {
 public:
  explicit Idle(const StrategyOptions& options) : _options(options), _routine(options), _left(options.sessionSeconds) {}
  void Turn(SimGame& game, RunRecord& record) override {
    if (_left <= 0) {
      game.Away(_options.awaySeconds);
      _left = _options.sessionSeconds;
      return;
    }
    _routine.Look(game, record, _played);
    BuyCheapest(game, record);
    game.Play(_options.tick);
    _left -= _options.tick;
    _played += _options.tick;
  }

 private:
  StrategyOptions _options;
  Routine _routine;
  double _left;
  double _played = 0;  // active play only: videos are watched during visits
};

}  // namespace

const std::vector<std::string>& StrategyNames() {
  static const std::vector<std::string> names{"greedy", "patient", "idle"};
  return names;
}

std::unique_ptr<Strategy> MakeStrategy(const std::string& name, const StrategyOptions& options) {
  if (name == "greedy") return std::make_unique<Greedy>(options);
  if (name == "patient") return std::make_unique<Patient>(options);
  if (name == "idle") return std::make_unique<Idle>(options);
  throw std::invalid_argument(fmt::format("unknown strategy \"{}\" (greedy, patient or idle)", name));
}

}  // namespace sim
