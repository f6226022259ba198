#pragma once

namespace engine {

class AssetLibrary;

// The system's fonts, standing in for a font the game does not ship.
inline constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kSystemBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Sprite: assets/pictures/NAME.png, else NAME.svg (drawn sharp at any size); its size read from
// the file's header.
void AddSpriteKind(AssetLibrary& library);
// Font: assets/fonts/NAME.ttf, else the system's DejaVu Sans (Bold when NAME says so).
void AddFontKind(AssetLibrary& library);
// Every kind the engine knows: those two, sounds (RegisterSoundAssets) and clips
// (RegisterClipAssets). A new library starts with them.
void AddEngineAssetKinds(AssetLibrary& library);

}  // namespace engine
