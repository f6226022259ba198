#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// The look of the desktop's ads (LocalAds): the full-screen video or interstitial with its
// countdown and close control, and the banner strip. Keep its object shown; it shows and hides
// `video` and `banner` itself.
class AdOverlay : public engine::Component {
 public:
  engine::Object* video = nullptr;
  engine::Text* title = nullptr;
  engine::Text* countdown = nullptr;
  engine::Object* banner = nullptr;

  // The close control: a rewarded video closed before its countdown ends earns nothing.
  void Close();

  void OnFrame() override;
  static void Describe(engine::Describer<AdOverlay>& d);
};
