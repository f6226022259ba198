#include "business/Affordable.h"

#include <charconv>

#include "business/N1.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneControls.h"
#include "state/DecimalText.h"
#include "state/Keys.h"

std::string_view Affordable::Balance(Digits& digits) const {
  const auto& prefs = world().prefs();
  if (!rubies) return _energy.View(prefs);
  const auto printed = std::to_chars(digits.begin(), digits.end(), _rubies.Get(prefs));
  return {digits.data(), static_cast<size_t>(printed.ptr - digits.data())};
}

// `rubies` selects only the balance; the price comes from the business whenever one is set.
std::string_view Affordable::Price() const {
  if (!business) return price;
  if (!upgrade) return business->cost;
  return business->UpgradePrice();
}

// Compared as decimal texts, which read exactly as BigNum would: no number is made.
bool Affordable::CanPay() const {
  Digits digits;
  return DecimalText::Read(Balance(digits)) >= DecimalText::Read(Price());
}

void Affordable::Press() {
  if (CanPay()) return;
  controls::Play(refusal, "shake");
  controls::PlayOnce(fx, refused);
}

void Affordable::OnBecomeLive() {
  // An image that was set beforehand is kept.
  if (!image) image = object().GetComponent<engine::Image>();
}

// Every frame, after the frame's purchases and collections: the texts are compared first, so
// the numbers are parsed only when one of them changed (and a damaged balance is reported once).
void Affordable::OnLateFrame() {
  // The balance and the price are stored or planned from what is stored: while nothing stored
  // changed since the last look, neither did.
  const uint64_t changes = world().prefs().changes();
  if (_decided && changes == _lookedAt) return;
  _lookedAt = changes;
  Digits digits;
  const std::string_view balance = Balance(digits), cost = Price();
  if (_decided && balance == _balance && cost == _price) return;
  _balance.assign(balance);
  _price.assign(cost);
  _decided = true;
  ShowLook(image, mark, CanPay(), canColor, cannotColor);
}

void Affordable::ShowLook(engine::Image* image, engine::Object* mark, bool can, engine::Color canColor,
                          engine::Color cannotColor) {
  if (image) image->color = can ? canColor : cannotColor;
  if (mark) mark->SetActive(can);
}

void Affordable::Describe(engine::Describer<Affordable>& d) {
  d.Field("business", &Affordable::business)
      .Field("upgrade", &Affordable::upgrade)
      .Field("price", &Affordable::price)
      .Field("rubies", &Affordable::rubies)
      .Field("image", &Affordable::image)
      .Field("canColor", &Affordable::canColor)
      .Field("cannotColor", &Affordable::cannotColor)
      .Field("mark", &Affordable::mark)
      .Field("refusal", &Affordable::refusal)
      .Field("fx", &Affordable::fx)
      .Field("refused", &Affordable::refused)
      .Operation("Press", &Affordable::Press);
}
