/*
 * Registers the kinds of asset that a new AssetLibrary starts with: pictures and fonts here,
 * sounds and clips through their own functions. Both loaders here store a file path rather than
 * the file's contents; a picture's is relative to the asset folder, a font's is the path as found.
 */
#include "engine/data/EngineAssetKinds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/anim/ClipAssets.h"
#include "engine/audio/SoundAssets.h"
#include "engine/data/AssetError.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/PngSize.h"
#include "engine/data/SvgSize.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

bool SaysBold(std::string name) {
  // tolower needs a value in the range of unsigned char; a plain char can be negative for
  // non-ASCII letters.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.find("bold") != std::string::npos;
}

std::unique_ptr<Asset> LoadFont(const AssetFile& file) {
  std::filesystem::path found = file.path;
  const std::string_view system = SaysBold(file.name) ? kSystemBoldFont : kSystemFont;
  std::error_code error;
  // The system font comes in only when no file was found: "TitleBold" without a .ttf gets the bold
  // face.
  if (found.empty() && std::filesystem::is_regular_file(system, error)) found = system;
  if (found.empty())
    throw AssetError(
        fmt::format("missing asset \"{}\": no file {}, nor the system font {}", file.name, file.shown, system));
  auto font = std::make_unique<Font>();
  font->file = found.string();
  return font;
}

}  // namespace

void AddSpriteKind(AssetLibrary& library) {
  const std::filesystem::path folder = library.folder().path();
  // The lambda keeps its own copy of the folder path, because the library calls it long after this
  // function returns.
  auto load = [folder](const AssetFile& file) -> std::unique_ptr<Asset> {
    auto sprite = std::make_unique<Sprite>();
    sprite->scalable = file.path.extension() == ".svg";
    const PngSize size = sprite->scalable ? ReadSvgSize(file.path, file.shown) : ReadPngSize(file.path, file.shown);
    // Relative to the asset folder itself, so Coin becomes "pictures/Coin.png".
    sprite->file = file.path.lexically_relative(folder).generic_string();
    sprite->width = size.width;
    sprite->height = size.height;
    return sprite;
  };
  library.AddKind(typeid(Sprite), AssetKind{"pictures", {".png", ".svg"}, load});
}

// The last argument is withoutFile: LoadFont must run without a file to reach its fallback.
void AddFontKind(AssetLibrary& library) { library.AddKind(typeid(Font), AssetKind{"fonts", {".ttf"}, LoadFont, true}); }

void AddEngineAssetKinds(AssetLibrary& library) {
  AddSpriteKind(library);
  AddFontKind(library);
  RegisterSoundAssets(library);
  RegisterClipAssets(library);
}

}  // namespace engine
