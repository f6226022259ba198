// The web build in Debian's chromium, as a phone: the first frame, a business built by a touch,
// a swipe to the next page, the back gesture closing a panel, and the save kept over a reload
// and an offline reload, and the save moved out and in as a save code. Run by tests/web/run,
// which serves the page at PAGE_ADDRESS.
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

  await t.test('a touch on the first business builds it', async () => {
    await touch(page, 'Page1/N1/PopUpBuild');
    await until(page, 'get N1Built', '1');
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
    assert.match(notice, /open in another tab/);
    assert.equal(await run(second, 'set secondTab int 1'), '');
    await new Promise((r) => setTimeout(r, 1500));  // longer than a save takes to reach the storage
    await second.close();
    await open(page, {reload: true});
    assert.equal((await run(page, 'get secondTab')).trim(), '(absent)');
    assert.equal((await run(page, 'get N1Built')).trim(), '1');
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
