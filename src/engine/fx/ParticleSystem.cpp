#include "engine/fx/ParticleSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/Pose.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
Color Mix(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Some direction within `spreadDegrees` of `axis` (any direction at 180 or more).
Vec3 Scatter(Vec3 axis, float spreadDegrees, Random& random) {
  const float length = axis.Length();
  const Vec3 a = length > 0 ? axis * (1.0f / length) : Vec3{0, 1, 0};
  const float spread = std::min(spreadDegrees, 180.0f) * std::numbers::pi_v<float> / 180.0f;
  const float cosMax = std::cos(spread);
  const float c = random.Range(cosMax, 1.0f);
  const float s = std::sqrt(std::max(0.0f, 1 - c * c));
  const float turn = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
  // Two axes across `a`.
  const Vec3 helper = std::abs(a.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  Vec3 u = Quat::Cross(a, helper);
  u = u * (1.0f / u.Length());
  const Vec3 v = Quat::Cross(a, u);
  return a * c + u * (s * std::cos(turn)) + v * (s * std::sin(turn));
}
}  // namespace

float ParticleSystem::SizeAt(const Particle& p) const { return Lerp(startSize, endSize, p.age / p.life); }
Color ParticleSystem::ColorAt(const Particle& p) const { return Mix(startColor, endColor, p.age / p.life); }

void ParticleSystem::Play() {
  _random.Seed(static_cast<uint64_t>(seed));
  _playing = _played = true;
  _elapsed = 0;
  _owed = 0;
  Emit(burst);
}

void ParticleSystem::Stop() { _playing = false; }

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::OnShow() {
  if (playOnShow) Play();
}

void ParticleSystem::OnHide() {
  Stop();
  Clear();
}

void ParticleSystem::Emit(int count) {
  const bool inWorld = worldSpace();
  const Pose pose = WorldPose(object());
  const Vec3 axis = inWorld ? pose.rotation.Rotate(direction) : direction;
  for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
    Particle p;
    p.position = inWorld ? pose.position : Vec3{};
    p.velocity = Scatter(axis, spread, _random) * speed;
    p.life = std::max(lifetime, 1e-3f);
    _particles.push_back(p);
  }
}

void ParticleSystem::OnAnimate() {
  const float dt = static_cast<float>(world().time().deltaTime);
  for (Particle& p : _particles) {
    p.age += dt;
    p.velocity = p.velocity + gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.life; });
  if (_playing) {
    _elapsed += dt;
    _owed += rate * dt;
    const int due = static_cast<int>(_owed);
    _owed -= static_cast<float>(due);
    Emit(due);
    if (!loop && _elapsed >= duration) _playing = false;
  }
  if (destroyWhenDone && _played && !_playing && _particles.empty()) {
    _played = false;
    world().Destroy(object());
  }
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
      .Operation("Play", &ParticleSystem::Play)
      .Operation("Stop", &ParticleSystem::Stop)
      .Operation("Clear", &ParticleSystem::Clear)
      .Check([](const ParticleSystem& p) {
        if (p.space != "world" && p.space != "canvas")
          throw FieldValueError("space", fmt::format("\"{}\" is not a space (world or canvas)", p.space));
        if (!(p.lifetime > 0))
          throw FieldValueError("lifetime", fmt::format("must be above zero, found {}", p.lifetime));
        if (p.burst < 0) throw FieldValueError("burst", fmt::format("must not be negative, found {}", p.burst));
        if (!(p.rate >= 0)) throw FieldValueError("rate", fmt::format("must not be negative, found {}", p.rate));
        if (p.maxParticles < 0)
          throw FieldValueError("maxParticles", fmt::format("must not be negative, found {}", p.maxParticles));
      });
}

namespace {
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
