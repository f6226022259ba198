#include "engine/backends/SdlTransfer.h"

#include <SDL.h>

namespace engine {

bool SdlTransfer::CopyText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

std::string SdlTransfer::ReadClipboard() const {
  char* text = SDL_GetClipboardText();  // an empty text, never null, when the clipboard holds none
  std::string copied = text ? text : "";
  SDL_free(text);
  return copied;
}

}  // namespace engine
