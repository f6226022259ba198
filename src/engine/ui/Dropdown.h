#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Binding.h"
#include "engine/ui/ValueControl.h"

namespace engine {

class Font;
class Text;

// A dropdown control: shows the option at `value` in a box; a click opens the list of options
// below the box (above it when the screen has more room there and not enough below), over
// everything else; a click on an option selects it and closes the list, a click elsewhere only
// closes it. Its value is the index of the option chosen.
class Dropdown : public ValueControl<int> {
 public:
  std::vector<std::string> options;
  bool interactable = true;
  Text* captionText = nullptr;  // when set, shows the caption instead of the box's own label
  bool richText = false;        // options may carry <b>, <color=...> tags
  Font* font = nullptr;
  float fontSize = 40;
  float itemHeight = 0;  // of one option in the list; 0 = the height of the box
  Color backgroundColor{1, 1, 1, 1};
  Color textColor{0.1f, 0.1f, 0.1f, 1};
  Color listColor{0.96f, 0.96f, 0.96f, 1};
  Color selectedColor{0.78f, 0.86f, 1, 1};

  void AddOptions(const std::vector<std::string>& more);
  void ClearOptions();
  // Writes the selected option into `captionText`.
  void RefreshShownValue();
  // The selected option (empty when none is): a view into `options`, until they change.
  std::string_view caption() const;

  void Show();
  void Hide();
  bool isOpen() const { return _open; }

  // The centre of option `index` in the open list, relative to the object, in its own units
  // (before its scale and rotation); every option is as wide as the box and `ItemHeight` high.
  Vec2 ItemOffset(int index) const;
  float ItemHeight() const;
  // The centre of the whole list, as above.
  Vec2 ListOffset() const;
  bool opensUpward() const { return _upward; }

  void OnBecomeLive() override;
  void OnHide() override;
  static void Describe(Describer<Dropdown>& d);

 private:
  // Within the options.
  int Fit(int index) const override;
  void ShowValue() override { RefreshShownValue(); }
  bool RoomAboveOnly() const;
  bool _open = false;
  bool _upward = false;
};

}  // namespace engine
