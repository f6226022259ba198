#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"
#include "engine/physics/RaycastHit.h"
#include "state/BigNum.h"
#include "state/Keys.h"

namespace engine {
class Animation;
class AudioClip;
class AudioSource;
class Camera;
class Object;
}  // namespace engine
class BigNum;

// One spawner of lives: every 20 s a character flies across the page on the carrier `wrap`
// (clips x11…x33 and b11…b33, mirrored for b); a tap on it gives energy at once (42 to 378 when
// nothing is built), or now and then an offer of much more energy or 20 to 29 rubies for a
// video (the offer panel on `ads`). While an offer is open (`on`) taps are ignored. Each look
// is copied once, as the spawner comes on, and kept: between its flights it waits in the
// spawner's hidden child "Landed", so the carrier holds only the look flying.
class LifeSpawner : public engine::Component {
 public:
  static constexpr double flightSeconds = 20;

  std::string lifeName;
  engine::Camera* cam = nullptr;
  std::vector<engine::Object*> lifeList;
  engine::Object* wrap = nullptr;
  engine::Object* ads = nullptr;
  int screen = 2;
  bool on = false;
  engine::AudioSource* fx = nullptr;
  engine::AudioClip* energySound = nullptr;
  engine::AudioClip* clickSound = nullptr;
  engine::Animation* liveClickEnergy = nullptr;
  // Experience that comes with the energy a tap on a life gives at once (an offer gives none).
  int xp = 0;

  void SetScreen(int i);
  void SetOn(bool status);
  void GetCoins();

  // The sum of every business's step income times `factor`: the bonus of one tap.
  BigNum BonusSum(int factor);
  const std::optional<engine::RaycastHit>& lastHit() const { return _hit; }

  void OnBecomeLive() override;
  void OnFrame() override;
  static void Describe(engine::Describer<LifeSpawner>& d);

 private:
  engine::Task Create();
  void Fly(size_t look);
  void Land();
  std::optional<bool> DrawnAt(engine::Vec2 point);

  std::vector<engine::Object*> _flights;  // the copy of each look of lifeList
  engine::Object* _landed = nullptr;

  std::optional<engine::RaycastHit> _hit;
  engine::Animation* _anim = nullptr;

  // What the bonus reads of each business, looked up at the first tap.
  struct BonusKeys {
    ReaderDefault<BigNumKey>::Resolved income;
    IntKey::Resolved coefficient;
    BigNumKey::Resolved staff;
  };
  std::vector<BonusKeys> _bonusKeys;
  const IntKey::Resolved _modernization = keys::modernizationLevelCoefficient.Resolve();
  const IntKey::Resolved _boost = keys::boost.Resolve();
};
