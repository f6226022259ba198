/*
 * Looks up a sound clip by the name a bound control passes and plays it once through `myFx`;
 * without an asset library or a source it plays nothing.
 */
#include "screens/btnFX.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/data/AssetLibrary.h"
#include "engine/ui/SceneControls.h"

void btnFX::ClickSound(const std::string& clickFx) {
  auto* assets = world().service<engine::AssetLibrary>();
  if (!assets || !myFx) return;
  controls::PlayOnce(myFx, assets->Find<engine::AudioClip>(clickFx));
}

void btnFX::Describe(engine::Describer<btnFX>& d) {
  d.Field("myFx", &btnFX::myFx).Operation("ClickSound", &btnFX::ClickSound);
}
