#include "business/StepIncome.h"

#include "state/Keys.h"

StepIncomeKeys::StepIncomeKeys(std::string_view prefix)
    : coefficient(keys::business::coefficient.Resolve(prefix)),
      people(keys::business::peopleLevelCoefficient.Resolve(prefix)),
      modernization(keys::modernizationLevelCoefficient.Resolve()),
      boost(keys::boost.Resolve()) {}

BigNum StepIncome(const engine::PrefStore& prefs, const StepIncomeKeys& keys, const BigNum& baseIncome) {
  // The multipliers are one or more as the game writes them; a negative one would take energy
  // away (the base income is checked where it is read).
  const BigNum coefficient(keys.coefficient.GetNonNegative(prefs));
  const BigNum people = keys.people.GetNonNegative(prefs);
  const BigNum modernization(keys.modernization.GetNonNegative(prefs));
  const BigNum boost(keys.boost.GetNonNegative(prefs));
  return baseIncome * coefficient * people * modernization * boost;
}

BigNum StepIncome(const engine::PrefStore& prefs, std::string_view prefix, const BigNum& baseIncome) {
  return StepIncome(prefs, StepIncomeKeys(prefix), baseIncome);
}
