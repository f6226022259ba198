#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include <gmpxx.h>

// An arbitrary-precision signed integer: every amount of energy, price, income and multiplier
// that can grow without bound. Stored as its canonical decimal text.
class BigNum {
 public:
  BigNum() = default;
  BigNum(int value);
  BigNum(int64_t value);
  // Same rules as Parse.
  explicit BigNum(std::string_view text);

  // Decimal digits with optional surrounding white space and one leading sign; nothing else.
  // Throws ParseError naming the text.
  static BigNum Parse(std::string_view text);
  // The same into this value, which keeps its digits' storage: what runs every second reads
  // into values it keeps, so it allocates only when a number outgrows them.
  void Assign(std::string_view text);

  // Canonical decimal text: no leading zeros, "-" only for negatives, "0" for zero.
  std::string ToString() const;
  // The same into `text`, reusing its capacity.
  void Print(std::string& text) const;

  static BigNum Max(const BigNum& a, const BigNum& b);
  // -1, 0 or 1: compared with zero without making one.
  int Sign() const { return sgn(_value); }

  // In place, keeping the storage of this value.
  BigNum& operator+=(const BigNum& b);
  BigNum& operator-=(const BigNum& b);
  BigNum& operator*=(const BigNum& b);
  BigNum& operator*=(int64_t b);
  // Truncates toward zero, as `/` does.
  BigNum& operator/=(const BigNum& b);
  // this += max(this / divisor, 1) × factor, the quotient truncated toward zero: a raise by a
  // share of the value that is never less than `factor`. In place; `share` keeps its storage
  // from one call to the next. `divisor` must not be 0.
  void AddShare(uint32_t divisor, int32_t factor, BigNum& share);

  friend BigNum operator+(const BigNum& a, const BigNum& b);
  friend BigNum operator-(const BigNum& a, const BigNum& b);
  friend BigNum operator*(const BigNum& a, const BigNum& b);
  // Truncates toward zero (-7 / 2 == -3). Throws std::domain_error on a zero divisor.
  friend BigNum operator/(const BigNum& a, const BigNum& b);

  friend std::strong_ordering operator<=>(const BigNum& a, const BigNum& b);
  friend bool operator==(const BigNum& a, const BigNum& b);

 private:
  mpz_class _value;
};
