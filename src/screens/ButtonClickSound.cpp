/*
 * Looks the clip up by name in the world's AssetLibrary at each click and passes it on to be
 * played; without a library or a source the click does nothing.
 */
#include "screens/ButtonClickSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/data/AssetLibrary.h"
#include "engine/ui/SceneControls.h"

void ButtonClickSound::ClickSound(const std::string& clickFx) {
  auto* assets = world().service<engine::AssetLibrary>();
  if (!assets || !myFx) return;
  controls::PlayOnce(myFx, assets->Find<engine::AudioClip>(clickFx));
}

void ButtonClickSound::Describe(engine::Describer<ButtonClickSound>& d) {
  d.Field("myFx", &ButtonClickSound::myFx).Operation("ClickSound", &ButtonClickSound::ClickSound);
}
