#include "business/StepIncome.h"

#include "state/Keys.h"

StepIncomeKeys::StepIncomeKeys(std::string_view prefix)
    : coefficient(keys::business::coefficient.Resolve(prefix)),
      people(keys::business::peopleLevelCoefficient.Resolve(prefix)),
      modernization(keys::modernizationLevelCoefficient.Resolve()),
      boost(keys::boost.Resolve()) {}

void StepIncome(const engine::PrefStore& prefs, const StepIncomeKeys& keys, const BigNum& baseIncome, BigNum& income) {
  // The multipliers are one or more as the game writes them; a negative one would take energy
  // away (the base income is checked where it is read).
  keys.people.GetNonNegative(prefs, income);
  income *= baseIncome;
  income *= keys.coefficient.GetNonNegative(prefs);
  income *= keys.modernization.GetNonNegative(prefs);
  income *= keys.boost.GetNonNegative(prefs);
}

BigNum StepIncome(const engine::PrefStore& prefs, std::string_view prefix, const BigNum& baseIncome) {
  BigNum income;
  StepIncome(prefs, StepIncomeKeys(prefix), baseIncome, income);
  return income;
}

const BigNum& KeptStepIncome::Of(const engine::PrefStore& prefs, const StepIncomeKeys& keys, const BigNum& baseIncome) {
  const std::string_view people = keys.people.View(prefs);
  const int32_t coefficient = keys.coefficient.Get(prefs), modernization = keys.modernization.Get(prefs),
                boost = keys.boost.Get(prefs);
  if (_valid && people == _people && coefficient == _coefficient && modernization == _modernization &&
      boost == _boost && baseIncome == _base)
    return _income;
  _valid = false;
  StepIncome(prefs, keys, baseIncome, _income);  // throws for a multiplier that does not read
  _people.assign(people);
  _coefficient = coefficient;
  _modernization = modernization;
  _boost = boost;
  _base = baseIncome;
  _valid = true;
  return _income;
}
