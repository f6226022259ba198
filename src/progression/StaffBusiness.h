#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// Names on the staff screen the business it was opened for: the title and picture of the card
// named by the stored "nNameCurrent", copied whenever that changes while the screen is shown.
class StaffBusiness : public engine::Component {
 public:
  engine::Text* title = nullptr;
  engine::Image* icon = nullptr;
  std::string cardTitle = "Title";        // below the business card
  std::string cardIcon = "Icon/Picture";  // below the business card

  void OnShow() override;
  void OnLateFrame() override;
  static void Describe(engine::Describer<StaffBusiness>& d);

 private:
  std::string _shown;
};
