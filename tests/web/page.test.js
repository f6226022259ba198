// The web build in Debian's chromium, as a phone: the first frame, a business built by a touch,
// a swipe to the next page, the back gesture closing a panel, and the save kept over a reload
// and an offline reload; the save moved out and in as a save code; then the bad cases of the
// save, each in a browser profile of its own (storage refused, a write refused, a newer build's
// save, a reload in the middle of a write). Run by tests/web/run, which serves the page at
// PAGE_ADDRESS.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const address = process.env.PAGE_ADDRESS;
const kCanvas = {width: 1080, height: 1920};
const kPhone = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

// Chromium with nothing that reaches out of this machine; without a sandbox only as root, where
// it refuses to start with one.
async function launch(profile) {
  const args = ['--headless=new', '--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--disable-quic', '--mute-audio', `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: process.env.CHROMIUM, args, headless: true});
}

const run = (page, line) => page.evaluate((l) => window.energyIdle.run(l), line);

// Waits until the driver's answer to `line` is `want` (the page runs in real time).
async function until(page, line, want, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  let answer;
  while (Date.now() < end) {
    answer = (await run(page, line)).trim();
    if (answer === want) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.fail(`"${line}" answered "${answer}", not "${want}", for ${seconds} s`);
}

// A canvas point (y up) in the page's CSS pixels, through the same letterbox as the game's.
function onScreen([x, y]) {
  const scale = Math.min(kPhone.width / kCanvas.width, kPhone.height / kCanvas.height);
  const left = (kPhone.width - kCanvas.width * scale) / 2, top = (kPhone.height - kCanvas.height * scale) / 2;
  return {x: left + x * scale, y: top + (kCanvas.height - y) * scale};
}

async function touch(page, objectPath) {
  const answer = await run(page, `where ${objectPath}`);
  assert.match(answer, /^[-\d.]+ [-\d.]+\n$/, `where ${objectPath}`);
  const at = onScreen(answer.trim().split(' ').map(Number));
  await page.touchscreen.tap(at.x, at.y);
}

// A vertical stroke from y `from` to y `to` (CSS pixels): touchstart, touchmove and touchend on
// three frames in a row.
function swipe(page, x, from, to) {
  return page.evaluate((x, from, to) => new Promise((done) => {
    const canvas = document.getElementById('canvas');
    const steps = [['touchstart', from], ['touchmove', to], ['touchend', to]];
    const next = () => {
      const [type, y] = steps.shift();
      const touch = new Touch({identifier: 1, target: canvas, clientX: x, clientY: y});
      const touches = type === 'touchend' ? [] : [touch];
      canvas.dispatchEvent(new TouchEvent(type, {bubbles: true, cancelable: true, touches, targetTouches: touches,
                                                 changedTouches: [touch]}));
      if (steps.length) requestAnimationFrame(next); else done();
    };
    requestAnimationFrame(next);
  }), x, from, to);
}

const noticeOf = (page) => page.evaluate(() => document.querySelector('#notice span').textContent);
const kNotKept = /keeps no save for the game here/;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function open(page, {reload = false} = {}) {
  const started = Date.now();
  if (reload)
    await page.reload({waitUntil: 'load'});
  else
    await page.goto(address, {waitUntil: 'load'});
  await page.waitForFunction(() => window.energyIdle, {timeout: 30000});
  await page.evaluate(() => window.energyIdle.ready);
  return Date.now() - started;
}

test('the game plays in a phone browser and keeps its save', async (t) => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'energy-idle-chromium-'));
  const browser = await launch(profile);
  t.after(async () => {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  });
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.emulate({viewport: kPhone, userAgent: await browser.userAgent()});

  const firstFrame = await open(page);
  t.diagnostic(`navigation to first frame: ${firstFrame} ms`);
  assert.equal((await run(page, 'get N1Built')).trim(), '(absent)');
  assert.match(await run(page, 'advance 1'), /^error: "advance" is not a command of the page/);

  await t.test('a touch on the first business builds it, and the game fills the screen', async () => {
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);
    await touch(page, 'Page1/N1/PopUpBuild');
    await until(page, 'get N1Built', '1');
    assert.ok(await page.evaluate(() => document.fullscreenElement === document.documentElement));
  });

  await t.test('a swipe up moves to the next page once the tutorial is done', async () => {
    // The tutorial's last step: the tutorial looks at it once a second and unlocks the swipe.
    assert.equal(await run(page, 'set step int 8'), '');
    await new Promise((r) => setTimeout(r, 1200));
    const first = await run(page, 'position Camera');
    // A swipe counts when the finger lifts within 0.2 s: the page's own frames carry the stroke,
    // one touch event a frame, so that the machine's load cannot slow it. A stroke the game
    // found too slow changes nothing, and is made again.
    let moved = first;
    for (let stroke = 0; stroke < 3 && moved === first; ++stroke) {
      await swipe(page, kPhone.width / 2, kPhone.height * 0.65, kPhone.height * 0.35);
      const end = Date.now() + 3000;
      while (Date.now() < end && (moved = await run(page, 'position Camera')) === first)
        await new Promise((r) => setTimeout(r, 100));
    }
    const [, firstY] = first.split(' ').map(Number);
    const [, nextY] = moved.split(' ').map(Number);
    assert.ok(nextY < firstY, `the camera went from ${first.trim()} to y ${nextY}`);
  });

  await t.test('the back gesture closes an open panel and stays on the page', async () => {
    await touch(page, 'Progression/ProgressionMenu/MenuButton');
    await until(page, 'visible Progression/ProgressionMenu/Menu', '1');
    await page.goBack();
    await until(page, 'visible Progression/ProgressionMenu/Menu', '0');
    assert.equal(page.url(), address);
  });

  await t.test('the music plays, and pauses while the page is hidden', async () => {
    await until(page, 'music', 'music-businesses 0.50');
    const show = (state) => page.evaluate((s) => {
      Object.defineProperty(document, 'visibilityState', {value: s, configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    }, state);
    await show('hidden');
    await until(page, 'music', 'music-businesses 0.50 paused');
    await show('visible');
    await until(page, 'music', 'music-businesses 0.50');
  });

  await t.test('a reload plays on from the same save', async () => {
    // Within a second of the change the save is in the browser's storage.
    await new Promise((r) => setTimeout(r, 1500));
    await open(page, {reload: true});
    assert.equal((await run(page, 'get N1Built')).trim(), '1');
    assert.equal((await run(page, 'get step')).trim(), '8');
    // The reloaded page owns the save again: no notice.
    assert.equal(await page.evaluate(() => document.querySelector('#notice span').textContent), '');
  });

  await t.test('a second tab on the same save says so and never writes it', async () => {
    const second = await browser.newPage();
    await second.emulate({viewport: kPhone, userAgent: await browser.userAgent()});
    await open(second);
    const notice = await second.evaluate(() => document.querySelector('#notice span').textContent);
    assert.match(notice, /^The save in this browser is open in another copy of the game/);
    assert.equal(await run(second, 'set secondTab int 1'), '');
    await new Promise((r) => setTimeout(r, 1500));  // longer than a save takes to reach the storage
    await second.close();
    await open(page, {reload: true});
    assert.equal((await run(page, 'get secondTab')).trim(), '(absent)');
    assert.equal((await run(page, 'get N1Built')).trim(), '1');
  });

  await t.test('the side games open by touch and take a move, the ride drives', async () => {
    assert.equal(await run(page, 'set level int 8'), '');  // the side games open with the level
    await touch(page, 'Progression/ProgressionMenu/MenuButton');
    await until(page, 'visible Progression/ProgressionMenu/Menu', '1');
    await touch(page, 'Progression/ProgressionMenu/Menu/Panel/PuzzleButton');
    await until(page, 'visible Screen/Board', '1');
    // A swipe on the board slides the tiles and a new one comes: the shown texts change. A
    // direction in which nothing can slide changes nothing, so the next is tried.
    const before = await run(page, 'texts');
    const centre = onScreen([540, 900]);
    let after = before;
    for (const dy of [-150, 150]) {
      if (after !== before) break;
      await swipe(page, centre.x, centre.y, centre.y + dy);
      const end = Date.now() + 2000;
      while (Date.now() < end && (after = await run(page, 'texts')) === before) await sleep(100);
    }
    assert.notEqual(after, before, 'a swipe moved the puzzle');
    await touch(page, 'BackButton');
    await until(page, 'visible Header', '1');

    await touch(page, 'Progression/ProgressionMenu/MenuButton');
    await until(page, 'visible Progression/ProgressionMenu/Menu', '1');
    await touch(page, 'Progression/ProgressionMenu/Menu/Panel/PairsButton');
    await until(page, 'visible Screen/Cleared', '0');
    assert.equal((await run(page, 'get peopleClickName')).trim(), '', 'no character picked yet');
    const card = onScreen([180, 1550]);  // the top-left character
    await page.touchscreen.tap(card.x, card.y);
    const end = Date.now() + 3000;
    let picked = '';
    while (Date.now() < end && !(picked = (await run(page, 'get peopleClickName')).trim()).includes('-')) await sleep(100);
    assert.match(picked, /-/, 'a touch picked a character');
    await touch(page, 'BackButton');
    await until(page, 'visible Header', '1');

    // The ride: a finger held on the screen drives the car down the course.
    await touch(page, 'Progression/ProgressionMenu/MenuButton');
    await until(page, 'visible Progression/ProgressionMenu/Menu', '1');
    await touch(page, 'Progression/ProgressionMenu/Menu/Panel/RideButton');
    await until(page, 'visible Vehicle', '1');
    const start = (await run(page, 'position Vehicle')).trim();
    const middle = onScreen([540, 900]);
    await page.touchscreen.touchStart(middle.x, middle.y);
    let driven = start;
    for (const end = Date.now() + 4000; Date.now() < end && driven === start;) {
      await sleep(200);
      driven = (await run(page, 'position Vehicle')).trim();
    }
    await page.touchscreen.touchEnd();
    assert.notEqual(driven, start, 'holding the screen moved the car');
    await touch(page, 'BackButton');
    await until(page, 'visible Header', '1');
  });

  // The settings panel: a slider moved by touch and the language chosen in its list are kept
  // over a reload; the texts follow the language there and back.
  const kSettings = 'Progression/SettingsRoot/Settings/Panel';
  async function openSettings() {
    await touch(page, 'Progression/ProgressionMenu/MenuButton');
    await until(page, 'visible Progression/ProgressionMenu/Menu', '1');
    await touch(page, 'Progression/ProgressionMenu/Menu/Panel/SettingsButton');
    await until(page, 'visible Progression/SettingsRoot/Settings', '1');
  }
  // The list opens below the box, one row a box high (90): option N's centre is N + 1 rows down.
  async function chooseLanguage(option) {
    await openSettings();
    await touch(page, `${kSettings}/Language`);
    const [x, y] = (await run(page, `where ${kSettings}/Language`)).trim().split(' ').map(Number);
    const row = onScreen([x, y - 90 * (option + 1)]);
    await page.touchscreen.tap(row.x, row.y);
    await until(page, 'get _language_index', String(option));
  }

  await t.test('settings and the language are kept over a reload, and the texts follow', async () => {
    assert.equal((await run(page, 'text Header/EnergyCaption')).trim(), 'Energy');
    await openSettings();
    // A quarter along the music slider (760 wide): the volume follows the finger.
    const [x, y] = (await run(page, `where ${kSettings}/MusicSlider`)).trim().split(' ').map(Number);
    const quarter = onScreen([x - 190, y]);
    await page.touchscreen.tap(quarter.x, quarter.y);
    // Within a CSS pixel of the quarter (2.77 canvas units at this size).
    let volume = NaN;
    for (const end = Date.now() + 3000; Date.now() < end && !(Math.abs(volume - 0.25) < 0.01);) {
      volume = Number(await run(page, 'get MusicVolume'));
      await sleep(100);
    }
    assert.ok(Math.abs(volume - 0.25) < 0.01, `the music volume is ${volume}, not about 0.25`);
    await page.goBack();
    await until(page, 'visible Progression/SettingsRoot/Settings', '0');

    await chooseLanguage(1);
    await until(page, 'text Header/EnergyCaption', 'Энергия');
    await sleep(1500);
    // What the save holds now: the slider may still have moved it by a hair after the first
    // read (the finger's release, the panel's reopening for the language list).
    const saved = Number(await run(page, 'get MusicVolume'));
    assert.ok(Math.abs(saved - 0.25) < 0.01, `the music volume is ${saved}, not about 0.25`);
    await open(page, {reload: true});
    const kept = Number(await run(page, 'get MusicVolume'));
    assert.ok(Math.abs(kept - saved) < 1e-6, `the music volume came back as ${kept}, not ${saved}`);
    assert.equal((await run(page, 'text Header/EnergyCaption')).trim(), 'Энергия');
    assert.equal((await run(page, 'translate settings.title')).trim(), 'Настройки');

    await chooseLanguage(0);
    await until(page, 'text Header/EnergyCaption', 'Energy');
  });

  await t.test('offline, the page starts from what the first visit kept', async () => {
    await page.setOfflineMode(true);
    await open(page, {reload: true});
    assert.equal((await run(page, 'get N1Built')).trim(), '1');
    await page.setOfflineMode(false);
  });

  assert.deepEqual(problems, []);
});

// Settings → Save in the browser: the export reaches the page's clipboard and starts a download,
// a pasted code that is none is refused, and the exported code, pasted back or picked as a
// file, asks and loads.
test('the save moves out and back in as a save code', async (t) => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'energy-idle-chromium-'));
  const browser = await launch(profile);
  t.after(async () => {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  });
  await browser.defaultBrowserContext().overridePermissions(new URL(address).origin,
                                                            ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.emulate({viewport: kPhone, userAgent: await browser.userAgent()});
  await open(page);
  await page.bringToFront();
  const panel = 'Progression/SaveTransfer';
  const messages = `${panel}/Window/Panel/Messages`;
  const clipboard = () => page.evaluate(() => navigator.clipboard.readText());

  const openSavePanel = async () => {
    await touch(page, 'Progression/ProgressionMenu/MenuButton');
    await until(page, 'visible Progression/ProgressionMenu/Menu', '1');
    await touch(page, 'Progression/ProgressionMenu/Menu/Panel/SettingsButton');
    await until(page, 'visible Progression/SettingsRoot/Settings', '1');
    await new Promise((r) => setTimeout(r, 300));  // the panel's opening
    await touch(page, 'Progression/SettingsRoot/Settings/Panel/SaveButton');
    await until(page, `visible ${panel}/Window`, '1');
  };

  assert.equal(await run(page, 'set level int 12'), '');
  await openSavePanel();
  await touch(page, `${panel}/Window/Panel/ExportButton`);
  await until(page, `visible ${messages}/Downloaded`, '1');
  assert.equal((await run(page, `text ${messages}/Place`)).trim(), 'energy-idle-save.txt');
  await until(page, `visible ${messages}/Copied`, '1');
  const code = await clipboard();
  assert.match(code, /^energy-idle-save:1:[A-Za-z0-9+/]+=*$/);

  await page.evaluate(() => navigator.clipboard.writeText('not a save code'));
  await touch(page, `${panel}/Window/Panel/PasteButton`);
  await until(page, `visible ${messages}/NotACode`, '1');

  assert.equal(await run(page, 'set level int 3'), '');
  await page.evaluate((text) => navigator.clipboard.writeText(text), code);
  await touch(page, `${panel}/Window/Panel/PasteButton`);
  await until(page, `visible ${panel}/Window/Panel/Question`, '1');
  assert.equal((await run(page, `text ${panel}/Window/Panel/Question/LevelValue`)).trim(), '12');
  await touch(page, `${panel}/Window/Panel/Question/YesButton`);
  await until(page, 'get level', '12');

  // The same code as a file the player picks: read in the page's memory file system.
  const file = path.join(profile, 'energy-idle-save.txt');
  fs.writeFileSync(file, code + '\n');
  assert.equal(await run(page, 'set level int 5'), '');
  await openSavePanel();
  const [chooser] = await Promise.all([page.waitForFileChooser({timeout: 10000}),
                                       touch(page, `${panel}/Window/Panel/FileButton`)]);
  await chooser.accept([file]);
  await until(page, `visible ${panel}/Window/Panel/Question`, '1');
  assert.equal((await run(page, `text ${panel}/Window/Panel/Question/LevelValue`)).trim(), '12');
  await touch(page, `${panel}/Window/Panel/Question/YesButton`);
  await until(page, 'get level', '12');
  assert.deepEqual(problems, []);
});

// Each case in a profile of its own (a browser context: its own storage and locks), as a phone.
async function freshPage(browser, problems) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (e) => problems.push(e.message));
  await page.emulate({viewport: kPhone, userAgent: await browser.userAgent()});
  return {context, page};
}

test('the bad cases of the save: a clear notice each, nothing lost', async (t) => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'energy-idle-chromium-'));
  const browser = await launch(profile);
  t.after(async () => {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  });
  const problems = [];

  // Private mode and browsers without storage: one notice, and the game plays from memory.
  const refusedAtStart = [
    ['no IndexedDB at all', () => Object.defineProperty(window, 'indexedDB', {configurable: true, get: () => undefined})],
    ['IndexedDB refused', () => {
      IDBFactory.prototype.open = () => { throw new DOMException('refused here', 'InvalidStateError'); };
    }],
  ];
  for (const [name, refuse] of refusedAtStart) {
    await t.test(`storage refused at the start: ${name}`, async () => {
      const {context, page} = await freshPage(browser, problems);
      await page.evaluateOnNewDocument(refuse);
      await open(page);
      assert.match(await noticeOf(page), kNotKept);
      await touch(page, 'Page1/N1/PopUpBuild');
      await until(page, 'get N1Built', '1');
      await sleep(1500);  // a commit's write time: nothing more is said
      assert.match(await noticeOf(page), kNotKept);
      await context.close();
    });
  }

  // A write the browser refuses later (no room): said once, play goes on, what was kept stays.
  const refusedLater = [
    ['the write fails', () => {
      IDBObjectStore.prototype.put = () => { throw new DOMException('no room', 'QuotaExceededError'); };
    }],
    ['the write is aborted without a word', () => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function(...args) {
        const request = put.apply(this, args);
        this.transaction.abort();
        return request;
      };
    }],
  ];
  for (const [name, refuse] of refusedLater) {
    await t.test(`a write refused: ${name}`, async () => {
      const {context, page} = await freshPage(browser, problems);
      await open(page);
      await touch(page, 'Page1/N1/PopUpBuild');
      await until(page, 'get N1Built', '1');
      await sleep(1500);  // in the browser's storage
      await page.evaluate(() => { window.keptPut = IDBObjectStore.prototype.put; });
      await page.evaluate(refuse);
      assert.equal(await run(page, 'set afterRefusal int 1'), '');
      const end = Date.now() + 15000;
      while (Date.now() < end && !kNotKept.test(await noticeOf(page))) await sleep(200);
      assert.match(await noticeOf(page), kNotKept);
      assert.equal((await run(page, 'get afterRefusal')).trim(), '1', 'plays on from memory');
      await page.evaluate(() => { IDBObjectStore.prototype.put = window.keptPut; });
      await open(page, {reload: true});
      assert.equal((await run(page, 'get N1Built')).trim(), '1');
      assert.equal(await noticeOf(page), '', 'the kept save is whole');
      await context.close();
    });
  }

  await t.test('a save from a newer build is moved aside whole, as on the desktop', async () => {
    const {context, page} = await freshPage(browser, problems);
    await open(page);
    await touch(page, 'Page1/N1/PopUpBuild');
    await until(page, 'get N1Built', '1');
    await sleep(1500);
    // The same save with a layout version this build does not know (the header's user_version).
    const newer = await page.evaluate(() => {
      const bytes = Module.FS.readFile('/save/save.db');
      new DataView(bytes.buffer, bytes.byteOffset).setUint32(60, 2);
      return Array.from(bytes);
    });
    // Written into the browser's storage from another page of the site, the game not running.
    await page.goto(new URL('licenses/LICENSE.txt', address).href);
    await page.evaluate((bytes) => new Promise((done, fail) => {
      const request = indexedDB.open('/save');
      request.onerror = () => fail(request.error);
      request.onsuccess = () => {
        const transaction = request.result.transaction(['FILE_DATA'], 'readwrite');
        const files = transaction.objectStore('FILE_DATA');
        files.put({timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(bytes)}, '/save/save.db');
        files.delete('/save/save.db-wal');
        files.delete('/save/save.db-shm');
        transaction.oncomplete = done;
        transaction.onerror = () => fail(transaction.error);
      };
    }), newer);
    await open(page);
    const movedAside = /^The save \/save\/save\.db is damaged \(it has an unknown layout version 2\); it was moved aside to \/save\/save\.db\.damaged-\d+/;
    assert.match(await noticeOf(page), movedAside);
    assert.equal((await run(page, 'get N1Built')).trim(), '(absent)', 'a new save');
    await sleep(1500);  // the moved-aside save in the browser's storage
    // A second notice while the first is still shown joins it rather than replacing it.
    await page.evaluate(() => {
      window.keptPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = () => { throw new DOMException('no room', 'QuotaExceededError'); };
    });
    assert.equal(await run(page, 'set afterRefusal int 1'), '');
    const end = Date.now() + 15000;
    while (Date.now() < end && !kNotKept.test(await noticeOf(page))) await sleep(200);
    assert.match(await noticeOf(page), movedAside);
    assert.match(await noticeOf(page), kNotKept);
    await page.evaluate(() => { IDBObjectStore.prototype.put = window.keptPut; });
    assert.equal(await run(page, 'set afterRefusal int 2'), '');
    await sleep(1500);
    await open(page, {reload: true});
    const aside = await page.evaluate(() => {
      const name = Module.FS.readdir('/save').find((n) => /^save\.db\.damaged-\d+$/.test(n));
      return name ? Array.from(Module.FS.readFile('/save/' + name)) : null;
    });
    assert.deepEqual(aside, newer, 'the newer save is kept, byte for byte, over a reload');
    await context.close();
  });

  // A reload while a commit is being written: the save is the one before it or the one after,
  // never half of it (one frame's 200 keys are all there or none are).
  await t.test('a reload in the middle of a write keeps the save whole', async () => {
    const {context, page} = await freshPage(browser, problems);
    await open(page);
    await touch(page, 'Page1/N1/PopUpBuild');
    await until(page, 'get N1Built', '1');
    await sleep(1500);
    for (const [round, delay] of [0, 15, 60].entries()) {
      await page.evaluate((round) => {
        for (let i = 0; i < 200; ++i) window.energyIdle.run(`set filler${i} text r${round}-${'x'.repeat(200)}`);
      }, round);
      await sleep(delay);
      await open(page, {reload: true});
      assert.equal(await noticeOf(page), '', `round ${round}: no damaged save`);
      assert.equal((await run(page, 'get N1Built')).trim(), '1');
      const rounds = await page.evaluate(() => {
        const seen = new Set();
        for (let i = 0; i < 200; ++i) seen.add(window.energyIdle.run(`get filler${i}`).split('-')[0].trim());
        return [...seen];
      });
      assert.equal(rounds.length, 1, `round ${round}: one commit's keys whole, found rounds ${rounds}`);
    }
    await context.close();
  });

  assert.deepEqual(problems, []);
});
