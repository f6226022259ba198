#pragma once
#include <memory>
#include <string>
#include <vector>

namespace sim {

class RunRecord;
class SimGame;

// How a simulated player spends the game: each turn looks at the game, acts, and lets some game
// time pass (playing, or away with the game closed).
class Strategy {
 public:
  virtual ~Strategy() = default;
  virtual void Turn(SimGame& game, RunRecord& record) = 0;
};

struct StrategyOptions {
  double tick = 1;                // seconds of play between two looks at the game
  double sessionSeconds = 180;    // idle: how long each visit lasts
  double awaySeconds = 4 * 3600;  // idle: how long the game stays closed between visits
  // Seconds of play between two rewarded videos the player chooses to watch; 0: none.
  double videoEvery = 300;
};

// "greedy": collects every bubble and buys the cheapest thing it can afford, at once.
// "patient": collects, and saves for the offer that adds the most income per energy spent.
// "idle": plays as the greedy player for a short visit, then leaves the game closed for hours.
// All three claim completed missions and modernize as soon as they may, spend their rubies on
// the cheapest staff level or chest they can afford, open every chest at once, and every
// `videoEvery` seconds of play watch a rewarded video: the boost bar's while no boost runs,
// else the chest shop's.
std::unique_ptr<Strategy> MakeStrategy(const std::string& name, const StrategyOptions& options);
const std::vector<std::string>& StrategyNames();

}  // namespace sim
