#include "progression/AchievementMeasure.h"

#include <array>
#include <cstdint>

#include "state/Keys.h"

namespace achievement_measure {
namespace {

// The main scene's business cards, N1 to N21.
constexpr int kBusinesses = 21;

int64_t BusinessesBuilt(const engine::PrefStore& prefs) {
  int64_t built = 0;
  for (int number = 1; number <= kBusinesses; ++number)
    if (keys::business::built.For(keys::BusinessPrefix(number)).Get(prefs) > 0) ++built;
  return built;
}

struct Measure {
  std::string_view name;
  BigNum (*read)(const engine::PrefStore& prefs);
};

constexpr std::array<Measure, 10> kMeasures{{
    {"businessesBuilt", [](const engine::PrefStore& p) { return BigNum(BusinessesBuilt(p)); }},
    {"upgrades", [](const engine::PrefStore& p) { return BigNum(keys::pumpingObjectsCount.Get(p)); }},
    {"energyEarned", [](const engine::PrefStore& p) { return keys::statsEnergyEarned.Get(p); }},
    {"modernizations", [](const engine::PrefStore& p) { return BigNum(int64_t{keys::modernizationLevel.Get(p)} - 1); }},
    {"level", [](const engine::PrefStore& p) { return BigNum(keys::level.Get(p)); }},
    {"collections", [](const engine::PrefStore& p) { return BigNum(keys::energyCollectionTimes.Get(p)); }},
    {"puzzleScore", [](const engine::PrefStore& p) { return BigNum(keys::bestScore.Get(p)); }},
    {"pairBoardsCleared", [](const engine::PrefStore& p) { return BigNum(keys::pairBoardsCleared.Get(p)); }},
    {"rideFinished", [](const engine::PrefStore& p) { return BigNum(keys::rideBestTime.Get(p) > 0 ? 1 : 0); }},
    {"hoursPlayed", [](const engine::PrefStore& p) { return BigNum(keys::statsSecondsPlayed.Get(p) / 3600); }},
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

BigNum Read(std::string_view name, const engine::PrefStore& prefs) {
  const Measure* measure = Find(name);
  return measure ? measure->read(prefs) : BigNum(0);
}

}  // namespace achievement_measure
