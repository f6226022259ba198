/*
 * Turns a measure's name from the achievement table into a number read from the stored prefs. One
 * table pairs each name with its reader, and the name check, the list of names and the reading all
 * go through it, so a new measure needs an entry there and, if it reads a new value, a key in
 * Keys. A Measures object resolves the keys once when built and can then be read repeatedly; the
 * free Read builds one for a single use.
 */
#include "progression/AchievementMeasure.h"

#include <array>
#include <cstdint>
#include <vector>

#include "state/Keys.h"

namespace achievement_measure {

// The main scene's business cards, N1 to N21.
constexpr int kBusinesses = 21;

struct Measures::Keys {
  Keys() {
    for (int number = 1; number <= kBusinesses; ++number)
      built.push_back(keys::business::built.Resolve(keys::BusinessPrefix(number)));
  }
  std::vector<IntKey::Resolved> built;
  IntKey::Resolved upgrades = keys::pumpingObjectsCount.Resolve();
  BigNumKey::Resolved energyEarned = keys::statsEnergyEarned.Resolve();
  IntKey::Resolved modernizations = keys::modernizationLevel.Resolve();
  IntKey::Resolved level = keys::level.Resolve();
  IntKey::Resolved collections = keys::energyCollectionTimes.Resolve();
  IntKey::Resolved puzzleScore = keys::bestScore.Resolve();
  IntKey::Resolved pairBoardsCleared = keys::pairBoardsCleared.Resolve();
  FloatKey::Resolved rideBestTime = keys::rideBestTime.Resolve();
  IntKey::Resolved secondsPlayed = keys::statsSecondsPlayed.Resolve();
};

namespace {

using Keys = Measures::Keys;
using engine::PrefStore;

// Counts the businesses whose stored value is above zero, not the sum of the values: 3, 0 and 1
// give 2.
int64_t BusinessesBuilt(const Keys& k, const PrefStore& p) {
  int64_t built = 0;
  for (const auto& key : k.built)
    if (key.Get(p) > 0) ++built;
  return built;
}

// A plain function pointer is enough because the readers capture nothing; what they need comes in
// as arguments.
struct Measure {
  std::string_view name;
  BigNum (*read)(const Keys& keys, const PrefStore& prefs);
};

// The size must match the entries: a larger one would leave an entry with an empty name and a null
// reader. Modernizations are the level less one, widened first so that the subtraction cannot
// overflow, and level 1 counts as 0. Hours are whole ones, so 7199 seconds give 1. A finished ride
// is 1 once a best time above zero is stored.
constexpr std::array<Measure, 10> kMeasures{{
    {"businessesBuilt", [](const Keys& k, const PrefStore& p) { return BigNum(BusinessesBuilt(k, p)); }},
    {"upgrades", [](const Keys& k, const PrefStore& p) { return BigNum(k.upgrades.Get(p)); }},
    {"energyEarned", [](const Keys& k, const PrefStore& p) { return k.energyEarned.Get(p); }},
    {"modernizations", [](const Keys& k, const PrefStore& p) { return BigNum(int64_t{k.modernizations.Get(p)} - 1); }},
    {"level", [](const Keys& k, const PrefStore& p) { return BigNum(k.level.Get(p)); }},
    {"collections", [](const Keys& k, const PrefStore& p) { return BigNum(k.collections.Get(p)); }},
    {"puzzleScore", [](const Keys& k, const PrefStore& p) { return BigNum(k.puzzleScore.Get(p)); }},
    {"pairBoardsCleared", [](const Keys& k, const PrefStore& p) { return BigNum(k.pairBoardsCleared.Get(p)); }},
    {"rideFinished", [](const Keys& k, const PrefStore& p) { return BigNum(k.rideBestTime.Get(p) > 0 ? 1 : 0); }},
    {"hoursPlayed", [](const Keys& k, const PrefStore& p) { return BigNum(k.secondsPlayed.Get(p) / 3600); }},
}};

const Measure* Find(std::string_view name) {
  for (const Measure& measure : kMeasures)
    if (measure.name == name) return &measure;
  return nullptr;
}

}  // namespace

bool Known(std::string_view name) { return Find(name) != nullptr; }

std::string Names() {
  std::string names;
  for (const Measure& measure : kMeasures) {
    if (!names.empty()) names += ", ";
    names += measure.name;
  }
  return names;
}

// Resolves every key, the 21 business ones included, on each call, so repeated readers should keep
// a Measures.
BigNum Read(std::string_view name, const engine::PrefStore& prefs) { return Measures().Read(name, prefs); }

Measures::Measures() : _keys(std::make_unique<const Keys>()) {}

// Defaulted here because the unique_ptr can delete Keys only where its definition is known; in the
// header it is merely declared.
Measures::~Measures() = default;

BigNum Measures::Read(std::string_view name, const engine::PrefStore& prefs) const {
  const Measure* measure = Find(name);
  return measure ? measure->read(*_keys, prefs) : BigNum(0);
}

}  // namespace achievement_measure
