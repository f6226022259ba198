#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Error.h"

// A settings file that does not parse or lacks a value: the message names the file and field.
class SettingsError : public engine::EngineError {
 public:
  using engine::EngineError::EngineError;
};

// A product as the store lists it: the game knows only its id; title and price are the store's.
struct ProductListing {
  std::string id;
  std::string title;
  std::string price;
};

// The values that belong to one deployment of the game (advertising account, analytics key,
// app services, store page, product catalogue, the local providers' behaviour). They ship in
// assets/settings.json; a settings.json beside the save replaces it as a whole.
struct DeploymentSettings {
  static constexpr const char* fileName = "settings.json";

  struct Ads {
    std::string appId;
    std::string interstitialUnitId;
    std::string videoUnitId;
    std::string bannerUnitId;
    double videoSeconds = 0;  // the local rewarded video's countdown
    double loadSeconds = 0;   // how long a local load takes
    double failureRate = 0;   // share of local loads that fail, 0 to 1
    uint64_t seed = 0;        // of the local loads' failures
  } ads;
  struct Analytics {
    std::string key;  // never logged
  } analytics;
  struct AppServices {
    std::string projectId;
    std::string appId;
    std::string apiKey;  // never logged
  } appServices;
  struct Store {
    // The app's page in the store, "{package}" standing for packageId; empty: not configured.
    std::string address;
    std::string packageId;
    // The address with the package id put in; empty when none is configured.
    std::string PageAddress() const;
  } store;
  struct Links {
    std::string logo;  // the web page the message panel's logo opens; empty: not configured
  } links;            // optional in the file
  std::vector<ProductListing> products;

  // The file beside the save when there is one, else the one in the assets.
  static std::filesystem::path Locate(const std::filesystem::path& assetsDir, const std::filesystem::path& savePath);
  // Throws SettingsError naming the file and field.
  static DeploymentSettings Load(const std::filesystem::path& file);
  const ProductListing* FindProduct(const std::string& id) const;
};
