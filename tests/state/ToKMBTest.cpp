#include "state/ToKMB.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "state/BigNum.h"
#include "state/ParseError.h"

namespace {

std::string PowerOfTen(int exponent) { return "1" + std::string(exponent, '0'); }
std::string Nines(int count) { return std::string(count, '9'); }

TEST(ToKMB, GetNumber) {
  struct Case {
    std::string text;
    std::string shown;
  };
  // Negatives and values below 1000 print in full. Above that two decimals are kept, rounded half
  // up, and trailing zeros go: 1004 gives 1K and 1005 gives 1.01K. The row is picked before
  // rounding, so 999995 becomes 1000K and not 1M. After z there is no further letter, and the
  // whole part simply grows.
  const Case cases[] = {
      {"0", "0"},
      {"999", "999"},
      {"-5000", "-5000"},
      {"-" + Nines(12), "-999999999999"},
      {"1000", "1K"},
      {"1004", "1K"},
      {"1005", "1.01K"},
      {"1010", "1.01K"},
      {"1100", "1.1K"},
      {"1234", "1.23K"},
      {"1235", "1.24K"},
      {"1995", "2K"},
      {"999994", "999.99K"},
      {"999995", "1000K"},
      {"999999", "1000K"},
      {PowerOfTen(6), "1M"},
      {"123456789", "123.46M"},
      {PowerOfTen(9), "1B"},
      {PowerOfTen(12), "1T"},
      {PowerOfTen(15), "1a"},
      {PowerOfTen(18), "1b"},
      {PowerOfTen(21), "1c"},
      {Nines(21), "1000b"},
      // Lower-case k and m are rows 15 and 17, not thousands and millions.
      {PowerOfTen(45), "1k"},
      {"123456" + std::string(47, '0'), "12.35m"},
      {PowerOfTen(90), "1z"},
      {Nines(93), "1000z"},
      {Nines(96), "1000000z"},
      {PowerOfTen(93), "1000z"},
      {PowerOfTen(96), "1000000z"},
      {"0001500", "1.5K"},
      {"  +1500\t", "1.5K"},
      {" -0 ", "0"},
      {"-0001500", "-1500"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToKMB::GetNumber(c.text), c.shown) << c.text;
}

TEST(ToKMB, JunkThrowsParseErrorNamingTheText) {
  for (std::string_view junk : {"", " ", "-", "1.5", "1,000", "1e9", "12a", "K"}) {
    try {
      ToKMB::GetNumber(junk);
      ADD_FAILURE() << "accepted \"" << junk << "\"";
    } catch (const ParseError& e) {
      EXPECT_NE(std::string(e.what()).find("\"" + std::string(junk) + "\""), std::string::npos)
          << e.what();
    }
  }
}

// The display worked out the slow way: pick the row by comparing with the thresholds, then
// divide and round with big-number arithmetic.
std::string Reference(const BigNum& value) {
  // The k-th letter, counted from 1, stands for 10^(3k): K is 10^3, a is 10^15 and z is 10^90. The
  // loop starts at 30 because there are thirty letters, so the two must change together.
  static const std::string suffixes = "KMBTabcdefghijklmnopqrstuvwxyz";
  for (int k = 30; k >= 1; --k) {
    const BigNum power = BigNum::Parse(PowerOfTen(3 * k));
    // For whole numbers, above power - 1 means at least power. Going down from the largest, the
    // first power that passes is the row; zero and negatives pass none and reach the plain return
    // at the end.
    if (!(value > power - BigNum(1))) continue;
    // Hundredths, rounded half up (the value is positive here).
    const BigNum hundredths = (value * BigNum(200) + power) / (power * BigNum(2));
    // For 1005 the hundredths are (201000 + 1000) / 2000 = 101, which splits into a whole part of
    // 1 and a fraction of 1.
    const BigNum whole = hundredths / BigNum(100);
    const BigNum fraction = hundredths - whole * BigNum(100);
    std::string shown = whole.ToString();
    if (fraction != BigNum(0)) {
      std::string digits = fraction.ToString();
      // A fraction of 1 means one hundredth and needs its zero, or 1.01K would read as 1.1K. The
      // next step drops a final zero, so 10 becomes 1 and 1100 shows as 1.1K.
      if (digits.size() == 1) digits = "0" + digits;
      if (digits.back() == '0') digits.pop_back();
      shown += "." + digits;
    }
    return shown + suffixes[k - 1];
  }
  return value.ToString();
}

TEST(ToKMB, AgreesWithBigNumArithmetic) {
  std::mt19937 random(7);
  // Lengths up to 100 digits go past 10^93, where more than three digits stand in front of z.
  std::uniform_int_distribution<int> length(1, 100);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> style(0, 3);
  for (int i = 0; i < 4000; ++i) {
    // Runs of nines and of zeros reach the carries and the dropped decimals.
    const int s = style(random);
    std::string text = s == 3 ? "-" : "";
    const int n = length(random);
    for (int d = 0; d < n; ++d) {
      const int r = digit(random);
      char c = static_cast<char>('0' + r);
      if (s == 1 && r < 8) c = '9';
      // The first digit stays as drawn; otherwise most of these texts would open with zeros and
      // stand for much shorter numbers.
      if (s == 2 && r < 8 && d > 0) c = '0';
      text += c;
    }
    EXPECT_EQ(ToKMB::GetNumber(text), Reference(BigNum::Parse(text))) << text;
  }
}

TEST(ToKMB, ScientificNotation) {
  // Unlike the letter rows, the exponent follows a carry from rounding: 999994 is 9.99994e5,
  // rounds to 10.00e5 and is shown as 1e6.
  const std::pair<const char*, const char*> cases[] = {
      {"0", "0"},
      {"999", "999"},
      {"-5000", "-5000"},
      {"1000", "1e3"},
      {"1234", "1.23e3"},
      {"1235", "1.24e3"},
      {"1500", "1.5e3"},
      {"0001500", "1.5e3"},
      {"999994", "1e6"},
      {"994999", "9.95e5"},
      {"123456789", "1.23e8"},
      {"1000000000000000000000", "1e21"},
      {"99950000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000", "1e95"},
  };
  for (const auto& [input, shown] : cases)
    EXPECT_EQ(ToKMB::GetNumber(input, ToKMB::Notation::scientific), shown) << input;
}

// One amount in the three notations, from the plain digits at the bottom to far past the last
// letter: the exponents of the engineering notation go in threes with three significant digits.
TEST(ToKMB, EveryNotationFromZeroToFarPastTheLetters) {
  struct Case {
    std::string text;
    std::string letters, scientific, engineering;
  };
  const Case cases[] = {
      {"0", "0", "0", "0"},
      {"999", "999", "999", "999"},
      {"-5000", "-5000", "-5000", "-5000"},
      {"1000", "1K", "1e3", "1e3"},
      {"1234", "1.23K", "1.23e3", "1.23e3"},
      {"12345", "12.35K", "1.23e4", "12.3e3"},
      {"99950", "99.95K", "1e5", "100e3"},
      {"123456", "123.46K", "1.23e5", "123e3"},
      {"123500", "123.5K", "1.24e5", "124e3"},
      {"999499", "999.5K", "9.99e5", "999e3"},
      {"999500", "999.5K", "1e6", "1e6"},
      {"1234567", "1.23M", "1.23e6", "1.23e6"},
      {"12345678", "12.35M", "1.23e7", "12.3e6"},
      {PowerOfTen(90), "1z", "1e90", "1e90"},
      {PowerOfTen(300), "1" + std::string(210, '0') + "z", "1e300", "1e300"},
      {PowerOfTen(301), "1" + std::string(211, '0') + "z", "1e301", "10e300"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToKMB::GetNumber(c.text, ToKMB::Notation::letters), c.letters) << c.text;
    EXPECT_EQ(ToKMB::GetNumber(c.text, ToKMB::Notation::scientific), c.scientific) << c.text;
    EXPECT_EQ(ToKMB::GetNumber(c.text, ToKMB::Notation::engineering), c.engineering) << c.text;
  }
}

// The exponent notations worked out the slow way: three significant digits by big-number
// division rounded half up, a carry to 1000 moving to the next power, the point placed after
// one digit (scientific) or after as many as bring the exponent to a multiple of three.
std::string ExponentReference(const BigNum& value, ToKMB::Notation notation) {
  size_t digits = value.ToString().size();
  if (digits <= 3) return value.ToString();
  const BigNum power = BigNum::Parse(PowerOfTen(static_cast<int>(digits) - 3));
  std::string kept = ((value * BigNum(2) + power) / (power * BigNum(2))).ToString();
  if (kept.size() == 4) {  // 999.5 and up rounds to 1000: the next power, 1.00
    kept = "100";
    ++digits;
  }
  const size_t exponent = notation == ToKMB::Notation::scientific ? digits - 1 : (digits - 1) / 3 * 3;
  std::string shown = kept.substr(0, digits - exponent) + "." + kept.substr(digits - exponent);
  while (shown.back() == '0') shown.pop_back();
  if (shown.back() == '.') shown.pop_back();
  return shown + "e" + std::to_string(exponent);
}

TEST(ToKMB, ExponentNotationsAgreeWithBigNumArithmetic) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> length(4, 120);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> style(0, 2);
  for (int i = 0; i < 3000; ++i) {
    // Runs of nines reach the carries, runs of zeros the dropped decimals.
    const int s = style(random);
    std::string text(1, static_cast<char>('1' + digit(random) % 9));
    const int n = length(random);
    for (int d = 1; d < n; ++d) {
      const int r = digit(random);
      char c = static_cast<char>('0' + r);
      if (s == 1 && r < 8) c = '9';
      if (s == 2 && r < 8) c = '0';
      text += c;
    }
    const BigNum value = BigNum::Parse(text);
    for (const auto notation : {ToKMB::Notation::scientific, ToKMB::Notation::engineering})
      EXPECT_EQ(ToKMB::GetNumber(text, notation), ExponentReference(value, notation)) << text;
  }
}

TEST(ToKMB, TheChosenNotationIsUsedEverywhere) {
  ToKMB::SetNotation(ToKMB::Notation::scientific);
  EXPECT_EQ(ToKMB::GetNumber("1500"), "1.5e3");
  ToKMB::SetNotation(ToKMB::Notation::letters);
  EXPECT_EQ(ToKMB::GetNumber("1500"), "1.5K");
}

}  // namespace
