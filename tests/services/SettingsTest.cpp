/*
 * Checks how deployment settings are found, loaded and refused, with the shipped file as the
 * starting point. Written copies that file with one change into a temporary folder, and ErrorOf
 * loads the copy and turns a SettingsError into text to compare. The shipped file must itself load
 * without error, or the fault cases would report something other than their own change.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <nlohmann/json.hpp>

#include "prefs/TempFolder.h"
#include "services/DeploymentSettings.h"
#include "services/Products.h"

namespace {

namespace fs = std::filesystem;

const fs::path kShipped = fs::path(ENERGY_IDLE_ASSETS) / "settings.json";

class SettingsTest : public testing::Test {
 protected:
  // The shipped settings with `change` made to them, written beside a save.
  fs::path Written(const std::function<void(nlohmann::json&)>& change) {
    std::ifstream in(kShipped);
    // The last two arguments make the parser throw on bad JSON and skip comments, so the shipped
    // file may hold comments; the written copy has none.
    nlohmann::json settings = nlohmann::json::parse(in, nullptr, true, true);
    change(settings);
    const fs::path file = temp.path / "settings.json";
    // The unnamed stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(file) << settings.dump(2);
    return file;
  }
  std::string ErrorOf(const fs::path& file) {
    try {
      DeploymentSettings::Load(file);
    } catch (const SettingsError& e) {
      return e.what();
    }
    // Matches none of the expected messages, so a fault that loads without complaint fails its
    // case. Exceptions of other types are not caught and fail the test too.
    return "no error";
  }

  prefs_test::TempFolder temp;
};

TEST_F(SettingsTest, TheShippedFileHoldsEveryValueAndAShortVideo) {
  const DeploymentSettings s = DeploymentSettings::Load(kShipped);
  EXPECT_FALSE(s.ads.videoUnitId.empty());
  EXPECT_LE(s.ads.videoSeconds, 10);
  EXPECT_EQ(s.products.size(), 6u);
  ASSERT_NE(s.FindProduct("n6"), nullptr);
  // Product ids are matched with their case.
  EXPECT_EQ(s.FindProduct("N6"), nullptr);
  EXPECT_EQ(s.store.PageAddress().find("{package}"), std::string::npos);
  EXPECT_NE(s.store.PageAddress().find(s.store.packageId), std::string::npos);
}

// With the shipped prices, every dearer pack gives at least as many rubies for each dollar as
// the one before it: a dearer pack must be worth its price.
TEST_F(SettingsTest, EachDearerPackOfTheShippedCatalogueGivesMoreRubiesPerDollar) {
  const DeploymentSettings s = DeploymentSettings::Load(kShipped);
  double lastPrice = 0, lastRate = 0;
  for (const ShopProduct& product : kShopProducts) {
    SCOPED_TRACE(std::string(product.id));
    const ProductListing* listing = s.FindProduct(std::string(product.id));
    ASSERT_NE(listing, nullptr);
    // rfind from position 0 finds the sign only at the very start, which makes substr(1) below the
    // bare number.
    ASSERT_EQ(listing->price.rfind("$", 0), 0u) << listing->price;
    const double price = std::stod(listing->price.substr(1));
    // For example, 100 rubies at $1 give a rate of 100; a next pack of 380 at $4 would give 95 and
    // fail.
    const double rate = product.rubies / price;
    EXPECT_GT(price, lastPrice) << "the products go from the cheapest to the dearest";
    EXPECT_GE(rate, lastRate) << product.rubies << " rubies at " << listing->price;
    lastPrice = price;
    lastRate = rate;
  }
}

TEST_F(SettingsTest, AFileBesideTheSaveReplacesTheShippedOne) {
  // Asked before the file beside the save exists; the same call after Written must give the other
  // answer. Only the folder of the save counts here, as save.db is never made.
  EXPECT_EQ(DeploymentSettings::Locate(ENERGY_IDLE_ASSETS, temp.path / "save.db"), kShipped);
  const fs::path beside = Written([](nlohmann::json& s) { s["ads"]["videoSeconds"] = 2; });
  EXPECT_EQ(DeploymentSettings::Locate(ENERGY_IDLE_ASSETS, temp.path / "save.db"), beside);
  EXPECT_EQ(DeploymentSettings::Load(beside).ads.videoSeconds, 2);
}

TEST_F(SettingsTest, EachFaultNamesTheFileAndTheField) {
  // Each change is applied to a fresh parse of the shipped file, so faults do not add up from case
  // to case. Indexes count from 0: erasing products[2] takes away "n3", and giving products[1] the
  // id "n1" is reported at the second entry, not the first.
  const struct {
    const char* what;
    std::function<void(nlohmann::json&)> change;
    const char* message;
  } cases[] = {
      {"missing section", [](auto& s) { s.erase("store"); }, "field \"store\": missing"},
      {"missing value", [](auto& s) { s["ads"].erase("videoUnitId"); }, "field \"ads.videoUnitId\": missing"},
      {"wrong kind", [](auto& s) { s["ads"]["videoSeconds"] = "five"; }, "field \"ads.videoSeconds\": expected a number"},
      {"out of range", [](auto& s) { s["ads"]["failureRate"] = 1.5; }, "field \"ads.failureRate\": 1.5 is outside 0 to 1"},
      {"empty id", [](auto& s) { s["ads"]["appId"] = ""; }, "field \"ads.appId\": is empty"},
      {"negative seed", [](auto& s) { s["ads"]["seed"] = -3; }, "field \"ads.seed\": expected a whole number"},
      {"product lacking", [](auto& s) { s["products"].erase(2); }, "field \"products\": no entry for \"n3\""},
      {"product twice", [](auto& s) { s["products"][1]["id"] = "n1"; }, "field \"products[1].id\": \"n1\" is listed twice"},
      {"product price", [](auto& s) { s["products"][0].erase("price"); }, "field \"products[0].price\": missing"},
      {"not a web page", [](auto& s) { s["store"]["address"] = "file:///etc/passwd"; },
       "field \"store.address\": \"file:///etc/passwd\" is not an http:// or https:// address"},
      {"odd package", [](auto& s) { s["store"]["packageId"] = "a b;c"; }, "field \"store.packageId\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = Written(c.change);
    const std::string error = ErrorOf(file);
    // The message must begin with the path of the file, not just hold it somewhere.
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST_F(SettingsTest, AFileThatDoesNotParseOrIsAbsentSaysSo) {
  const fs::path file = temp.path / "settings.json";
  std::ofstream(file) << "{\"ads\": {\n  \"appId\": }";
  EXPECT_NE(ErrorOf(file).find(file.string() + ": bad JSON at line 2"), std::string::npos) << ErrorOf(file);
  EXPECT_NE(ErrorOf(temp.path / "none.json").find("no such settings file"), std::string::npos);
}

}  // namespace
