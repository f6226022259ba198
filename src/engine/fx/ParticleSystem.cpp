/*
 * Sends out, moves and removes an emitter's particles. Play reseeds the generator, resets the
 * state of the play and sends the burst; OnAnimate then moves what is out, drops what is finished
 * and sends what `rate` owes. Goal is asked before either sends or moves particles: those with a
 * goal follow a path computed from their age, the others are stepped by velocity and gravity. Stop
 * ends only the sending, while hiding also clears. Effects reaches emitters by object name.
 */
#include "engine/fx/ParticleSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Pose.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
Color Mix(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Some direction within `spreadDegrees` of `axis` (any direction at 180 or more).
Vec3 Scatter(Vec3 axis, float spreadDegrees, Random& random) {
  const float length = axis.Length();
  // A zero direction falls back to straight up instead of dividing by zero.
  const Vec3 a = length > 0 ? axis * (1.0f / length) : Vec3{0, 1, 0};
  const float spread = std::min(spreadDegrees, 180.0f) * std::numbers::pi_v<float> / 180.0f;
  const float cosMax = std::cos(spread);
  // The cosine is drawn rather than the angle because equal bands of cosine cover equal areas of a
  // sphere, so directions do not crowd around the axis. A spread of 60 draws from 0.5 to 1, and
  // 180 from -1 to 1.
  const float c = random.Range(cosMax, 1.0f);
  // Rounding could push c * c just past 1, and the root of a negative number would be NaN.
  const float s = std::sqrt(std::max(0.0f, 1 - c * c));
  const float turn = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
  // Two axes across `a`.
  const Vec3 helper = std::abs(a.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  // The helper is never close to parallel with `a`, so the cross product keeps a length well above
  // zero for the division below.
  Vec3 u = Quat::Cross(a, helper);
  u = u * (1.0f / u.Length());
  const Vec3 v = Quat::Cross(a, u);
  return a * c + u * (s * std::cos(turn)) + v * (s * std::sin(turn));
}
}  // namespace

// Emit keeps `life` above zero, so this division is sound.
float ParticleSystem::SizeAt(const Particle& p) const { return Lerp(startSize, endSize, p.age / p.life); }
Color ParticleSystem::ColorAt(const Particle& p) const { return Mix(startColor, endColor, p.age / p.life); }

// Particles from an earlier play stay out and count towards maxParticles.
void ParticleSystem::Play() {
  _random.Seed(static_cast<uint64_t>(seed));
  _playing = _played = true;
  _elapsed = 0;
  _owed = 0;
  _arrived = _toldAlone = false;
  _target.LookForCamera();
  Vec3 goal;
  const bool homing = Goal(goal);
  Emit(burst, homing ? &goal : nullptr);
}

void ParticleSystem::Stop() { _playing = false; }

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::OnShow() {
  if (playOnShow) Play();
}

// Particles still on their way are dropped without landing, so onArrive does not run for them.
void ParticleSystem::OnHide() {
  Stop();
  Clear();
}

// `out` may be used only when this returns true.
bool ParticleSystem::Goal(Vec3& out) {
  if (!target) return false;
  const HomingTarget::Found found = _target.Locate(target, object(), worldSpace(), out);
  if (found == HomingTarget::Found::yes) return true;
  if (!std::exchange(_toldAlone, true))
    world().log().Info("{}: its target {} is {}; the particles fly on their own", DebugName(), _target.path(),
                       found == HomingTarget::Found::hidden ? "hidden" : "gone");
  return false;
}

// The free path (launch velocity and gravity) plus a correction growing with the square of the
// life spent: it leaves at the launch velocity and ends exactly on the goal, however far the
// goal has moved since.
void ParticleSystem::Home(Particle& p, Vec3 goal) const {
  // With life 2, launch 3 along x, no gravity and the goal at 10, free flight would end at 6, so
  // `miss` is 4. At t = 1 the position is 3 + 4 * 0.25 = 4 and the velocity, the derivative of
  // that path for a goal at rest, is 3 + 2 = 5.
  const float t = p.age, life = p.life, u = t / life;
  const Vec3 free = p.origin + p.launch * t + gravity * (0.5f * t * t);
  const Vec3 miss = goal - (p.origin + p.launch * life + gravity * (0.5f * life * life));
  p.position = u >= 1 ? goal : free + miss * (u * u);
  p.velocity = p.launch + gravity * t + miss * (2 * u / life);
}

// What does not fit under maxParticles is dropped, not owed: with 490 of 500 out, a count of 20
// sends 10.
void ParticleSystem::Emit(int count, const Vec3* goal) {
  const bool inWorld = worldSpace();
  const Pose pose = WorldPose(object());
  // In world space the emitter's pose is applied once, here, so later moves leave the particle
  // alone. In canvas space it starts at the emitter's own zero with the direction unrotated.
  const Vec3 axis = inWorld ? pose.rotation.Rotate(direction) : direction;
  for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
    Particle p;
    p.position = inWorld ? pose.position : Vec3{};
    p.velocity = Scatter(axis, spread, _random) * speed;
    p.life = std::max(lifetime, 1e-3f);
    p.homing = goal != nullptr;
    p.origin = p.position;
    p.launch = p.velocity;
    _particles.push_back(p);
  }
}

