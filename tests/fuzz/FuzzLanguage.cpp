// A language file of any bytes: the table read, or where the reading stopped; and any text as
// a language code, which must never name a path.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "localisation/LanguageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const LanguageFile file = ParseLanguageFile(content);
  for (const auto& [key, text] : file.table)
    if (key.find('\n') != std::string::npos || key.find('=') != std::string::npos) std::abort();
  if (IsLanguageCode(content) &&
      (content.find('/') != std::string_view::npos || content.find('.') != std::string_view::npos))
    std::abort();
  return 0;
}
