#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Text;
}

// Sets the text control on its object to the current language's text of `key`, once, on its
// first frame (a change of language reloads the scene). A key the table lacks leaves it empty.
class TextTranslator : public engine::Component {
 public:
  std::string key;

  void OnFirstFrame() override;
  static void Describe(engine::Describer<TextTranslator>& d);

 protected:
  // The control to fill; throws when the object has none of the right kind.
  virtual engine::Text& Control();
};

// The same for a rich-text control (a text control whose tags are read).
class RichTextTranslator : public TextTranslator {
 protected:
  engine::Text& Control() override;
};
