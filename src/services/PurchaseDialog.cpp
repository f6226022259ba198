#include "services/PurchaseDialog.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "services/LocalStore.h"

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
    controls::SetText(message, fmt::format("Buy {} for {}?\nThis is a local test store: no money is charged.",
                                           product->title, product->price));
}

void PurchaseDialog::Describe(engine::Describer<PurchaseDialog>& d) {
  d.Field("panel", &PurchaseDialog::panel)
      .Field("message", &PurchaseDialog::message)
      .Operation("Confirm", &PurchaseDialog::Confirm)
      .Operation("Cancel", &PurchaseDialog::Cancel);
}
