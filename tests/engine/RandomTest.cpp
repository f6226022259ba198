#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/time/Random.h"

namespace {

TEST(Random, DrawsFromTheLowerBoundUpToButExcludingTheUpper) {
  engine::Random random(7);
  std::set<int> seen;
  // With 2000 draws over five values a missing one is practically impossible, so comparing the
  // sets tests both bounds, and the seed keeps the outcome the same.
  for (int i = 0; i < 2000; ++i) seen.insert(random.Range(1, 6));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST(Random, EqualOrInvertedBoundsGiveTheLower) {
  engine::Random random(7);
  const struct { int lo, hi; } cases[] = {{1, 1}, {5, 5}, {-3, -3}, {4, 2}};
  for (const auto& c : cases) EXPECT_EQ(random.Range(c.lo, c.hi), c.lo) << c.lo << ".." << c.hi;
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

// The draws a seed gives are part of a replay: these are the same with every standard library
// (worked out apart from this code, from the 64-bit Mersenne Twister's definition).
TEST(Random, ASeedGivesTheseDrawsEverywhere) {
  engine::Random random(42);
  std::vector<int> whole;
  for (int i = 0; i < 8; ++i) whole.push_back(random.Range(0, 1000));
  EXPECT_EQ(whole, (std::vector<int>{755, 639, 752, 136, 903, 94, 574, 372}));
  std::vector<int> wide;
  for (int i = 0; i < 3; ++i) wide.push_back(random.Range(INT_MIN, INT_MAX));
  EXPECT_EQ(wide, (std::vector<int>{-971203339, -471282977, -2094300052}));
  std::vector<float> unit;
  for (int i = 0; i < 4; ++i) unit.push_back(random.Range(0.0f, 1.0f));
  EXPECT_EQ(unit,
            (std::vector<float>{0.5237055420875549f, 0.6852712631225586f, 0.6373381018638611f, 0.8265497088432312f}));
  std::vector<float> spread;
  for (int i = 0; i < 3; ++i) spread.push_back(random.Range(-3.5f, 2.0f));
  EXPECT_EQ(spread, (std::vector<float>{1.7013413906097412f, 0.6427016258239746f, -1.0309618711471558f}));
}

TEST(Random, AFloatDrawNeverReachesTheUpperBound) {
  // A span of one float step: every draw must be the lower bound.
  const float lo = 1.0f, hi = std::nextafter(1.0f, 2.0f);
  engine::Random random(3);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(random.Range(lo, hi), lo);
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
  engine::Random a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
