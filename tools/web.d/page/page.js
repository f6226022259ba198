// The page around the game: loading bar, notices, the back gesture as the back key, the save
// written when the page is hidden, sound after the first touch, the whole screen on a phone,
// offline start, and the test driver (window.energyIdle.run).
'use strict';
(() => {
  const canvas = document.getElementById('canvas');
  const bar = document.querySelector('#loading > div');
  const notice = document.getElementById('notice');
  let started = false;
  let leaving = false;
  let markStarted;
  const ready = new Promise((resolve) => { markStarted = resolve; });

  // Notices stack until the player closes them: a second one never hides the first.
  const shown = [];
  function showNotice(text) {
    if (!text) shown.length = 0;
    else if (!shown.includes(text)) shown.push(text);
    notice.querySelector('span').textContent = shown.join('\n');
    notice.style.display = shown.length ? 'block' : 'none';
  }
  notice.querySelector('button').addEventListener('click', () => showNotice(''));

  // History: one entry for the game above the page's own; the back gesture pops it, the game
  // gets the back key, and the entry is put back, so the page stays while the game runs.
  function holdHistory() {
    if (!history.state || history.state.energyIdle !== 'game') history.pushState({energyIdle: 'game'}, '');
  }
  window.addEventListener('popstate', () => {
    if (leaving || !started) return;
    Module.ccall('energy_idle_back', null, [], []);
    holdHistory();
  });

  function saveNow() {
    if (started) Module.ccall('energy_idle_hidden', null, [], []);
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') saveNow();
    else if (started) Module.ccall('energy_idle_shown', null, [], []);
  });
  window.addEventListener('pagehide', saveNow);

  // Browsers start sound only after a touch or click on the page.
  function resumeSound() {
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  for (const kind of ['touchend', 'mouseup', 'keydown']) window.addEventListener(kind, resumeSound, true);

  // On a phone the game fills the screen, as an app does: browsers grant fullscreen only from a
  // touch, so each touch asks while the page is not fullscreen (after the back gesture left it,
  // the next touch fills the screen again). Installed to the home screen it is already whole
  // (the manifest asks for fullscreen), and a desktop browser's window stays as it is.
  const installed = matchMedia('(display-mode: fullscreen), (display-mode: standalone)');
  function fillScreen() {
    if (installed.matches || document.fullscreenElement || !document.documentElement.requestFullscreen) return;
    document.documentElement.requestFullscreen({navigationUI: 'hide'}).catch(() => {});
  }
  window.addEventListener('touchend', fillScreen, true);

  window.energyIdlePage = {
    notice: showNotice,
    started() {
      started = true;
      document.getElementById('loading').style.display = 'none';
      holdHistory();
      canvas.focus();
      markStarted(performance.now());
    },
    failed(why) {
      document.getElementById('loading').style.display = 'none';
      showNotice('The game cannot start: ' + why);
    },
    leave() {
      leaving = true;
      history.go(-2);
    },
  };

  // For tests in the browser: one headless-driver line, its answer as a string.
  window.energyIdle = {
    ready,
    run(line) {
      if (!started) return 'error: the game has not started yet';
      return Module.ccall('energy_idle_run', 'string', ['string'], [String(line)]);
    },
    // The mean time of the last 120 frames' work (events, world, draw list, paint), in ms.
    frameMs() { return started ? Module.ccall('energy_idle_frame_ms', 'number', [], []) : 0; },
    // The game's memory (WebAssembly heap) in bytes.
    heapBytes() { return Module.HEAP8 ? Module.HEAP8.length : 0; },
  };

  window.Module = {
    canvas,
    setStatus(text) {
      const parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (parts) bar.style.width = (100 * Number(parts[1]) / Number(parts[2])) + '%';
    },
    printErr(text) { console.warn(text); },
  };

  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('no offline start:', e));
})();
