#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "state/BigNum.h"

class N1;

namespace engine {
class Component;
class PrefStore;
}  // namespace engine

namespace app {
class GameApp;
class HeadlessDriver;
}  // namespace app

namespace sim {

// The simulated player's eyes and hands on a game run by the headless driver: it sees what a
// player sees on the cards (prices, incomes, bubbles, the mission board) and acts through the
// same public operations that the scene's controls call.
class SimGame {
 public:
  SimGame(app::GameApp& game, app::HeadlessDriver& driver);

  // Game time since the run began, active and away.
  double seconds() const { return _seconds; }
  // Plays on for `seconds` of game time, frame by frame.
  void Play(double seconds);
  // The game is closed for `seconds`, then opened again.
  void Away(double seconds);

  // Something the player can buy with energy: a business, or the next upgrade of a built one.
  struct Offer {
    N1* business = nullptr;
    bool purchase = false;
    BigNum price;
    BigNum gain;  // income per second it adds, as the card shows it now
  };
  std::vector<Offer> Offers();
  // True when the energy covered it and it was bought.
  bool Buy(const Offer& offer);
  // Taps every bubble that shows a pending total.
  void CollectAll();
  // Opens the mission board and claims every completed mission; returns how many.
  int ClaimMissions();
  // Modernizes when the missions allow it, and starts over; true when it did.
  bool Modernize();

  engine::PrefStore& prefs() const;
  BigNum Energy() const;
  // The income per second of every built business, as their cards show it.
  BigNum IncomePerSecond();
  int BusinessesBuilt();
  // The failures the game logged since the last call ("N3 on ...: Upgrade failed: ...").
  std::vector<std::string> TakeFailures();

 private:
  std::vector<N1*> Businesses();
  // As the control bound to `operation` would call it.
  void Call(engine::Component& component, std::string_view operation);
  void Execute(const std::string& line);

  app::GameApp& _game;
  app::HeadlessDriver& _driver;
  double _seconds = 0;
  std::vector<std::string> _failures;
};

}  // namespace sim
