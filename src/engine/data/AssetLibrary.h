#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/AssetFolder.h"

namespace engine {

// What a kind's loader is handed.
struct AssetFile {
  std::string name;            // as the scene wrote it
  std::filesystem::path path;  // the file found; empty when none was (see AssetKind::withoutFile)
  std::string shown;           // the file for messages ("assets/pictures/Coin.png"), or where it was looked for
};

// One kind of asset: NAME is looked up as FOLDER/NAME + each extension in turn.
struct AssetKind {
  std::string folder;
  std::vector<std::string> extensions;
  // Throws AssetError (or anything) when the file is bad; returns null when it cannot serve
  // the name, which makes a "missing asset" error.
  std::function<std::unique_ptr<Asset>(const AssetFile&)> load;
  // Called even when no file is found (generated tones, system fonts).
  bool withoutFile = false;
};

// Pictures, fonts, sounds and clips by name, loaded on first use and kept for the run. Other
// folders add their kinds (AddKind<AnimationClip>("clips", ".json", ...)); Sprite, Font and
// AudioClip are there from the start.
class AssetLibrary {
 public:
  explicit AssetLibrary(const std::filesystem::path& folder);
  AssetLibrary(const AssetLibrary&) = delete;
  AssetLibrary& operator=(const AssetLibrary&) = delete;

  template <class T, class Load>
  void AddKind(std::string folder, std::string extension, Load load) {
    AddKind(typeid(T), AssetKind{std::move(folder),
                                 {std::move(extension)},
                                 [load = std::move(load)](const AssetFile& file) -> std::unique_ptr<Asset> {
                                   return load(file);
                                 }});
  }
  // Replaces an earlier kind of the same type (its cached assets go with it).
  void AddKind(const std::type_info& type, AssetKind kind);
  bool HasKind(const std::type_info& type) const { return _kinds.contains(type); }

  // Throws AssetError naming the asset and where it was looked for.
  template <class T>
  T* Find(const std::string& name) {
    return static_cast<T*>(Find(name, typeid(T)));
  }
  Asset* Find(const std::string& name, const std::type_info& type);

  const AssetFolder& folder() const { return _folder; }

 private:
  struct Kind {
    AssetKind entry;
    std::unordered_map<std::string, std::unique_ptr<Asset>> loaded;
  };
  std::unique_ptr<Asset> Load(const Kind& kind, const std::string& name) const;
  std::string LookedFor(const AssetKind& kind, const std::string& name) const;

  AssetFolder _folder;
  std::unordered_map<std::type_index, Kind> _kinds;
};

}  // namespace engine
