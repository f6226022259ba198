// Seeded players ride the shipped course, each run from a start and with timings of its own:
// whatever they do, the car stays in its lane and gets to the finish within a minute.
#include <algorithm>
#include <cmath>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "RideScene.h"

namespace ride_test {
namespace {

constexpr int kRuns = 100;
constexpr int kFinishesNeeded = 95;
constexpr double kTimeLimit = 60;

// How a seeded player works the finger, asked once a frame.
class Player {
 public:
  virtual ~Player() = default;
  virtual bool Pressed(const TouchHoldAccelerate& car) = 0;
};

// Holds while the car is on the ground and lets go while it flies, noticing the change a few
// frames late (the seed's reaction time).
class GroundHolder : public Player {
 public:
  explicit GroundHolder(std::mt19937& random)
      : _lag(std::uniform_int_distribution<size_t>(0, 8)(random)) {}
  bool Pressed(const TouchHoldAccelerate& car) override {
    _seen.push_back(car.isGrounded);
    if (_seen.size() > _lag + 1) _seen.pop_front();
    return _seen.front();
  }

 private:
  size_t _lag;
  std::deque<bool> _seen;
};

// Holds all the time. A finger held through a put-back does not drive, so after each one it
// lifts for a moment (the seed's) and presses again.
class AlwaysHolder : public Player {
 public:
  explicit AlwaysHolder(std::mt19937& random) : _random(random) {}
  bool Pressed(const TouchHoldAccelerate& car) override {
    if (car.putBacks() > _putBacks) _lifted = std::uniform_int_distribution<int>(1, 12)(_random);
    _putBacks = car.putBacks();
    if (_lifted > 0) return --_lifted, false;
    return true;
  }

 private:
  std::mt19937& _random;
  int _putBacks = 0;
  int _lifted = 0;
};

struct Ride {
  bool finished = false;
  double seconds = 0;
  float farthest = 0;
  float deepest = 0;  // the largest depth off the lane
  int putBacks = 0;
};

class RideBots : public RideScene {
 public:
  // One ride: the car set a seeded distance along the start piece, the player waiting a seeded
  // moment before the first press.
  template <class Bot>
  Ride Play(unsigned seed) {
    Reload();
    std::mt19937 random(seed);
    TouchHoldAccelerate& drive = car();
    const RideFinish& gate = finish();
    const float shift = std::uniform_real_distribution<float>(-4, 4)(random);
    const engine::Vec3 start = carPose().position + engine::Vec3{shift, 0, 0};
    engine::SetWorldPose(drive.object(), start, carPose().rotation);
    drive.startPos = drive.endPos = start;
    const int wait = std::uniform_int_distribution<int>(0, 50)(random);
    Bot bot(random);
    Ride ride;
    for (int frame = 0; frame * kFrame < kTimeLimit && !gate.finished(); ++frame) {
      Frame(frame >= wait && bot.Pressed(drive));
      const engine::Vec3 at = engine::WorldPose(drive.object()).position;
      ride.farthest = std::max(ride.farthest, at.x);
      ride.deepest = std::max(ride.deepest, std::abs(at.z - start.z));
      ride.seconds = (frame + 1) * kFrame;
    }
    ride.finished = gate.finished();
    ride.putBacks = drive.putBacks();
    return ride;
  }

  template <class Bot>
  void HundredRides() {
    int finishes = 0;
    std::string missed;
    for (unsigned seed = 1; seed <= kRuns; ++seed) {
      const Ride ride = Play<Bot>(seed);
      finishes += ride.finished;
      if (!ride.finished)
        missed += "\n  seed " + std::to_string(seed) + ": got to x = " + std::to_string(ride.farthest) + ", " +
                  std::to_string(ride.putBacks) + " put-backs";
      EXPECT_LT(ride.deepest, 1e-3f) << "seed " << seed;
    }
    EXPECT_GE(finishes, kFinishesNeeded) << "missed:" << missed;
  }
};

TEST_F(RideBots, APlayerWhoHoldsOnTheGroundAndLetsGoInTheAirFinishes) { HundredRides<GroundHolder>(); }

TEST_F(RideBots, APlayerWhoHoldsAllTheTimeFinishes) { HundredRides<AlwaysHolder>(); }

}  // namespace
}  // namespace ride_test
