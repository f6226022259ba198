#include "engine/backends/web/BrowserTransfer.h"

#include <emscripten.h>

#include <cstdlib>

namespace engine {

namespace {

// What came in waits in the page, in window.energyIdleIncoming, as "t" + a pasted text or
// "f" + the path of a picked file, until the game's next frame takes it.
// clang-format off
// The page's copy command answers at once whether the text is on the clipboard; the clipboard
// API answers only later, so where the command fails the API still tries, and the player is
// told the copy did not happen rather than that it did.
EM_JS(int, energy_idle_copy_text, (const char* text), {
  const copied = UTF8ToString(text);
  const focused = document.activeElement;  // the canvas, which takes the keys: it gets them back
  const area = document.createElement('textarea');
  area.value = copied;
  area.setAttribute('readonly', '');
  area.style.position = 'fixed';
  area.style.opacity = '0';
  document.body.appendChild(area);
  area.select();
  let done = false;
  try { done = document.execCommand('copy'); } catch (e) { done = false; }
  area.remove();
  if (focused && focused.focus) focused.focus();
  if (!done && navigator.clipboard && window.isSecureContext)
    navigator.clipboard.writeText(copied).catch(function() {});
  return done ? 1 : 0;
});

EM_JS(void, energy_idle_download, (const char* name, const char* text), {
  const blob = new Blob([UTF8ToString(text)], {type: 'text/plain'});
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
});

EM_JS(void, energy_idle_ask_paste, (), {
  const incoming = window.energyIdleIncoming = window.energyIdleIncoming || [];
  if (!navigator.clipboard || !navigator.clipboard.readText) { incoming.push('t'); return; }
  navigator.clipboard.readText().then(function(text) { incoming.push('t' + text); },
                                      function() { incoming.push('t'); });
});

EM_JS(void, energy_idle_ask_file, (), {
  const incoming = window.energyIdleIncoming = window.energyIdleIncoming || [];
  const picker = document.createElement('input');
  picker.type = 'file';
  picker.accept = '.txt,.save,text/plain';
  picker.onchange = function() {
    const file = picker.files && picker.files[0];
    if (!file) return;
    const reader = new FileReader();
    reader.onload = function() {
      // One fixed name: what the player picked is only ever read, never a path of theirs.
      const path = '/picked-save';
      FS.writeFile(path, new Uint8Array(reader.result));
      incoming.push('f' + path);
    };
    reader.readAsArrayBuffer(file);
  };
  picker.click();
});

EM_JS(char*, energy_idle_take_incoming, (), {
  const incoming = window.energyIdleIncoming;
  if (!incoming || incoming.length === 0) return 0;
  const next = incoming.shift();
  const size = lengthBytesUTF8(next) + 1;
  const copy = _malloc(size);
  stringToUTF8(next, copy, size);
  return copy;
});
// clang-format on

}  // namespace

bool BrowserTransfer::CopyText(const std::string& text) { return energy_idle_copy_text(text.c_str()) != 0; }

PlatformTransfer::GivenFile BrowserTransfer::GiveFile(const std::string& name, const std::string& text) {
  energy_idle_download(name.c_str(), text.c_str());
  return GivenFile{.place = name, .downloaded = true};
}

void BrowserTransfer::AskForPaste() { energy_idle_ask_paste(); }

bool BrowserTransfer::AskForFile() {
  energy_idle_ask_file();
  return true;
}

void BrowserTransfer::Dropped(const std::filesystem::path&) {}

std::optional<PlatformTransfer::Incoming> BrowserTransfer::TakeIncoming() {
  char* next = energy_idle_take_incoming();
  if (!next) return std::nullopt;
  const std::string taken(next);
  std::free(next);
  if (taken.starts_with('f')) return Incoming{.text = {}, .file = std::filesystem::path(taken.substr(1))};
  return Incoming{.text = taken.substr(1), .file = std::nullopt};
}

}  // namespace engine
