/*
 * Adds the clip kind to the asset library, with a loader that reads a clip file and passes its
 * errors on as AssetError.
 */
#include "engine/anim/ClipAssets.h"

#include "engine/anim/LoadAnimationClip.h"
#include "engine/data/AssetError.h"
#include "engine/data/AssetLibrary.h"

namespace engine {

void RegisterClipAssets(AssetLibrary& library) {
  library.AddKind<AnimationClip>("clips", ".json", [](const AssetFile& file) {
    try {
      return LoadAnimationClipFile(file.path, file.name, file.shown);
    } catch (const EngineError& e) {
      throw AssetError(e.what());  // already names the clip and its file
    }
  });
}

}  // namespace engine
