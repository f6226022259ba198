/*
 * Feeds "count/target" texts to DoneMark::IsDone: 7/5 is done, a missing or non-numeric side is
 * not, and a count too large for 32 bits still passes its target.
 */
#include <gtest/gtest.h>

#include "progression/DoneMark.h"

namespace {

TEST(DoneMark, ACountIsDoneOnceItReachesItsTarget) {
  struct Case {
    const char* count;
    bool done;
  };
  const Case cases[] = {{"7/5", true},  {"5/5", true},  {"791/5", true}, {"4/5", false},
                        {"0/3", false}, {"", false},    {"5", false},    {"a/5", false},
                        {"5/", false},  {"5/x", false}, {"-1/0", false}, {"9999999999/2", true}};
  for (const Case& c : cases) EXPECT_EQ(DoneMark::IsDone(c.count), c.done) << c.count;
}

}  // namespace
