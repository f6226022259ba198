#include "business/StepIncome.h"

#include "state/Keys.h"

StepIncomeKeys::StepIncomeKeys(std::string_view prefix)
    : coefficient(keys::business::coefficient.Resolve(prefix)),
      people(keys::business::peopleLevelCoefficient.Resolve(prefix)),
      modernization(keys::modernizationLevelCoefficient.Resolve()),
      boost(keys::boost.Resolve()) {}

BigNum StepIncome(const engine::PrefStore& prefs, const StepIncomeKeys& keys, const BigNum& baseIncome) {
  const BigNum coefficient(keys.coefficient.Get(prefs));
  const BigNum people = keys.people.Get(prefs);
  const BigNum modernization(keys.modernization.Get(prefs));
  const BigNum boost(keys.boost.Get(prefs));
  return baseIncome * coefficient * people * modernization * boost;
}

BigNum StepIncome(const engine::PrefStore& prefs, std::string_view prefix, const BigNum& baseIncome) {
  return StepIncome(prefs, StepIncomeKeys(prefix), baseIncome);
}
