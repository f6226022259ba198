#include "business/StepIncome.h"

#include "state/Keys.h"

BigNum StepIncome(const engine::PrefStore& prefs, std::string_view prefix, const BigNum& baseIncome) {
  const BigNum coefficient(keys::business::coefficient.For(prefix).Get(prefs));
  const BigNum people = keys::business::peopleLevelCoefficient.For(prefix).Get(prefs);
  const BigNum modernization(keys::modernizationLevelCoefficient.Get(prefs));
  const BigNum boost(keys::boost.Get(prefs));
  return baseIncome * coefficient * people * modernization * boost;
}
