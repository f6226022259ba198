#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Binding.h"
#include "engine/data/Registry.h"
#include "engine/fx/HomingTarget.h"
#include "engine/time/Random.h"

namespace engine {

class Sprite;

// An emitter: while playing it sends out `burst` particles at once, then `rate` a second (for
// `duration` seconds, or until stopped when it loops). Each lives `lifetime` seconds, leaves at
// `speed` within `spread` degrees of `direction`, falls with `gravity`, and goes from its start
// size and colour to its end ones. In "world" space particles are 3D, seen through the camera
// like the world shapes, and stay where they were sent out; in "canvas" space they are drawn
// with the controls, in the emitter's own units, and move with it.
//
// With a `target`, each particle bends from its launch path into the target and arrives at it
// at the end of its life, wherever the target is at that frame (for canvas particles: where it
// is drawn, whichever canvas holds it); `onArrive` runs when the first particle of a play lands.
// While the target is hidden or gone the particles fly on their own, and the log says so.
class ParticleSystem final : public Component {
 public:
  // The most particles one emitter may hold (maxParticles) or send out at once (burst): each
  // takes memory and a draw every frame.
  static constexpr int kMostParticles = 10000;

  std::string space = "world";  // or "canvas"
  bool playOnShow = false;
  bool loop = false;
  float duration = 1;
  int burst = 0;
  float rate = 10;
  float lifetime = 1;
  float speed = 5;
  float spread = 30;
  Vec3 direction{0, 1, 0};
  Vec3 gravity;
  float startSize = 0.3f;
  float endSize = 0;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  Sprite* sprite = nullptr;
  int maxParticles = 500;
  bool destroyWhenDone = false;  // an effect made for one burst takes its object away after it
  int seed = 1;                  // each emitter draws from its own numbers, so effects repeat
  Object* target = nullptr;
  EventList onArrive;

  struct Particle {
    Vec3 position;  // world units, or the emitter's own units in canvas space
    Vec3 velocity;
    float age = 0;
    float life = 1;
    bool homing = false;  // bound for the target; its path is worked out from these two
    Vec3 origin;
    Vec3 launch;
  };

  void Play();
  void Stop();  // no new particles; those out live on
  void Clear();
  bool isPlaying() const { return _playing; }
  bool worldSpace() const { return space != "canvas"; }
  const std::vector<Particle>& particles() const { return _particles; }
  float SizeAt(const Particle& p) const;
  Color ColorAt(const Particle& p) const;

  void OnShow() override;
  void OnHide() override;
  void OnAnimate() override;
  static void Describe(Describer<ParticleSystem>& d);

 private:
  // The target's position in the particles' units, or false (logged once a play) when the
  // particles are to fly on their own.
  bool Goal(Vec3& out);
  void Emit(int count, const Vec3* goal);
  void Home(Particle& p, Vec3 goal) const;

  std::vector<Particle> _particles;
  Random _random{1};
  bool _playing = false;
  bool _played = false;
  float _elapsed = 0;
  float _owed = 0;  // particles due from `rate` but not yet a whole one
  HomingTarget _target;
  bool _arrived = false;    // the first particle of this play has landed
  bool _toldAlone = false;  // the log has heard this play fly without its target
};

// Plays and stops the emitters of its object's subtree by their objects' names, as Animation
// does clips: bound to controls and clip events ("Play" with the name).
class Effects final : public Component {
 public:
  void Play(const std::string& name);
  void Stop(const std::string& name);
  static void Describe(Describer<Effects>& d);
};

}  // namespace engine
