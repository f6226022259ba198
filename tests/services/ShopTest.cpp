#include "services/ProductButton.h"
#include "services/PurchaseSource.h"

#include <limits>

#include "engine/ui/Text.h"
#include "services/ServicesWorld.h"
#include "state/Keys.h"

namespace services_test {
namespace {

using Strings = std::vector<std::string>;

class ShopTest : public ServicesWorld {
 protected:
  // The shop is live on return, so it already listens when a test calls Deliver.
  PurchaseSource& OpenShop() {
    auto& shop = Obj("Shop").AddComponent<PurchaseSource>();
    Live();
    return shop;
  }
};

TEST_F(ShopTest, ReportsItsOpeningOnceAndListensWhileLive) {
  PurchaseSource& shop = OpenShop();
  // Going inactive and back must neither report a second opening nor add a second listener.
  shop.object().SetActive(false);
  shop.object().SetActive(true);
  EXPECT_EQ(analytics.events, Strings{"ShopOpen"});
  EXPECT_EQ(store.completed.size(), 1u);
  world.DestroyNow(shop.object());
  // A listener left behind would have the store call into a destroyed shop.
  EXPECT_TRUE(store.completed.empty());
}

// A balance near the largest the store holds takes a purchase and a reward without wrapping
// round to a negative one: it stops at the largest.
TEST_F(ShopTest, RubiesStopAtTheLargestBalanceInsteadOfWrapping) {
  OpenShop();
  constexpr int32_t largest = std::numeric_limits<int32_t>::max();
  keys::rubies.Set(prefs, largest - 10);
  store.Deliver("n6", "t-full");
  EXPECT_EQ(keys::rubies.Get(prefs), largest);
  store.Deliver("n1", "t-full-2");
  EXPECT_EQ(keys::rubies.Get(prefs), largest);
}

TEST_F(ShopTest, EachProductCreditsItsRubiesAndOtherIdsNothing) {
  OpenShop();
  const struct {
    const char* id;
    int rubies;
  } cases[] = {{"n1", 95}, {"n2", 360}, {"n3", 1500}, {"n4", 5000}, {"n5", 99999}, {"n6", 250000},
               {"N1", 0},  {"n7", 0},   {"n1 ", 0}};
  int transaction = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    keys::rubies.Set(prefs, 10);
    analytics.events.clear();
    store.Deliver(c.id, "t" + std::to_string(++transaction));
    EXPECT_EQ(keys::rubies.Get(prefs), 10 + c.rubies);
    EXPECT_EQ(analytics.events, Strings{"Purchase " + std::string(c.id) + "=Good"}) << "reported before any credit";
  }
}

// A store may deliver a purchase again (a lost acknowledgement, a restart): each is reported,
// but a transaction is credited once, also by a shop of a later run on the same save.
TEST_F(ShopTest, ATransactionDeliveredAgainIsReportedButCreditedOnce) {
  PurchaseSource& shop = OpenShop();
  store.Deliver("n2", "GPA.1");
  store.Deliver("n2", "GPA.1");
  EXPECT_EQ(keys::rubies.Get(prefs), 360);
  // The next shop is a new object and can know of GPA.1 only through what was saved.
  world.DestroyNow(shop.object());
  OpenShop();
  store.Deliver("n2", "GPA.1");
  EXPECT_EQ(keys::rubies.Get(prefs), 360);
  store.Deliver("n2", "GPA.2");
  EXPECT_EQ(keys::rubies.Get(prefs), 720) << "two purchases of one product credit twice";
  EXPECT_EQ(analytics.events, (Strings{"ShopOpen", "Purchase n2=Good", "Purchase n2=Good", "ShopOpen",
                                       "Purchase n2=Good", "Purchase n2=Good"}));
}

TEST_F(ShopTest, AProductButtonShowsTheCatalogueAndBuys) {
  auto& object = Obj("Buy");
  auto& button = object.AddComponent<ProductButton>();
  // The id and text targets are set before Live, because the button fills in its texts when it
  // becomes active.
  button.productId = "n1";
  button.title = &object.AddChild("Title").AddComponent<engine::Text>();
  button.price = &object.AddChild("Price").AddComponent<engine::Text>();
  button.rubies = &object.AddChild("Rubies").AddComponent<engine::Text>();
  Live();
  EXPECT_EQ(button.title->text, "Handful");
  EXPECT_EQ(button.price->text, "$1");
  // The store's listing holds no ruby amount, so this comes from the game's own values and must
  // equal what a delivery of "n1" credits.
  EXPECT_EQ(button.rubies->text, "95");
  button.Buy();
  EXPECT_EQ(store.bought, Strings{"n1"});
}

}  // namespace
}  // namespace services_test
