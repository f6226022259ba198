#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/simulate/ComponentLists.h"
#include "business/StepIncome.h"
#include "state/BigNum.h"
#include "state/Key.h"

class AdMob;
class CheckLevel;
class ChestOffer;
class ChestOpener;
class Closable;
class LifeSpawner;
class MissionBoard;
class Missions;
class Modernization;
class N1;
class People;
class StartOver;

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

  // Something the player can buy with energy: a business, or the next upgrade of a built one,
  // on a page that is open.
  struct Offer {
    N1* business = nullptr;
    bool purchase = false;
    BigNum price;
  };
  std::vector<Offer> Offers();
  // The income per second an offer adds, as the card shows it now.
  BigNum Gain(const Offer& offer);
  // True when the energy covered it and it was bought.
  bool Buy(const Offer& offer);
  // Goes through the pages as their buttons do, which lifts the cover of a page the player's
  // level has opened.
  void TurnPages();
  // Taps every bubble that shows a pending total.
  void CollectAll();
  // Opens the mission board when a mission waits there and claims its completed missions (a few
  // a look); returns their names ("Collect1000").
  std::vector<std::string> ClaimMissions();
  // Modernizes when the missions allow it, and starts over; true when it did.
  bool Modernize();

  // Something the player can buy with rubies: a chest of the chest shop, or the next staff level
  // of a business whose cards allow it.
  struct RubyOffer {
    ChestOffer* chest = nullptr;
    People* staff = nullptr;  // the business's staff card
    int price = 0;
  };
  std::vector<RubyOffer> RubyOffers();
  // True when the rubies covered it and it was bought.
  bool Buy(const RubyOffer& offer);
  // Opens every chest held, one after another as the shop's openers do; returns how many.
  int OpenChests();
  // Asks the game's ad provider for a rewarded video with `reward` (0 rubies, 1 a chest, 2 boost
  // time) and plays on until it has paid; false when none could be shown within a minute.
  bool WatchVideo(int reward);
  // True while the boost bar's double income runs.
  bool BoostRunning() const;
  // Closes what stands open over the page, as its close button or the back key would: the
  // notices that open by themselves (a level-up, a chest's reward, ...). The player opens
  // nothing itself: it acts through the operations that the controls call.
  void CloseNotices();
  // Taps every life flying on the screen where its picture is, as a thumb would, and turns down
  // the video offer a tap may bring ("No thanks"); returns how many it tapped.
  int TapLives();

  engine::PrefStore& prefs() const;
  BigNum Energy() const;
  // The income per second of every built business, as their cards show it.
  BigNum IncomePerSecond();
  int BusinessesBuilt();
  int BusinessCount() { return static_cast<int>(Businesses().size()); }
  int Rubies() const;
  // The failures the game logged since the last call ("N3 on ...: Upgrade failed: ...").
  std::vector<std::string> TakeFailures();

 private:
  const std::vector<N1*>& Businesses();
  // Every component of type T in the tree, depth first (found again only after it changed).
  template <class T>
  const std::vector<T*>& All();
  template <class T>
  T* First();
  // As the control bound to `operation` would call it.
  void Call(engine::Component& component, std::string_view operation, std::optional<std::string> arg = {});
  void Execute(const std::string& line);
  bool Shown(std::string_view path);
  // A driver line that plays frames of its own (a tap): their time counts as played.
  void ExecutePlaying(const std::string& line);

  // The keys the simulator reads of a business, looked up once for its prefix.
  struct OfferKeys {
    explicit OfferKeys(const std::string& prefix);
    std::string prefix;
    IntKey::Resolved built;
    ReaderDefault<BigNumKey>::Resolved income;
    ReaderDefault<BigNumKey>::Resolved price;
    BigNumKey::Resolved total;
    StepIncomeKeys step;
    // The business's cost as a number, read again only when its text changes.
    std::string costText;
    BigNum cost;
  };
  OfferKeys& KeysOf(const N1& business);
  const BigNum& CostOf(const N1& business);

  app::GameApp& _game;
  app::HeadlessDriver& _driver;
  double _seconds = 0;
  std::vector<std::string> _failures;
  ComponentLists<N1, MissionBoard, Missions, Modernization, StartOver, CheckLevel, ChestOffer, People, ChestOpener,
                 AdMob, Closable, LifeSpawner>
      _found;
  std::unordered_map<const N1*, OfferKeys> _offerKeys;
};

}  // namespace sim
