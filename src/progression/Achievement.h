#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "state/BigNum.h"
#include "state/Key.h"

namespace achievement_measure {
class Measures;
}  // namespace achievement_measure

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

// One achievement of the table, as a row of the achievements panel: a goal on one of the
// game's counts (`measure`, see AchievementMeasure.h) and the rubies it gives once reached. The
// row's name and description are the language keys "achievement.NAME" and
// "achievement.NAME.about"; the date it was reached is stored under keys::AchievementReached.
class Achievement : public engine::Component {
 public:
  std::string name;  // unique in the table; also part of its stored key
  std::string measure;
  std::string target = "1";  // a whole number, at least 1
  int32_t rubies = 0;
  engine::Image* bar = nullptr;
  engine::Text* figures = nullptr;  // "3/5"
  engine::Text* date = nullptr;     // the day it was reached; empty before
  engine::Object* done = nullptr;   // shown once reached

  BigNum Progress(const engine::PrefStore& prefs) const;
  // `target` read, once for each text it holds: the watch asks every second.
  const BigNum& Goal() const;
  // Whether its date is stored: a stored date that cannot be read still counts, so a damaged
  // one never gives the rubies again.
  bool Reached(const engine::PrefStore& prefs) const;
  // The day it was reached as the row shows it; empty before, or when the stored date is damaged.
  std::string DateShown(const engine::PrefStore& prefs) const;
  // Not reached yet, and its count (read through `measures`) has come to its target. Throws
  // ParseError when the stored count cannot be read.
  bool Due(const engine::PrefStore& prefs, const achievement_measure::Measures& measures) const;
  // The language key of its name.
  std::string TitleKey() const { return "achievement." + name; }

  // Fills the row: the bar and figures (full once reached, whatever the count does after), the
  // date and the mark.
  void Refresh();

  static void Describe(engine::Describer<Achievement>& d);

 private:
  // keys::AchievementReached of `name`, looked up once for each name it holds.
  const TimeKey::Resolved& ReachedKey() const;

  mutable std::string _keyOf, _goalOf;  // the name and target the two below were made from
  mutable std::optional<TimeKey::Resolved> _reachedKey;
  mutable std::optional<BigNum> _goal;
};
