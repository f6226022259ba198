/*
 * Runs an endless coroutine on a component and checks when its steps run and what ends it. Every
 * step adds the game time to a vector, so the vector's size tells how many steps have run.
 */
#include "EngineFixture.h"

namespace {

class Ticker : public engine::Component {
 public:
  std::vector<double>* steps = nullptr;
  bool* frameGone = nullptr;
  int failAt = -1;

  struct Flag {
    bool* flag;
    // The flag lives in the coroutine's frame, so it is set when that frame is destroyed, even if
    // the body never finishes.
    ~Flag() {
      if (flag) *flag = true;
    }
  };

  // Hands the fields over as arguments, which the coroutine copies, so a test can change them and
  // start a second task without disturbing the first.
  engine::Task Tick() { return Tick(steps, failAt); }
  engine::Task Tick(std::vector<double>* out, int failStep) {
    Flag guard{frameGone};
    for (int i = 0;; ++i) {
      out->push_back(world().time().time);
      if (i == failStep) throw std::runtime_error("bad stored text");
      co_await engine::Wait(1);
    }
  }
};

TEST_F(EngineTest, TaskRunsFirstStepAtOnceThenEverySecondOfGameTime) {
  std::vector<double> steps;
  auto& object = world.CreateObject("T");
  auto& ticker = object.AddComponent<Ticker>();
  ticker.steps = &steps;
  Frames(1);
  ticker.StartTask("Tick", ticker.Tick());
  ASSERT_EQ(steps.size(), 1u);
  Frames(59);
  EXPECT_EQ(steps.size(), 1u);
  Frames(1);  // one second at 60 fps ends on exactly the 60th frame
  EXPECT_EQ(steps.size(), 2u);
  Frames(120);
  EXPECT_EQ(steps.size(), 4u);
}

TEST_F(EngineTest, TaskEndsWithItsObject) {
  std::vector<double> steps;
  bool frameGone = false;
  auto& object = world.CreateObject("T");
  auto& ticker = object.AddComponent<Ticker>();
  ticker.steps = &steps;
  ticker.frameGone = &frameGone;
  ticker.StartTask("Tick", ticker.Tick());
  world.Destroy(object);
  Frames(1);
  Frames(120);
  EXPECT_EQ(steps.size(), 1u);
  EXPECT_TRUE(frameGone);
  EXPECT_EQ(world.tasks().RunningCount(), 0u);
}

TEST_F(EngineTest, ThrowingStepEndsThatTaskOnly) {
  std::vector<double> failing, steady;
  auto& object = world.CreateObject("T");
  auto& ticker = object.AddComponent<Ticker>();
  ticker.steps = &failing;
  ticker.failAt = 1;
  ticker.StartTask("Fragile", ticker.Tick());
  ticker.failAt = -1;
  ticker.steps = &steady;
  ticker.StartTask("Steady", ticker.Tick());
  Frames(300);
  // Steps 0 and 1 are both recorded, the second just before it throws.
  EXPECT_EQ(failing.size(), 2u);
  // One step at the start and one for each of the five seconds in 300 frames.
  EXPECT_EQ(steady.size(), 6u);
  EXPECT_TRUE(log.Contains("task Fragile of"));
  EXPECT_TRUE(log.Contains("bad stored text"));
  EXPECT_EQ(world.tasks().RunningCount(&ticker), 1u);
}

}  // namespace
