#include "state/BigNum.h"

#include <cstring>
#include <limits>
#include <stdexcept>

#include "state/DecimalText.h"

namespace {

// Runs of this many digits fit an unsigned long without overflow (18 where it has 64 bits, 8 in
// a 32-bit build such as the browser's): texts are read in such runs, into the value's own
// storage (GMP's parser would want a terminated copy of the text).
constexpr size_t kFastDigits = std::numeric_limits<unsigned long>::digits10 - 1;

// GMP takes longs, which are 32 bits wide in some builds: an int64_t goes in as two halves there.
constexpr bool kLongHoldsInt64 = sizeof(long) >= sizeof(int64_t);

bool FitsLong(int64_t value) {
  return kLongHoldsInt64 ||
         (value >= std::numeric_limits<long>::min() && value <= std::numeric_limits<long>::max());
}

void SetInt64(mpz_ptr target, int64_t value) {
  if (FitsLong(value)) {
    mpz_set_si(target, static_cast<long>(value));
    return;
  }
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  mpz_set_ui(target, static_cast<unsigned long>(magnitude >> 32));
  mpz_mul_2exp(target, target, 32);
  mpz_add_ui(target, target, static_cast<unsigned long>(magnitude & 0xffffffffu));
  if (value < 0) mpz_neg(target, target);
}

}  // namespace

BigNum::BigNum(int value) : _value(static_cast<long>(value)) {}

BigNum::BigNum(int64_t value) { SetInt64(_value.get_mpz_t(), value); }

BigNum::BigNum(std::string_view text) { Assign(text); }

void BigNum::Assign(std::string_view text) {
  const DecimalText decimal = DecimalText::Read(text);
  const mpz_ptr value = _value.get_mpz_t();
  mpz_set_ui(value, 0);
  for (std::string_view rest = decimal.digits; !rest.empty();) {
    const std::string_view run = rest.substr(0, kFastDigits);
    rest.remove_prefix(run.size());
    unsigned long digits = 0;
    unsigned long scale = 1;
    for (char c : run) {
      digits = digits * 10 + static_cast<unsigned long>(c - '0');
      scale *= 10;
    }
    mpz_mul_ui(value, value, scale);
    mpz_add_ui(value, value, digits);
  }
  if (decimal.negative) mpz_neg(value, value);
}

BigNum BigNum::Parse(std::string_view text) { return BigNum(text); }

std::string BigNum::ToString() const {
  std::string text;
  Print(text);
  return text;
}

void BigNum::Print(std::string& text) const {
  // Room for every digit, a sign and the terminator; GMP may need one digit less.
  text.resize(mpz_sizeinbase(_value.get_mpz_t(), 10) + 2);
  mpz_get_str(text.data(), 10, _value.get_mpz_t());
  text.resize(std::strlen(text.c_str()));
}

BigNum& BigNum::operator+=(const BigNum& b) {
  mpz_add(_value.get_mpz_t(), _value.get_mpz_t(), b._value.get_mpz_t());
  return *this;
}

BigNum& BigNum::operator-=(const BigNum& b) {
  mpz_sub(_value.get_mpz_t(), _value.get_mpz_t(), b._value.get_mpz_t());
  return *this;
}

BigNum& BigNum::operator*=(const BigNum& b) {
  mpz_mul(_value.get_mpz_t(), _value.get_mpz_t(), b._value.get_mpz_t());
  return *this;
}

BigNum& BigNum::operator*=(int64_t b) {
  if (FitsLong(b)) {
    mpz_mul_si(_value.get_mpz_t(), _value.get_mpz_t(), static_cast<long>(b));
    return *this;
  }
  return *this *= BigNum(b);
}

void BigNum::AddShare(uint32_t divisor, int32_t factor, BigNum& share) {
  mpz_ptr quotient = share._value.get_mpz_t();
  mpz_tdiv_q_ui(quotient, _value.get_mpz_t(), divisor);
  if (mpz_cmp_ui(quotient, 1) < 0) mpz_set_ui(quotient, 1);
  const unsigned long size = factor < 0 ? 0ul - static_cast<unsigned long>(factor) : static_cast<unsigned long>(factor);
  if (factor < 0) {
    mpz_submul_ui(_value.get_mpz_t(), quotient, size);
  } else {
    mpz_addmul_ui(_value.get_mpz_t(), quotient, size);
  }
}

BigNum& BigNum::operator/=(const BigNum& b) {
  // GMP aborts the process on a zero divisor; a failed operation must only end itself.
  if (sgn(b._value) == 0) throw std::domain_error("cannot divide " + ToString() + " by zero");
  mpz_tdiv_q(_value.get_mpz_t(), _value.get_mpz_t(), b._value.get_mpz_t());
  return *this;
}

BigNum BigNum::Max(const BigNum& a, const BigNum& b) { return a < b ? b : a; }

BigNum operator+(const BigNum& a, const BigNum& b) {
  BigNum sum;
  mpz_add(sum._value.get_mpz_t(), a._value.get_mpz_t(), b._value.get_mpz_t());
  return sum;
}

BigNum operator-(const BigNum& a, const BigNum& b) {
  BigNum difference;
  mpz_sub(difference._value.get_mpz_t(), a._value.get_mpz_t(), b._value.get_mpz_t());
  return difference;
}

BigNum operator*(const BigNum& a, const BigNum& b) {
  BigNum product;
  mpz_mul(product._value.get_mpz_t(), a._value.get_mpz_t(), b._value.get_mpz_t());
  return product;
}

BigNum operator/(const BigNum& a, const BigNum& b) {
  BigNum quotient = a;
  return quotient /= b;
}

std::strong_ordering operator<=>(const BigNum& a, const BigNum& b) {
  return mpz_cmp(a._value.get_mpz_t(), b._value.get_mpz_t()) <=> 0;
}

bool operator==(const BigNum& a, const BigNum& b) {
  return mpz_cmp(a._value.get_mpz_t(), b._value.get_mpz_t()) == 0;
}
