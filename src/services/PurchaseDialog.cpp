#include "services/PurchaseDialog.h"

#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "localisation/ShownText.h"
#include "services/LocalStore.h"

namespace {
constexpr const char* kConfirmMessage = "Buy {title} for {price}?\nThis is a local test store: no money is charged.";
}  // namespace

void PurchaseDialog::Confirm() {
  if (auto* store = world().service<LocalStore>()) store->Confirm();
}

void PurchaseDialog::Cancel() {
  if (auto* store = world().service<LocalStore>()) store->Cancel();
}

void PurchaseDialog::OnFrame() {
  const auto* store = world().service<LocalStore>();
  const ProductListing* product = store ? store->awaitingConfirmation() : nullptr;
  controls::Show(panel, product != nullptr);
  if (product)
    controls::SetText(message, FillIn(ShownText("platform.confirmMessage", kConfirmMessage),
                                      {{"title", ShownText("shop.pack." + product->id, product->title)},
                                       {"price", product->price}}));
}

void PurchaseDialog::Describe(engine::Describer<PurchaseDialog>& d) {
  d.Field("panel", &PurchaseDialog::panel)
      .Field("message", &PurchaseDialog::message)
      .Operation("Confirm", &PurchaseDialog::Confirm)
      .Operation("Cancel", &PurchaseDialog::Cancel);
}
