#include "state/BigNum.h"

#include <cstring>
#include <stdexcept>

#include "state/DecimalText.h"

static_assert(sizeof(long) == sizeof(int64_t), "GMP's signed long must hold an int64_t");

namespace {

// Up to 18 digits fit an unsigned long without overflow, so most stored amounts skip GMP's parser.
constexpr size_t kFastDigits = 18;

}  // namespace

BigNum::BigNum(int value) : _value(static_cast<long>(value)) {}

BigNum::BigNum(int64_t value) : _value(static_cast<long>(value)) {}

BigNum::BigNum(std::string_view text) {
  const DecimalText decimal = DecimalText::Read(text);
  if (decimal.digits.size() <= kFastDigits) {
    unsigned long magnitude = 0;
    for (char c : decimal.digits) magnitude = magnitude * 10 + static_cast<unsigned long>(c - '0');
    mpz_set_ui(_value.get_mpz_t(), magnitude);
  } else {
    // GMP wants a terminated string; the digits are already known to be clean.
    const std::string digits(decimal.digits);
    mpz_set_str(_value.get_mpz_t(), digits.c_str(), 10);
  }
  if (decimal.negative) mpz_neg(_value.get_mpz_t(), _value.get_mpz_t());
}

BigNum BigNum::Parse(std::string_view text) { return BigNum(text); }

std::string BigNum::ToString() const {
  // Room for every digit, a sign and the terminator; GMP may need one digit less.
  std::string text(mpz_sizeinbase(_value.get_mpz_t(), 10) + 2, '\0');
  mpz_get_str(text.data(), 10, _value.get_mpz_t());
  text.resize(std::strlen(text.c_str()));
  return text;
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
  // GMP aborts the process on a zero divisor; a failed operation must only end itself.
  if (sgn(b._value) == 0) throw std::domain_error("cannot divide " + a.ToString() + " by zero");
  BigNum quotient;
  mpz_tdiv_q(quotient._value.get_mpz_t(), a._value.get_mpz_t(), b._value.get_mpz_t());
  return quotient;
}

std::strong_ordering operator<=>(const BigNum& a, const BigNum& b) {
  return mpz_cmp(a._value.get_mpz_t(), b._value.get_mpz_t()) <=> 0;
}

bool operator==(const BigNum& a, const BigNum& b) {
  return mpz_cmp(a._value.get_mpz_t(), b._value.get_mpz_t()) == 0;
}
