#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/PrefStore.h"
#include "state/BigNum.h"
#include "state/Key.h"

// The stored multipliers of one business's income, looked up once for its prefix.
struct StepIncomeKeys {
  explicit StepIncomeKeys(std::string_view prefix);
  IntKey::Resolved coefficient;
  BigNumKey::Resolved people;
  IntKey::Resolved modernization;
  IntKey::Resolved boost;
};

// One second of a business's income: I = B × C × P × M × S. The base income B is the caller's
// (the business's copy of its stored base income, or the raised one an upgrade is about to
// show); the multipliers C (the business's own), P (staff), M (modernization) and S (boost) are
// read from the store on every call, so a change by staff, modernization or the boost counts at
// the very next use. Exact: no division, no rounding. Written into `income`, which keeps its
// storage from one second to the next (it must not be `baseIncome`).
void StepIncome(const engine::PrefStore& prefs, const StepIncomeKeys& keys, const BigNum& baseIncome, BigNum& income);
// The same, looking the keys up for this call.
BigNum StepIncome(const engine::PrefStore& prefs, std::string_view prefix, const BigNum& baseIncome);

// One business's step income, kept with the stored multipliers and the base it was worked out
// from, and worked out again only when one of them changed: the header and the buttons ask for
// every business's income several times a second.
class KeptStepIncome {
 public:
  const BigNum& Of(const engine::PrefStore& prefs, const StepIncomeKeys& keys, const BigNum& baseIncome);

 private:
  BigNum _income, _base;
  std::string _people;  // the staff multiplier's stored text
  int32_t _coefficient = 0, _modernization = 0, _boost = 0;
  bool _valid = false;
};
