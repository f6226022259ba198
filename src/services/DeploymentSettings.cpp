/*
 * Turns the settings file into a checked DeploymentSettings value. Locate picks the file, Load
 * parses it and reads it section by section through a small reader, and the first fault found ends
 * the load with a SettingsError, so a caller gets either a complete value or none. The remaining
 * methods answer questions about the loaded value: the store page's address and the listing of a
 * product.
 */
#include "services/DeploymentSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Error.h"
#include "engine/data/JsonFile.h"
#include "services/Products.h"

namespace fs = std::filesystem;

namespace {

// Reads the fields of one file, naming the file and the field ("ads.videoSeconds") in every fault.
class SettingsReader {
 public:
  // Keeps a reference to `root`, which has to outlive the reader; the file name is its own copy.
  SettingsReader(const nlohmann::json& root, std::string file) : _root(root), _file(std::move(file)) {}

  [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
    throw SettingsError(fmt::format("{}: field \"{}\": {}", _file, field, what));
  }

  // `key` is what is looked up, `field` only what the fault calls it: for key "appId" the field is
  // "ads.appId". A `from` that is not an object counts as missing the key.
  const nlohmann::json& At(const nlohmann::json& from, const std::string& field, const std::string& key) const {
    if (!from.is_object() || !from.contains(key)) Fail(field, "missing");
    return from.at(key);
  }
  const nlohmann::json& Section(const std::string& name) const {
    const nlohmann::json& section = At(_root, name, name);
    if (!section.is_object()) Fail(name, "expected an object of values");
    return section;
  }
  std::string Text(const nlohmann::json& from, const std::string& section, const std::string& key,
                   bool mayBeEmpty = false) const {
    const std::string field = section + "." + key;
    const nlohmann::json& value = At(from, field, key);
    if (!value.is_string()) Fail(field, "expected a text, found " + value.dump());
    if (!mayBeEmpty && value.get<std::string>().empty()) Fail(field, "is empty");
    return value.get<std::string>();
  }
  double Number(const nlohmann::json& from, const std::string& section, const std::string& key, double low,
                double high) const {
    const std::string field = section + "." + key;
    const nlohmann::json& value = At(from, field, key);
    if (!value.is_number()) Fail(field, "expected a number, found " + value.dump());
    const double number = value.get<double>();
    // Both bounds are allowed. Written as a negated test so that a NaN, which fails every
    // comparison, is refused as well.
    if (!(number >= low && number <= high)) Fail(field, fmt::format("{} is outside {} to {}", value.dump(), low, high));
    return number;
  }
  uint64_t Whole(const nlohmann::json& from, const std::string& section, const std::string& key) const {
    const std::string field = section + "." + key;
    const nlohmann::json& value = At(from, field, key);
    // The JSON library marks only integers without a minus sign as unsigned, so -1, 1.5 and even
    // 3.0 are refused.
    if (!value.is_number_unsigned()) Fail(field, "expected a whole number of 0 or more, found " + value.dump());
    return value.get<uint64_t>();
  }
  const nlohmann::json& root() const { return _root; }

 private:
  const nlohmann::json& _root;
  std::string _file;
};

bool IsPackageId(const std::string& id) {
  // Plain character ranges, so the result does not depend on the locale. An empty id would pass
  // here; Text has already refused it.
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
  });
}

}  // namespace

std::string DeploymentSettings::Store::PageAddress() const {
  if (address.empty()) return {};
  std::string page = address;
  const std::string mark = "{package}";
  // The search resumes behind the inserted id, so inserted text is not scanned again. With id
  // "a.b", "x={package}&y={package}" is first matched at 2, the next search starts at 5 and finds
  // the second mark at 8.
  for (size_t at = page.find(mark); at != std::string::npos; at = page.find(mark, at + packageId.size()))
    page.replace(at, mark.size(), packageId);
  return page;
}

fs::path DeploymentSettings::Locate(const fs::path& assetsDir, const fs::path& savePath) {
  const fs::path beside = savePath.parent_path() / fileName;
  std::error_code error;
  // A settings file next to the save takes precedence over the one in the assets. With the error
  // code, a failed check does not throw but counts as no file. The assets path is returned
  // unchecked; Load reports it if nothing is there.
  return fs::exists(beside, error) ? beside : assetsDir / fileName;
}

