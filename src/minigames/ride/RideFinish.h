#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class AudioClip;
class AudioSource;
class Text;
}  // namespace engine

class TouchHoldAccelerate;

// The ride's finish gate, a trigger across the course. The ride's clock starts with the car's
// first drive; when the car passes the gate its time is shown in `timeText`, the best time (kept
// in the store, "RideBestTime") in `bestText`, and `panel` is shown (its particles play as it
// appears, its buttons ride again or go back) with `cheer` played once on `source`.
class RideFinish : public engine::Component {
 public:
  TouchHoldAccelerate* car = nullptr;
  engine::Object* panel = nullptr;
  engine::Text* timeText = nullptr;
  engine::Text* bestText = nullptr;
  engine::AudioSource* source = nullptr;
  engine::AudioClip* cheer = nullptr;

  bool finished() const { return _finished; }
  // Seconds since the car first drove, up to the finish.
  float rideTime() const { return _time; }

  void OnPhysicsStep() override;
  void OnTriggerEnter(engine::Object& other) override;
  static void Describe(engine::Describer<RideFinish>& d);

 private:
  bool _started = false;
  bool _finished = false;
  float _time = 0;
};

// A ride's time as the finish shows it: minutes, seconds and hundredths, "0:12.34".
std::string RideTimeText(float seconds);
