#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "business/StepIncome.h"
#include "business/UpgradePlan.h"
#include "engine/task/Task.h"
#include "state/BigNum.h"
#include "state/EnergyEarned.h"
#include "state/Key.h"

namespace engine {
class Animation;
class AudioClip;
class AudioSource;
class Image;
class Object;
class Slider;
class Text;
}  // namespace engine

// One business of the game: bought once, then producing energy in cycles that the player
// collects; upgrades raise its income, and from its second upgrade level on it runs by itself,
// also while the game is closed. Everything it knows lives in the store under keys that start
// with `nName`; one business is told from another by that prefix alone.
class N1 : public engine::Component {
 public:
  // Scene references, all inside the business's own card.
  engine::Object* popUpBuild = nullptr;    // purchase offer, while not built
  engine::Object* harvest = nullptr;       // working view, once built
  engine::Object* harvestBlock = nullptr;  // nothing uses it
  engine::Object* upgradeBlock = nullptr;  // upgrade controls, once the box is open
  engine::Object* box = nullptr;           // closed box covering the upgrade controls
  engine::Object* isPay = nullptr;         // shown while not built
  engine::AudioClip* built = nullptr;      // purchase
  engine::AudioClip* up = nullptr;         // upgrade and level-up
  engine::AudioClip* coins = nullptr;      // collection
  engine::AudioSource* fx = nullptr;
  engine::Animation* expAnim = nullptr;        // clip "Exp": experience gained
  engine::Text* total = nullptr;               // pending total in the bubble
  engine::Text* energy = nullptr;              // the player's energy
  engine::Object* bgTotal = nullptr;           // the bubble
  engine::Text* bafTotal = nullptr;            // upgrade counter
  engine::Text* bafIncome = nullptr;           // income per second
  engine::Text* bafPrice = nullptr;            // total price of the levels a press buys
  engine::Text* bafCount = nullptr;            // how many levels a press buys ("×10")
  engine::Text* bafLevel = nullptr;            // "X" and the income multiplier
  engine::Image* bafNextLevelCount = nullptr;  // progress toward the next upgrade level
  engine::Slider* slider = nullptr;            // cycle progress, 0..10

  // Configuration.
  std::string nName;
  float speed = 10;  // cycle progress per second and staff level
  std::string defaultCount = "2";
  int percentageProfit = 3;
  int percentagePumping = 12;
  std::string defaultBuffPrice = "4";
  std::string defaultBuffIncome = "2";
  std::string buffIncomeMIN = "15";
  std::string cost = "0";
  engine::Animation* anim = nullptr;        // "show", "N" (cycle end), "one" (collection), "hide" (purchase)
  engine::Animation* animEnergy = nullptr;  // "Energy" (collection)

  // Seconds of holding before upgrades repeat; the same for every business.
  float clickDuration = 0.3f;

  void OnBecomeLive() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  // Brings the pending total up to the time `mTime` (decimal Unix seconds).
  void TimeContinue(const std::string& mTime);
  // Visibility and texts from the stored keys.
  void Load();
  // Collects the stored pending total into the player's energy.
  void Harvest();
  // Buys the business for `cost`.
  void Pay();
  // Buys the levels a press offers (one, ten, a hundred or as many as the energy pays for, as
  // the buy amount toggle says) when the energy covers their total price.
  void Upgrade();
  // Opens the box over the upgrade controls, for good.
  void BoxOpen();
  // The pointer entered / left the upgrade control.
  void TouchOn();
  void TouchOff();
  // Credits the income of `sec` seconds (decimal text) at once and ends the running cycle.
  void TimeBoost(const std::string& sec);

  // What the business holds in memory, for tests and diagnostics.
  const BigNum& currentTotal() const { return _currentTotal; }
  // What it credited when it became live for the time the game was closed (0 unless automated):
  // the welcome back shows this very amount.
  const BigNum& awayCredit() const { return _awayCredit; }
  float progress() const { return _n; }
  // What the business earns a second now, as its card shows it: 0 while not built. Valid until
  // the business next works it out.
  const BigNum& IncomePerSecond();
  // What it has produced and not yet handed over (its bubble and the running cycle): 0 while
  // not built.
  const BigNum& Waiting();
  // Changes whenever the base income or what the business holds does: with the store's
  // changes, what IncomePerSecond and Waiting give holds while both stay the same.
  uint64_t changes() const { return _changes; }
  // An income as the cards and the header show it ("1.5K / sec").
  static std::string IncomeText(const BigNum& perSecond);
  // The base income the next upgrade would store, for the balance simulator.
  BigNum UpgradedIncome() const;
  // The total price of the levels a press buys now, valid until the store changes.
  std::string_view UpgradePrice();
  // The levels a press buys now and their price, planned again when the choice, the balance or
  // the price changed.
  const UpgradePlan& Offer();

  static void Describe(engine::Describer<N1>& d);

 private:
  // The keys of every frame and every accrual step, looked up once for the business's prefix.
  struct FrameKeys {
    explicit FrameKeys(const std::string& prefix);
    std::string prefix;
    IntKey::Resolved built;
    IntKey::Resolved peopleLevel;
    BigNumKey::Resolved total;
    TextKey::Resolved progress;
    TimeKey::Resolved timeRecorded;
    TimeKey::Resolved lastActivity;
    ReaderDefault<BigNumKey>::Resolved upgradePrice;
    StepIncomeKeys income;
    IntKey::Resolved buyAmount;
    BigNumKey::Resolved energy;
    IntKey::Resolved collections;
    IntKey::Resolved step;
    EnergyEarnedKeys earned;
  };
  // Looked up again only when `nName` changes.
  const FrameKeys& Keys();

  // One second of income now, kept in _income until what it is worked out from changes.
  const BigNum& StepIncomeNow();
  // What `elapsed` seconds away from `since` earn.
  BigNum AwayIncome(int64_t since, int64_t elapsed);
  void GetCoins();
  engine::Task CheckRes();
  void CheckPay();
  void IfX10();
  BigNum Summ(const BigNum& count, int percent) const;
  void BafUp(int levels);
  void ShowUpgradeOffer();
  void BafLevelUp(int count);
  engine::Task CheckAudio();
  void BoxIsOpen();
  void LongClick();
  engine::Task PointerReset();
  // The card's texts, each written the same way wherever it changes.
  void ShowEnergy(std::string_view energyText);
  void ShowTotal();
  void ShowIncome(const BigNum& perSecond);
  void ShowCoefficient();

  // Each change of _count or _currentTotal counts in _changes.
  BigNum _count;         // base income per second, a copy of the stored one
  bool _status = false;  // not built; nothing reads it
  BigNum _currentTotal;
  uint64_t _changes = 0;
  BigNum _credited;    // by the last TimeContinue
  BigNum _awayCredit;  // by the one at becoming live
  KeptStepIncome _income;  // the last second's income and what it was worked out from
  std::string _text;  // the same for the total's text
  float _n = 0;
  bool _x10 = false;
  bool _one = true;
  bool _boxIsOpen = true;
  bool _boxIsOpenCheck = false;
  bool _touch = false;
  bool _clicking = false;
  float _totalDownTime = 0;
  bool _longOn = false;
  bool _checkAudio = true;
  std::optional<FrameKeys> _keys;
  // The offer as last planned, and what it was planned from.
  UpgradePlan _offer;
  std::string _offerTotal, _offerPrice, _offerBalance;
  int _offerChoice = -1;
  uint64_t _offerStoreChanges = 0;  // the store's changes when it was last looked at
  bool _offerValid = false;
  bool _offerShown = false;
};
