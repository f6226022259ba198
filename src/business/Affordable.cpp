#include "business/Affordable.h"

#include "business/N1.h"
#include "business/SceneControls.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "state/BigNum.h"
#include "state/Keys.h"

std::string Affordable::Balance() const {
  const auto& prefs = world().prefs();
  return rubies ? std::to_string(keys::rubies.Get(prefs)) : keys::energy.Text(prefs);
}

std::string Affordable::Price() const {
  if (!business) return price;
  if (!upgrade) return business->cost;
  return keys::business::bafPrice.For(business->nName).Text(world().prefs(), business->defaultBuffPrice);
}

bool Affordable::CanPay() const { return BigNum::Parse(Balance()) >= BigNum::Parse(Price()); }

void Affordable::Press() {
  if (CanPay()) return;
  controls::Play(refusal, "shake");
  controls::PlayOnce(fx, refused);
}

void Affordable::OnBecomeLive() {
  if (!image) image = object().GetComponent<engine::Image>();
}

// Every frame, after the frame's purchases and collections: the texts are compared first, so
// the numbers are parsed only when one of them changed (and a damaged balance is reported once).
void Affordable::OnLateFrame() {
  std::string balance = Balance(), cost = Price();
  if (_decided && balance == _balance && cost == _price) return;
  _balance = std::move(balance);
  _price = std::move(cost);
  _decided = true;
  if (image) image->color = CanPay() ? canColor : cannotColor;
}

void Affordable::Describe(engine::Describer<Affordable>& d) {
  d.Field("business", &Affordable::business)
      .Field("upgrade", &Affordable::upgrade)
      .Field("price", &Affordable::price)
      .Field("rubies", &Affordable::rubies)
      .Field("image", &Affordable::image)
      .Field("canColor", &Affordable::canColor)
      .Field("cannotColor", &Affordable::cannotColor)
      .Field("refusal", &Affordable::refusal)
      .Field("fx", &Affordable::fx)
      .Field("refused", &Affordable::refused)
      .Operation("Press", &Affordable::Press);
}
