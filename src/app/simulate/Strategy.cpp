#include "app/simulate/Strategy.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

#include "app/simulate/RunRecord.h"
#include "app/simulate/SimGame.h"

namespace sim {

namespace {

// Missions and modernization are looked at this often: rebuilding the board costs frames.
constexpr double kMissionLook = 5;

// What every player does on each look: collect, and now and then claim missions and modernize.
class Routine {
 public:
  void Look(SimGame& game) {
    game.CollectAll();
    if (game.seconds() < _nextMissionLook) return;
    _nextMissionLook = game.seconds() + kMissionLook;
    game.ClaimMissions();
    game.Modernize();
  }

 private:
  double _nextMissionLook = 0;
};

bool Buy(SimGame& game, RunRecord& record, const SimGame::Offer& offer) {
  if (!game.Buy(offer)) return false;
  record.Purchase(game.seconds());
  return true;
}

// Buys the cheapest affordable offer until none is left (a bounded number of times a look, as a
// thumb can only tap so fast).
void BuyCheapest(SimGame& game, RunRecord& record) {
  for (int taps = 0; taps < 200; ++taps) {
    const BigNum energy = game.Energy();
    std::optional<SimGame::Offer> cheapest;
    for (auto& offer : game.Offers())
      if (offer.price <= energy && (!cheapest || offer.price < cheapest->price)) cheapest = offer;
    if (!cheapest || !Buy(game, record, *cheapest)) return;
  }
}

class Greedy final : public Strategy {
 public:
  explicit Greedy(const StrategyOptions& options) : _options(options) {}
  void Turn(SimGame& game, RunRecord& record) override {
    _routine.Look(game);
    BuyCheapest(game, record);
    game.Play(_options.tick);
  }

 private:
  StrategyOptions _options;
  Routine _routine;
};

// a.gain / a.price > b.gain / b.price, exactly; a free offer beats every other.
bool BetterValue(const SimGame::Offer& a, const SimGame::Offer& b) {
  if (a.price == BigNum(0) || b.price == BigNum(0)) return a.price == BigNum(0) && b.price != BigNum(0);
  return a.gain * b.price > b.gain * a.price;
}

class Patient final : public Strategy {
 public:
  explicit Patient(const StrategyOptions& options) : _options(options) {}
  void Turn(SimGame& game, RunRecord& record) override {
    _routine.Look(game);
    for (int taps = 0; taps < 200; ++taps) {
      std::optional<SimGame::Offer> best;
      for (auto& offer : game.Offers())
        if (!best || BetterValue(offer, *best)) best = offer;
      if (!best || !Buy(game, record, *best)) break;
    }
    game.Play(_options.tick);
  }

 private:
  StrategyOptions _options;
  Routine _routine;
};

class Idle final : public Strategy {
 public:
  explicit Idle(const StrategyOptions& options) : _options(options), _left(options.sessionSeconds) {}
  void Turn(SimGame& game, RunRecord& record) override {
    if (_left <= 0) {
      game.Away(_options.awaySeconds);
      _left = _options.sessionSeconds;
      return;
    }
    _routine.Look(game);
    BuyCheapest(game, record);
    game.Play(_options.tick);
    _left -= _options.tick;
  }

 private:
  StrategyOptions _options;
  Routine _routine;
  double _left;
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
