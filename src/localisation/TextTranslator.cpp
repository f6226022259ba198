/*
 * Fills a text control once from GameMultiLang's table; the rich-text version shares that path and
 * only adds a check through the virtual Control().
 */
#include "localisation/TextTranslator.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "localisation/GameMultiLang.h"

void TextTranslator::OnFirstFrame() {
  // Found before the lookup, so an object without a fitting control throws before a missing key
  // can be logged.
  engine::Text& text = Control();
  text.text = GameMultiLang::GetTraduction(key, world().log()).value_or("");
}

engine::Text& TextTranslator::Control() {
  auto* text = object().GetComponent<engine::Text>();
  if (!text) throw std::runtime_error(fmt::format("{} needs a Text on its object", DebugName()));
  return *text;
}

engine::Text& RichTextTranslator::Control() {
  engine::Text& text = TextTranslator::Control();
  if (!text.richText) throw std::runtime_error(fmt::format("{} needs a Text with richText on its object", DebugName()));
  return text;
}

void TextTranslator::Describe(engine::Describer<TextTranslator>& d) { d.Field("key", &TextTranslator::key); }
