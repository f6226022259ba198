/*
 * Checks arithmetic, parsing, printing and ordering of whole numbers that may pass the 64-bit
 * range. The first tests fix the text form and the conversions from machine integers, and later
 * ones use that printed text to judge results, so a fault in parsing or printing can show up as
 * failures further down. Expected values come from literals, from identities on powers of ten,
 * from machine arithmetic, or from a second route through the same class. Each test builds its own
 * values, so they can run in any order.
 */
#include "state/BigNum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "state/DecimalText.h"
#include "state/ParseError.h"

namespace {

// Parsing and printing back drops leading zeros, a plus sign, outer blanks and the sign of zero.
std::string Canonical(std::string_view text) { return BigNum::Parse(text).ToString(); }

TEST(BigNum, ReadsAndWritesCanonicalText) {
  struct Case {
    std::string_view text;
    std::string canonical;
  };
  const Case cases[] = {
      {"0", "0"},
      {"-0", "0"},
      {"+0", "0"},
      {"000", "0"},
      {"0001500", "1500"},
      {"-0001500", "-1500"},
      {"+42", "42"},
      {"  \t42\n ", "42"},
      {" -7 ", "-7"},
      // Either side of the 18-digit fast path and of the 64-bit range.
      {"999999999999999999", "999999999999999999"},
      {"1000000000000000000", "1000000000000000000"},
      {"18446744073709551616", "18446744073709551616"},
      {"-9223372036854775809", "-9223372036854775809"},
      {"000000000000000000000000000001", "1"},
      {"123456789012345678901234567890123456789", "123456789012345678901234567890123456789"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Canonical(c.text), c.canonical) << "text: \"" << c.text << "\"";
    // The constructor from text and Parse must read the same value, since later tests use either.
    EXPECT_EQ(BigNum(c.text), BigNum::Parse(c.text));
  }
}

TEST(BigNum, RejectsAnythingButAWholeNumberNamingTheText) {
  // Blanks are accepted around a number but not inside it, as "1 000" shows, and a sign needs a
  // digit after it. The last entry holds digits outside ASCII, which are refused too.
  for (std::string_view junk : {"", "   ", "-", "+", "12a", "1.5", "1,000", "1 000", "1e5", "--1",
                                "+-1", "0x10", "١٢"}) {
    try {
      BigNum::Parse(junk);
      ADD_FAILURE() << "accepted \"" << junk << "\"";
    } catch (const ParseError& e) {
      // For the empty text this looks for two quotes side by side, so the message must quote even
      // nothing.
      EXPECT_NE(std::string(e.what()).find("\"" + std::string(junk) + "\""), std::string::npos)
          << e.what();
      // The error keeps the text as it was given: three blanks come back as three blanks, not
      // trimmed.
      EXPECT_EQ(e.text(), junk);
    }
  }
  EXPECT_THROW(BigNum("12a"), ParseError);
}

TEST(BigNum, MessageReadsAsAWholeNumberFailure) {
  try {
    BigNum::Parse("12a");
    FAIL();
  } catch (const ParseError& e) {
    EXPECT_STREQ(e.what(), "cannot read \"12a\" as a whole number");
  }
}

TEST(BigNum, FromMachineIntegers) {
  EXPECT_EQ(BigNum(0).ToString(), "0");
  EXPECT_EQ(BigNum(-5).ToString(), "-5");
  EXPECT_EQ(BigNum(std::numeric_limits<int>::min()).ToString(), "-2147483648");
  EXPECT_EQ(BigNum(std::numeric_limits<int64_t>::max()).ToString(), "9223372036854775807");
  // The smallest value has no positive counterpart in its own type, so code that negates first and
  // prints the digits afterwards would overflow here.
  EXPECT_EQ(BigNum(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
  EXPECT_EQ(BigNum().ToString(), "0");
}

// Division truncates toward zero, as C++ does on machine integers.
TEST(BigNum, DividesTruncatingTowardZero) {
  struct Case {
    int64_t a, b;
    std::string quotient;
  };
  const Case cases[] = {{7, 2, "3"}, {-7, 2, "-3"}, {7, -2, "-3"}, {-7, -2, "3"},
                        {-1, 1000, "0"}, {1, 1000, "0"}, {-6, 3, "-2"}, {0, -5, "0"}};
  for (const auto& c : cases) {
    EXPECT_EQ((BigNum(c.a) / BigNum(c.b)).ToString(), c.quotient) << c.a << " / " << c.b;
  }
  EXPECT_THROW(BigNum(5) / BigNum(0), std::domain_error);
}

TEST(BigNum, ArithmeticPastSixtyFourBits) {
  const BigNum big = BigNum::Parse("100000000000000000000000000000000000000000000000000");  // 10^50
  // The product is one less than 10^100, a hundred nines. Dividing it by 10^50 falls just short of
  // 10^50, so truncation leaves fifty nines.
  const BigNum product = (big + BigNum(1)) * (big - BigNum(1));                               // 10^100 - 1
  EXPECT_EQ(product.ToString(), std::string(100, '9'));
  EXPECT_EQ((product / big).ToString(), std::string(50, '9'));
  EXPECT_EQ((BigNum(0) - product).ToString(), "-" + std::string(100, '9'));
  EXPECT_EQ((BigNum(std::numeric_limits<int64_t>::max()) + BigNum(1)).ToString(),
            "9223372036854775808");
}

// What runs every second reuses its values: the in-place forms must give what the others give,
// over values of every size, and a text that does not read must leave the value as it was.
TEST(BigNum, InPlaceFormsAgreeWithTheOthers) {
  const std::string big = "12345678901234567890123456789012345678901234567890";  // three 18-digit runs
  BigNum kept(7);
  // The order matters: the same object goes from short to long and back to short, and from
  // negative to positive, so digits or a sign left from the previous value would show.
  for (std::string_view text : {std::string_view("0"), std::string_view("-42"), std::string_view(big),
                                std::string_view("999999999999999999"), std::string_view("1")}) {
    kept.Assign(text);
    EXPECT_EQ(kept, BigNum::Parse(text)) << text;
  }
  EXPECT_THROW(kept.Assign("12a"), ParseError);
  // The last text that read was "1", so that is what the failed Assign must leave.
  EXPECT_EQ(kept, BigNum(1));

  const BigNum a = BigNum::Parse(big), b(-3);
  // Each copy is changed in place while a and b stay intact for the expected values. The
  // difference starts from b, so a small negative number has to grow to the length of a.
  BigNum sum = a, difference = b, product = a, scaled = a;
  sum += b;
  difference -= a;
  product *= a;
  scaled *= int64_t{-3};
  EXPECT_EQ(sum, a + b);
  EXPECT_EQ(difference, b - a);
  EXPECT_EQ(product, a * a);
  EXPECT_EQ(scaled, a * b);

  std::string text = "a longer text than the number printed into it";
  product.Print(text);
  EXPECT_EQ(text, (a * a).ToString());
  // The string still holds the long square from the print before, so Print has to replace the
  // content rather than overwrite its start.
  b.Print(text);
  EXPECT_EQ(text, "-3");
  EXPECT_EQ(b.Sign(), -1);
  EXPECT_EQ(BigNum(0).Sign(), 0);
  EXPECT_EQ(a.Sign(), 1);
}

TEST(BigNum, ComparesAndTakesTheMaximum) {
  const BigNum minusTwo(-2), three(3);
  const BigNum huge = BigNum::Parse(std::string(40, '9'));
  EXPECT_LT(minusTwo, three);
  EXPECT_GT(huge, three);
  EXPECT_LT(BigNum(0) - huge, minusTwo);
  EXPECT_LE(three, BigNum::Parse("+003"));
  EXPECT_EQ(three, BigNum::Parse("3"));
  EXPECT_NE(three, minusTwo);
  EXPECT_EQ(BigNum::Max(minusTwo, three), three);
  EXPECT_EQ(BigNum::Max(huge, three), huge);
  EXPECT_EQ(BigNum::Max(minusTwo, BigNum(-5)), minusTwo);
}

// Comparing the texts must order as the numbers do, signs, lengths and leading zeros included.
TEST(BigNum, DecimalTextsOrderAsTheirNumbers) {
  const std::string_view texts[] = {"0",   "-0",  "007", "7",  "-7", "70", "-70", "69",
                                    "+69", " 5 ", "-5",  "99", "100", std::string_view("123456789012345678901234567890")};
  // Pairs are taken in both orders and each text also meets itself, so equal values in different
  // spellings, such as "007" and "7", must compare equal.
  for (std::string_view a : texts)
    for (std::string_view b : texts)
      EXPECT_EQ(DecimalText::Read(a) <=> DecimalText::Read(b), BigNum(a) <=> BigNum(b)) << a << " vs " << b;
}

// Against the machine's own arithmetic on values where it cannot overflow.
TEST(BigNum, AgreesWithMachineArithmetic) {
  std::mt19937_64 random(2024);
  // The largest product is 9 * 10^18, just under the int64_t limit of about 9.22 * 10^18; a wider
  // range could overflow in a * b.
  std::uniform_int_distribution<int64_t> value(-3'000'000'000LL, 3'000'000'000LL);
  for (int i = 0; i < 2000; ++i) {
    const int64_t a = value(random);
    const int64_t b = value(random);
    const BigNum x = BigNum::Parse(std::to_string(a));
    const BigNum y(b);
    EXPECT_EQ((x + y).ToString(), std::to_string(a + b));
    EXPECT_EQ((x - y).ToString(), std::to_string(a - b));
    EXPECT_EQ((x * y).ToString(), std::to_string(a * b));
    if (b != 0) {
      EXPECT_EQ((x / y).ToString(), std::to_string(a / b));
    }
    EXPECT_EQ(x <=> y, a <=> b);
  }
}

}  // namespace

// The in-place share against the same raise written with the plain operators.
TEST(BigNum, AddShareMatchesTheOperators) {
  const std::string big = "9" + std::string(400, '7');
  for (const char* text : {"0", "1", "99", "100", "250", "-250", "123456789012345678901234567890", big.c_str()}) {
    for (const int32_t factor : {0, 3, 12, -7}) {
      SCOPED_TRACE(std::string(text) + " x " + std::to_string(factor));
      const BigNum value(text);
      // The 42 stands for a leftover from earlier use; the result must not depend on it.
      BigNum raised = value, share(42);
      raised.AddShare(100, factor, share);
      // The share is at least 1 before the factor applies. With factor 3, 250 gives 2 * 3 + 250 =
      // 256, while -250 divides to -2, is lifted to 1 and gives -247.
      EXPECT_EQ(raised, BigNum::Max(value / BigNum(100), BigNum(1)) * BigNum(factor) + value);
    }
  }
}
