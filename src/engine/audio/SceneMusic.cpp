/*
 * Passes the scene's piece to the world's MusicPlayer once live; a null `music` asks for silence,
 * and without that service nothing happens.
 */
#include "engine/audio/SceneMusic.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/World.h"

namespace engine {

void SceneMusic::OnBecomeLive() {
  if (auto* player = world().service<MusicPlayer>()) player->Request(music);
}

void SceneMusic::Describe(Describer<SceneMusic>& d) { d.Field("music", &SceneMusic::music); }

}  // namespace engine
