#include "engine/backends/web/BrowserPage.h"

#include <emscripten.h>

// sdl-helpers.js: linking it brings in what SDL's audio calls.
extern "C" void energy_idle_sdl_helpers();

namespace engine {

namespace {

// The page defines window.energyIdlePage with these hooks; a page without them still runs.
// clang-format off
EM_JS(void, energy_idle_page_call, (const char* hook, const char* text), {
  const page = window.energyIdlePage;
  const name = UTF8ToString(hook);
  if (page && typeof page[name] === 'function') page[name](UTF8ToString(text));
});

EM_JS(int, energy_idle_page_width, (), { return Math.max(1, Math.round(window.innerWidth)); });
EM_JS(int, energy_idle_page_height, (), { return Math.max(1, Math.round(window.innerHeight)); });
// clang-format on

}  // namespace

void BrowserPage::ViewSize(int& width, int& height) {
  width = energy_idle_page_width();
  height = energy_idle_page_height();
}

void BrowserPage::Notice(const std::string& text) { energy_idle_page_call("notice", text.c_str()); }

void BrowserPage::Started() {
  energy_idle_sdl_helpers();
  energy_idle_page_call("started", "");
}

void BrowserPage::Fail(const std::string& why) { energy_idle_page_call("failed", why.c_str()); }

void BrowserPage::Leave() { energy_idle_page_call("leave", ""); }

}  // namespace engine
