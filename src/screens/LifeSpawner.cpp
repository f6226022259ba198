#include "screens/LifeSpawner.h"

#include <fmt/format.h>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/UiSystem.h"
#include "services/AdsFree.h"
#include "state/Keys.h"

namespace {

// The businesses the bonus covers: the game's own prefixes, N1 to N21.
constexpr int kFirstBusiness = 1;
constexpr int kBusinesses = 21;

}  // namespace

void LifeSpawner::OnBecomeLive() {
  _anim = wrap ? wrap->GetComponent<engine::Animation>() : nullptr;
  _landed = &world().CreateObject("Landed", &object());
  _landed->SetActive(false);
  // Every look is copied (and given its body) now, so that no flight builds anything.
  if (wrap) {
    _flights.clear();
    for (engine::Object* look : lifeList) _flights.push_back(look ? &world().Instantiate(*look, *wrap) : nullptr);
    Land();
  }
  StartTask("Create", Create());
}

void LifeSpawner::SetScreen(int i) { screen = i; }

void LifeSpawner::SetOn(bool status) { on = status; }

engine::Task LifeSpawner::Create() {
  auto& random = world().random();
  for (;;) {
    if (lifeList.empty() || !wrap) throw engine::EngineError("Life needs a carrier and at least one look in lifeList");
    const float s = static_cast<float>(random.Range(100, 200)) / 100.0f;
    const int b = random.Range(1, 200);
    const int c = random.Range(0, static_cast<int>(lifeList.size()));
    const int k = random.Range(100, 399) / 100;
    if (_anim) _anim->Stop();
    if (b < 100) {
      controls::Play(_anim, fmt::format("x{}{}", screen, k));
      wrap->scale = {s, s, 1};
    } else {
      wrap->scale = {-s, s, 1};
      controls::Play(_anim, fmt::format("b{}{}", screen, k));
    }
    Land();
    Fly(static_cast<size_t>(c));
    co_await engine::Wait(flightSeconds);
  }
}

// A flight moves its look's copy onto the carrier; the physics kept the copy's body meanwhile.
void LifeSpawner::Fly(size_t look) {
  if (look < _flights.size() && _flights[look]) _flights[look]->SetParent(*wrap);
}

void LifeSpawner::Land() {
  for (engine::Object* flight : _flights)
    if (flight && flight->parent() == wrap) flight->SetParent(*_landed);
}

// Where the screen's controls are known, a press is the life's exactly where its look's picture
// is the topmost thing drawn when the press comes in, and anywhere else the control's under it:
// the sphere the ray looks for leaves the picture's corners to no one, and a body synced at the
// physics step trails the look it carries. The press's own hit test answers, for every spawner
// alike. Without the controls (a bare world) the ray decides.
std::optional<bool> LifeSpawner::DrawnAt(engine::Vec2 point) {
  auto* ui = world().service<engine::UiSystem>();
  if (!ui) return std::nullopt;
  const std::optional<engine::Object*> pressed = ui->PressHit(point);
  const engine::Object* top = pressed ? *pressed : ui->Hit(point);
  if (!top) return std::nullopt;
  return top->IsInside(*wrap);
}

void LifeSpawner::OnFrame() {
  if (on || !world().input().pointerDown()) return;
  auto* physics = world().service<engine::PhysicsWorld>();
  if (!cam || !physics || !wrap) return;
  const engine::Vec2 point = world().input().pointerPosition();
  _hit.reset();
  if (const auto drawn = DrawnAt(point)) {
    if (!*drawn) return;
  } else {
    _hit = physics->Raycast(cam->ScreenPointToRay(point));
    if (!_hit || !_hit->object || _hit->object->name != lifeName) return;
  }
  if (_anim) _anim->Stop();
  // Off the screen, at the depth it flies at: the flight clips move it only across the page,
  // and at the camera's depth the tap rays would start inside every later look and miss it.
  wrap->SetWorldPosition({-100, 0, wrap->WorldPosition().z});
  Land();
  GetCoins();
}

// The factors every business shares (the tap's, modernization, boost) multiply the sum once.
BigNum LifeSpawner::BonusSum(int factor) {
  if (_bonusKeys.empty()) {
    for (int i = kFirstBusiness; i < kFirstBusiness + kBusinesses; ++i) {
      const std::string prefix = keys::BusinessPrefix(i);
      _bonusKeys.push_back({keys::business::bafIncome.Resolve(prefix), keys::business::coefficient.Resolve(prefix),
                            keys::business::peopleLevelCoefficient.Resolve(prefix)});
    }
  }
  const auto& prefs = world().prefs();
  BigNum sum(0), income;
  for (const BonusKeys& business : _bonusKeys) {
    income = business.income.Get(prefs, "2");
    income *= business.coefficient.Get(prefs);
    income *= business.staff.Get(prefs);
    sum += income;
  }
  sum *= factor;
  sum *= _modernization.Get(prefs);
  sum *= _boost.Get(prefs);
  return sum;
}

void LifeSpawner::GetCoins() {
  auto& prefs = world().prefs();
  auto& random = world().random();
  keys::freeRubies.Set(prefs, 0);
  keys::freeEnergy.Set(prefs, BigNum(0));
  int m = random.Range(100, 1000);
  const int r = random.Range(100, 500);
  if (r > 400) m = random.Range(6000, 30000);
  const BigNum sum = BonusSum(m / 100);
  if (r <= 400) {
    controls::PlayOnce(fx, energySound);
    keys::energy.Set(prefs, keys::energy.Get(prefs) + sum);
    keys::exp.Add(prefs, xp);
    controls::Play(liveClickEnergy, "LiveClickEnergy");
    return;
  }
  on = true;
  if (random.Range(1, 300) > 200)
    keys::freeRubies.Set(prefs, random.Range(20, 30));
  else
    keys::freeEnergy.Set(prefs, sum);
  if (auto* offer = ads ? ads->GetComponent<AdsFree>() : nullptr) offer->On();
  controls::PlayOnce(fx, clickSound);
}

void LifeSpawner::Describe(engine::Describer<LifeSpawner>& d) {
  d.Field("lifeName", &LifeSpawner::lifeName)
      .Field("cam", &LifeSpawner::cam)
      .Field("lifeList", &LifeSpawner::lifeList)
      .Field("wrap", &LifeSpawner::wrap)
      .Field("ads", &LifeSpawner::ads)
      .Field("screen", &LifeSpawner::screen)
      .Field("on", &LifeSpawner::on)
      .Field("fx", &LifeSpawner::fx)
      .Field("energySound", &LifeSpawner::energySound)
      .Field("clickSound", &LifeSpawner::clickSound)
      .Field("liveClickEnergy", &LifeSpawner::liveClickEnergy)
      .Field("xp", &LifeSpawner::xp)
      .Operation("SetScreen", &LifeSpawner::SetScreen)
      .Operation("SetOn", &LifeSpawner::SetOn)
      .Operation("GetCoins", &LifeSpawner::GetCoins);
}
