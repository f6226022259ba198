#include "business/AffordTime.h"

#include <string>

AffordTime TimeUntilPaid(const BigNum& price, const BigNum& balance, const BigNum& waiting, const BigNum& perSecond) {
  using Kind = AffordTime::Kind;
  if (balance >= price) return {Kind::paid, 0};
  const BigNum shortfall = price - balance - waiting;
  if (shortfall.Sign() <= 0) return {Kind::collect, 0};
  if (perSecond.Sign() <= 0) return {Kind::noIncome, 0};
  const BigNum seconds = (shortfall + perSecond - BigNum(1)) / perSecond;
  if (seconds >= BigNum(AffordTime::kFarSeconds)) return {Kind::far, 0};
  return {Kind::in, std::stoll(seconds.ToString())};
}
