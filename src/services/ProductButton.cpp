#include "services/ProductButton.h"

#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "localisation/ShownText.h"
#include "services/Products.h"
#include "services/PurchaseService.h"
#include "state/ToKMB.h"

void ProductButton::OnBecomeLive() {
  for (const ShopProduct& known : kShopProducts)
    if (known.id == productId) controls::SetText(rubies, ToKMB::GetNumber(std::to_string(known.rubies)));
  const auto* store = world().service<PurchaseService>();
  if (!store) return;
  for (const ProductListing& product : store->Products()) {
    if (product.id != productId) continue;
    controls::SetText(title, ShownText("shop.pack." + productId, product.title));
    controls::SetText(price, product.price);
  }
}

void ProductButton::Buy() {
  if (auto* store = world().service<PurchaseService>()) store->Buy(productId);
}

void ProductButton::Describe(engine::Describer<ProductButton>& d) {
  d.Field("productId", &ProductButton::productId)
      .Field("title", &ProductButton::title)
      .Field("price", &ProductButton::price)
      .Field("rubies", &ProductButton::rubies)
      .Operation("Buy", &ProductButton::Buy);
}
