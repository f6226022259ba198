/*
 * Turns an asset name and a C++ type into one shared object, loading it at the first request and
 * handing back the same pointer afterwards. Find picks the kind registered for the type, looks in
 * that kind's cache and calls Load on a miss; Load checks the name, probes the folder for a file
 * and runs the kind's loader. A load that throws caches nothing, so the next request tries again.
 */
#include "engine/data/AssetLibrary.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>

#include "engine/data/AssetError.h"
#include "engine/data/AssetName.h"
#include "engine/data/EngineAssetKinds.h"

namespace engine {

namespace {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : type.name();
  // __cxa_demangle allocates its result with malloc, so it goes back through free, which ignores
  // the null of a failed call.
  std::free(readable);
  return name;
}

void CheckName(const std::string& name) {
  if (!IsSafeAssetName(name))
    throw AssetError(fmt::format("bad asset name \"{}\": names are paths below the asset folder", name));
}

}  // namespace

AssetLibrary::AssetLibrary(const std::filesystem::path& folder) : _folder(folder) { AddEngineAssetKinds(*this); }

void AssetLibrary::AddKind(const std::type_info& type, AssetKind kind) {
  // Replacing a kind destroys the assets it had loaded, so pointers that Find gave out for that
  // type must no longer be used.
  _kinds.insert_or_assign(std::type_index(type), Kind{std::move(kind), {}});
}

Asset* AssetLibrary::Find(const std::string& name, const std::type_info& type) {
  auto kind = _kinds.find(type);
  if (kind == _kinds.end())
    throw AssetError(fmt::format("asset \"{}\": no kind of asset is registered for {}", name, TypeName(type)));
  auto& loaded = kind->second.loaded;
  if (auto it = loaded.find(name); it != loaded.end()) return it->second.get();
  std::unique_ptr<Asset> asset = Load(kind->second, name);
  asset->name = name;
  return loaded.emplace(name, std::move(asset)).first->second.get();
}

// "assets/sounds/Boom.wav (nor .ogg, .json)".
std::string AssetLibrary::LookedFor(const AssetKind& kind, const std::string& name) const {
  if (kind.extensions.empty()) return _folder.Shown(kind.folder + "/" + name);
  std::string text = _folder.Shown(kind.folder + "/" + name + kind.extensions.front());
  for (size_t i = 1; i < kind.extensions.size(); ++i)
    text += (i == 1 ? " (nor " : ", ") + kind.extensions[i] + (i + 1 == kind.extensions.size() ? ")" : "");
  return text;
}

std::unique_ptr<Asset> AssetLibrary::Load(const Kind& kind, const std::string& name) const {
  CheckName(name);
  AssetFile file{name, {}, {}};
  // The first extension with a regular file wins: with ".png" before ".svg", Coin.png hides
  // Coin.svg.
  for (const auto& extension : kind.entry.extensions) {
    const std::string relative = fmt::format("{}/{}{}", kind.entry.folder, name, extension);
    // The error_code overload answers false instead of throwing, so a failed lookup just moves on
    // to the next extension.
    std::error_code error;
    if (std::filesystem::is_regular_file(_folder.File(relative), error)) {
      file.path = _folder.File(relative);
      file.shown = _folder.Shown(relative);
      break;
    }
  }
  if (file.path.empty()) file.shown = LookedFor(kind.entry, name);
  const auto missing = [&] { return AssetError(fmt::format("missing asset \"{}\": no file {}", name, file.shown)); };
  if (file.path.empty() && !kind.entry.withoutFile) throw missing();
  std::unique_ptr<Asset> asset;
  try {
    asset = kind.entry.load(file);
  } catch (const AssetError&) {
    // Keeps its own message; other standard exceptions get the asset's name and file added below.
    throw;
  } catch (const std::exception& e) {
    throw AssetError(fmt::format("asset \"{}\" ({}): {}", name, file.shown, e.what()));
  }
  if (!asset) throw missing();
  return asset;
}

}  // namespace engine
