/*
 * Checks the bounds and the repeatability of Range on generators with fixed seeds.
 */
#include <gtest/gtest.h>

#include <set>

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
  const struct {
    int lo, hi;
  } cases[] = {{1, 1}, {5, 5}, {-3, -3}, {4, 2}};
  for (const auto& c : cases) EXPECT_EQ(random.Range(c.lo, c.hi), c.lo) << c.lo << ".." << c.hi;
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
  engine::Random a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