void ParticleSystem::OnAnimate() {
  const float dt = static_cast<float>(world().time().deltaTime);
  Vec3 goal;
  // An idle emitter with nothing out skips the lookup, and with it the log line.
  const bool homing = target && (_playing || !_particles.empty()) && Goal(goal);
  bool landed = false;
  for (Particle& p : _particles) {
    // Homing never comes back once lost: Home works from `origin` and `launch`, and would make a
    // particle jump after a stretch of free flight.
    p.homing = p.homing && homing;  // without its target it flies on as it was going
    if (!p.homing) {
      p.age += dt;
      p.velocity = p.velocity + gravity * dt;
      p.position = p.position + p.velocity * dt;
    } else if (p.age >= p.life) {
      p.age += dt;  // it sat on the target for a frame: it goes now
    } else {
      // Age stops exactly at `life` so that the landing frame puts the particle on the goal. With
      // life 1 and steps of 0.4 it goes 0.4, 0.8, 1.0, then 1.4, when it is erased.
      p.age = std::min(p.age + dt, p.life);
      Home(p, goal);
      landed = landed || p.age >= p.life;
    }
  }
  // Homing particles need the strict test, or they would vanish in the frame they land.
  std::erase_if(_particles, [](const Particle& p) { return p.homing ? p.age > p.life : p.age >= p.life; });
  if (_playing) {
    _elapsed += dt;
    _owed += rate * dt;
    // The fraction carries over: rate 10 with a step of 0.25 owes 2.5, sends 2 and keeps 0.5, so
    // the next frame sends 3.
    const int due = static_cast<int>(_owed);
    _owed -= static_cast<float>(due);
    // Sending after the movement loop lets new particles start at age zero, unmoved this frame.
    Emit(due, homing ? &goal : nullptr);
    if (!loop && _elapsed >= duration) _playing = false;
  }
  // `_played` keeps an emitter that has not played yet from destroying its object, and clearing it
  // makes the request once per play.
  if (destroyWhenDone && _played && !_playing && _particles.empty()) {
    _played = false;
    world().Destroy(object());
  }
  // Last: what it calls may play or clear this emitter again.
  if (landed && !std::exchange(_arrived, true)) InvokeAll(onArrive, world());
}

void ParticleSystem::Describe(Describer<ParticleSystem>& d) {
  d.Field("space", &ParticleSystem::space)
      .Field("playOnShow", &ParticleSystem::playOnShow)
      .Field("loop", &ParticleSystem::loop)
      .Field("duration", &ParticleSystem::duration)
      .Field("burst", &ParticleSystem::burst)
      .Field("rate", &ParticleSystem::rate)
      .Field("lifetime", &ParticleSystem::lifetime)
      .Field("speed", &ParticleSystem::speed)
      .Field("spread", &ParticleSystem::spread)
      .Field("direction", &ParticleSystem::direction)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("sprite", &ParticleSystem::sprite)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("destroyWhenDone", &ParticleSystem::destroyWhenDone)
      .Field("seed", &ParticleSystem::seed)
      .Field("target", &ParticleSystem::target)
      .Field("onArrive", &ParticleSystem::onArrive)
      .Operation("Play", &ParticleSystem::Play)
      .Operation("Stop", &ParticleSystem::Stop)
      .Operation("Clear", &ParticleSystem::Clear)
      .Check([](const ParticleSystem& p) {
        if (p.space != "world" && p.space != "canvas")
          throw FieldValueError("space", fmt::format("\"{}\" is not a space (world or canvas)", p.space));
        // Written as a negation so that NaN is refused too.
        if (!(p.lifetime > 0))
          throw FieldValueError("lifetime", fmt::format("must be above zero, found {}", p.lifetime));
        if (!(p.rate >= 0)) throw FieldValueError("rate", fmt::format("must not be negative, found {}", p.rate));
        for (const auto& [field, count] : {std::pair{"burst", p.burst}, std::pair{"maxParticles", p.maxParticles}})
          if (count < 0 || count > ParticleSystem::kMostParticles)
            throw FieldValueError(field, fmt::format("must be from 0 to {} (the most particles an emitter holds), found {}",
                                                     ParticleSystem::kMostParticles, count));
      });
}

namespace {
// A missing object and one without an emitter raise the same error, so callers need no null check.
ParticleSystem* Named(Object& under, const std::string& name) {
  Object* object = under.FindDescendant(name);
  ParticleSystem* system = object ? object->GetComponent<ParticleSystem>() : nullptr;
  if (!system) throw EngineError(fmt::format("no particle system named \"{}\" under {}", name, under.Path()));
  return system;
}
}  // namespace

void Effects::Play(const std::string& name) { Named(object(), name)->Play(); }
void Effects::Stop(const std::string& name) { Named(object(), name)->Stop(); }

void Effects::Describe(Describer<Effects>& d) { d.Operation("Play", &Effects::Play).Operation("Stop", &Effects::Stop); }

}  // namespace engine
