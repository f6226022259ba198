/*
 * Takes the balance and the waiting energy off the price, returns at the first case that fits, and
 * divides by the income only for what remains.
 */
#include "business/AffordTime.h"

#include <charconv>

namespace {
const BigNum kOne(1);
const BigNum kFar(AffordTime::kFarSeconds);
}  // namespace

AffordTime AffordTimer::Of(const BigNum& price, const BigNum& balance, const BigNum& waiting,
                           const BigNum& perSecond) {
  using Kind = AffordTime::Kind;
  if (balance >= price) return {Kind::paid, 0};
  _shortfall = price;
  _shortfall -= balance;
  _shortfall -= waiting;
  if (_shortfall.Sign() <= 0) return {Kind::collect, 0};
  // Also keeps a zero divisor from the division below.
  if (perSecond.Sign() <= 0) return {Kind::noIncome, 0};
  // Adding perSecond - 1 first rounds the division up: 10 short at 4 a second gives 13 / 4, so 3.
  _seconds = _shortfall;
  _seconds += perSecond;
  _seconds -= kOne;
  _seconds /= perSecond;
  if (_seconds >= kFar) return {Kind::far, 0};
  // Under a day: a few digits, read without making a string.
  _seconds.Print(_digits);
  int64_t seconds = 0;
  std::from_chars(_digits.data(), _digits.data() + _digits.size(), seconds);
  return {Kind::in, seconds};
}
