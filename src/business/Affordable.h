#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"
#include "state/Keys.h"

namespace engine {
class Object;
class Animation;
class AudioClip;
class AudioSource;
class Image;
}  // namespace engine

class N1;

// Shows at a glance whether the player can pay for what a control buys: its image takes
// `canColor` or `cannotColor` in the frame the balance crosses the price, and its `mark` (a
// check mark icon) shows only while the price is covered, so that colour is never the only sign. `Press`, bound ahead
// of the purchase on the control, answers a press the player cannot pay for: the control
// shakes and the refused sound plays.
class Affordable : public engine::Component {
 public:
  N1* business = nullptr;  // the price: the business's purchase cost, or with `upgrade` its next upgrade
  bool upgrade = false;
  std::string price;               // a fixed price, when there is no business
  bool rubies = false;             // paid in rubies rather than energy
  engine::Image* image = nullptr;  // the control's look; its own object's image when left empty
  engine::Color canColor{0.16f, 0.62f, 0.29f, 1};
  engine::Color cannotColor{0.27f, 0.31f, 0.4f, 1};
  engine::Object* mark = nullptr;  // shown only while the price is covered
  engine::Animation* refusal = nullptr;  // plays "shake"
  engine::AudioSource* fx = nullptr;
  engine::AudioClip* refused = nullptr;

  // Whether the balance covers the price now.
  bool CanPay() const;
  // The price as it stands, valid for this frame.
  std::string_view Price() const;
  // The look of every control that buys (this one's, the staff screen's upgrade): the colour,
  // and the mark shown only when `can`. Either may be null.
  static void ShowLook(engine::Image* image, engine::Object* mark, bool can, engine::Color canColor,
                       engine::Color cannotColor);
  void Press();

  void OnBecomeLive() override;
  void OnLateFrame() override;
  static void Describe(engine::Describer<Affordable>& d);

 private:
  // The texts as they stand, valid for this frame; a ruby balance is printed into `digits`.
  using Digits = std::array<char, 12>;
  std::string_view Balance(Digits& digits) const;

  // Looked up once: the balance is read on every frame.
  const BigNumKey::Resolved _energy = keys::energy.Resolve();
  const IntKey::Resolved _rubies = keys::rubies.Resolve();
  std::string _balance, _price;  // what the look was last decided on
  uint64_t _lookedAt = 0;        // the store's changes when they were last compared
  bool _decided = false;
};
