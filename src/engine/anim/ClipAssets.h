#pragma once

namespace engine {

class AssetLibrary;

// The clip kind of the asset library: NAME is assets/clips/NAME.json.
void RegisterClipAssets(AssetLibrary& library);

}  // namespace engine
