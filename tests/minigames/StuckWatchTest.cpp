#include <gtest/gtest.h>

#include "engine/core/Quat.h"
#include "minigames/ride/StuckWatch.h"

namespace {

using engine::Quat;
using engine::Vec3;
using Verdict = StuckWatch::Verdict;

constexpr float kStep = 0.02f;

// Four seconds of steps (or fewer, to the first verdict) of a car that moves `speed` along x a
// second, turned by `turn`, touching something or not, held or not.
struct Case {
  const char* what;
  float speed;
  Quat turn;
  bool grounded;
  bool held;
  float drop;  // how far below where it stood it is
  Verdict verdict;
  float after;  // seconds to the verdict
};

TEST(StuckWatch, SaysWhenAndWhyTheCarMustBePutBack) {
  const Quat upright = Quat::AxisAngle({0, 1, 0}, 90);
  const Quat onItsTail = Quat::AxisAngle({0, 0, 1}, 85) * upright;
  const Quat leaning = Quat::AxisAngle({0, 0, 1}, 60) * upright;  // within the 70 degrees
  const Case cases[] = {
      {"held, going down the course", 5, upright, true, true, 0, Verdict::Fine, 0},
      {"held, getting nowhere", 0, upright, true, true, 0, Verdict::NoProgress, 3},
      {"held, creeping less than it must", 0.1f, upright, true, true, 0, Verdict::NoProgress, 3},
      {"resting, not held", 0, upright, true, false, 0, Verdict::Fine, 0},
      {"on its tail", 0, onItsTail, true, false, 0, Verdict::Tilted, 1},
      {"turning over in the air", 0, onItsTail, false, false, 0, Verdict::Fine, 0},
      {"leaning on a slope", 0, leaning, true, false, 0, Verdict::Fine, 0},
      {"fallen off", 0, upright, false, false, 21, Verdict::Fell, kStep},
      {"dropped onto lower ground", 0, upright, false, false, 19, Verdict::Fine, 0},
  };
  const StuckRules rules;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StuckWatch watch;
    watch.Restart({0, 5, 0});
    watch.Stood(5);
    Verdict seen = Verdict::Fine;
    float at = 0;
    while (seen == Verdict::Fine && at < 4) {
      at += kStep;
      const engine::Pose car{{c.speed * at, 5 - c.drop, 0}, c.turn};
      seen = watch.Step(rules, kStep, car, c.grounded, c.held);
    }
    EXPECT_EQ(seen, c.verdict);
    if (c.verdict != Verdict::Fine) EXPECT_NEAR(at, c.after, kStep * 1.5f);
  }
}

TEST(StuckWatch, APutBackStartsEveryCountAgain) {
  const StuckRules rules;
  StuckWatch watch;
  watch.Restart({0, 5, 0});
  const engine::Pose still{{0, 5, 0}, Quat::AxisAngle({0, 1, 0}, 90)};
  for (int i = 0; i < 140; ++i) ASSERT_EQ(watch.Step(rules, kStep, still, true, true), Verdict::Fine);
  watch.Restart({-20, 5, 0});  // put back behind: progress counts from there
  const engine::Pose behind{{-20, 5, 0}, still.rotation};
  for (int i = 0; i < 140; ++i) ASSERT_EQ(watch.Step(rules, kStep, behind, true, true), Verdict::Fine) << i;
  EXPECT_FLOAT_EQ(watch.groundHeight(), 5);
}

}  // namespace