DeploymentSettings DeploymentSettings::Load(const fs::path& file) {
  const std::string shown = file.string();
  nlohmann::json root;
  try {
    auto parsed = engine::ReadJsonFile(file, shown);
    if (!parsed) throw SettingsError(shown + ": no such settings file");
    root = std::move(*parsed);
  } catch (const SettingsError&) {
    // Passed on unchanged, while other engine errors from reading the file are turned into a
    // SettingsError below, so that callers have one type to catch.
    throw;
  } catch (const engine::EngineError& e) {
    throw SettingsError(e.what());
  }
  if (!root.is_object()) throw SettingsError(shown + ": expected an object of sections");
  // `root` has its final content by now; the reader and the section references below all point
  // into it.
  const SettingsReader read(root, shown);

  DeploymentSettings s;
  const nlohmann::json& ads = read.Section("ads");
  s.ads.appId = read.Text(ads, "ads", "appId");
  s.ads.interstitialUnitId = read.Text(ads, "ads", "interstitialUnitId");
  s.ads.videoUnitId = read.Text(ads, "ads", "videoUnitId");
  s.ads.bannerUnitId = read.Text(ads, "ads", "bannerUnitId");
  s.ads.videoSeconds = read.Number(ads, "ads", "videoSeconds", 0.1, 600);
  s.ads.loadSeconds = read.Number(ads, "ads", "loadSeconds", 0, 600);
  s.ads.failureRate = read.Number(ads, "ads", "failureRate", 0, 1);
  s.ads.seed = read.Whole(ads, "ads", "seed");

  s.analytics.key = read.Text(read.Section("analytics"), "analytics", "key");

  const nlohmann::json& app = read.Section("appServices");
  s.appServices.projectId = read.Text(app, "appServices", "projectId");
  s.appServices.appId = read.Text(app, "appServices", "appId");
  s.appServices.apiKey = read.Text(app, "appServices", "apiKey");

  const nlohmann::json& store = read.Section("store");
  s.store.packageId = read.Text(store, "store", "packageId");
  if (!IsPackageId(s.store.packageId))
    read.Fail("store.packageId", "\"" + s.store.packageId + "\" holds more than letters, digits, dots and _");
  // The key must be present but may hold an empty text, for which PageAddress returns an empty
  // address.
  s.store.address = read.Text(store, "store", "address", true);
  // The address is handed to the system's opener: only a web page, never a file or a program.
  if (!s.store.address.empty() && !s.store.address.starts_with("https://") && !s.store.address.starts_with("http://"))
    read.Fail("store.address", "\"" + s.store.address + "\" is not an http:// or https:// address");

  // The one optional section. Once it is there, `logo` must be there too, though it may be empty.
  if (root.contains("links")) {
    s.links.logo = read.Text(read.Section("links"), "links", "logo", true);
    if (!s.links.logo.empty() && !s.links.logo.starts_with("https://") && !s.links.logo.starts_with("http://"))
      read.Fail("links.logo", "\"" + s.links.logo + "\" is not an http:// or https:// address");
  }

  const nlohmann::json& products = read.At(root, "products", "products");
  if (!products.is_array()) read.Fail("products", "expected a list of products");
  std::set<std::string, std::less<>> seen;
  for (size_t i = 0; i < products.size(); ++i) {
    const std::string at = fmt::format("products[{}]", i);
    // This reference is good only until the next emplace_back, which may move the list, so it is
    // not kept beyond one pass.
    ProductListing& product = s.products.emplace_back();
    product.id = read.Text(products[i], at, "id");
    product.title = read.Text(products[i], at, "title");
    product.price = read.Text(products[i], at, "price");
    // insert reports false for an id already in the set, so the fault names the second entry: with
    // equal ids at 0 and 2 it is "products[2].id".
    if (!seen.insert(product.id).second) read.Fail(at + ".id", "\"" + product.id + "\" is listed twice");
  }
  // Each product the shop knows needs a listing. The reverse is not checked: a listing with an id
  // unknown to the shop is kept.
  for (const ShopProduct& known : kShopProducts)
    if (!seen.contains(known.id)) read.Fail("products", fmt::format("no entry for \"{}\"", known.id));
  return s;
}

// Returns a pointer into `products`, valid while that list is unchanged, or null for an unknown
// id.
const ProductListing* DeploymentSettings::FindProduct(const std::string& id) const {
  for (const ProductListing& product : products)
    if (product.id == id) return &product;
  return nullptr;
}
