#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "business/AffordTime.h"
#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "engine/task/Task.h"
#include "state/Keys.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class Affordable;
class IncomeTotal;

// Beside a control that buys with energy: while the player cannot pay its price, `text` tells
// how long the income of all the businesses takes to earn the rest ("in 3 m. 20 s"), counting
// down once a second, and `hides` (the control's hint) steps aside for it. When the energy waiting
// in the businesses covers the rest it says to collect; when nothing earns it says so. In the
// frame the balance covers the price the time goes and the hint comes back.
class TimeToAfford : public engine::Component {
 public:
  Affordable* affordable = nullptr;  // the control's price
  IncomeTotal* income = nullptr;     // the income and the waiting energy of all the businesses
  engine::Text* text = nullptr;      // shown, on its own object, while there is a time to tell
  engine::Object* hides = nullptr;   // shown while there is not

  // What the text tells as of the last refresh.
  const AffordTime& shown() const { return _shown; }
  // Tells again from the balance, the price and the businesses as they stand.
  void Refresh();

  void OnFirstFrame() override;
  void OnShow() override;
  void OnLateFrame() override;
  static void Describe(engine::Describer<TimeToAfford>& d);

  // The text for `time` in the chosen language; empty when it is paid.
  static std::string Told(const AffordTime& time);

 private:
  engine::Task Follow();

  // A text the time is told from, and its number, read again only when the text changed (or
  // did not read the last time).
  struct Figure {
    std::string text;
    BigNum number;
    bool read = false;  // `number` holds what `text` says
    void Take(std::string_view seen);
    void Read();
  };

  const BigNumKey::Resolved _energy = keys::energy.Resolve();
  Figure _balance, _price;  // what the last refresh was told from
  AffordTimer _timer;
  AffordTime _shown;
  bool _told = false;
  bool _due = false;  // the second's telling waits for the frame's late phase
  uint64_t _lookedAt = 0;  // the store's changes when the balance and price were last compared
};
