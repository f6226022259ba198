// The browser build's figures: download size (gzip -9, with and without the assets), time from
// navigation to the first frame on 127.0.0.1 (median of five cold starts), the frame's work on
// the main scene, and the tab's memory. Run by `tools/web figures` on a built page; uses the
// browser test's puppeteer-core and the chromium on PATH.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const {spawn} = require('node:child_process');
const puppeteer = require(path.join(__dirname, '../../tests/web/node_modules/puppeteer-core'));

const [page, chromium] = process.argv.slice(2);
const kPhone = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function sizes() {
  let all = 0, withoutAssets = 0;
  for (const file of fs.readdirSync(page, {recursive: true})) {
    const full = path.join(page, file);
    if (!fs.statSync(full).isFile()) continue;
    const packed = zlib.gzipSync(fs.readFileSync(full), {level: 9}).length;
    all += packed;
    if (file !== 'game.data') withoutAssets += packed;
  }
  return {all, withoutAssets};
}

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', path.join(__dirname, 'serve.py'), page, '0'], {stdio: ['ignore', 'ignore', 'pipe']});
    server.stderr.on('data', (d) => {
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(d));
      if (found) resolve({server, address: found[0]});
    });
    server.on('exit', () => reject(new Error('the page server stopped')));
  });
}

async function withBrowser(work) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'energy-idle-figures-'));
  const args = ['--headless=new', '--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--disable-quic', '--mute-audio', `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium, args});
  try {
    const tab = await browser.newPage();
    await tab.emulate({viewport: kPhone, userAgent: await browser.userAgent()});
    return await work(tab);
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

async function start(tab, address) {
  await tab.goto(address, {waitUntil: 'load'});
  await tab.waitForFunction(() => window.energyIdle, {timeout: 30000});
  return tab.evaluate(() => window.energyIdle.ready);
}

(async () => {
  const {server, address} = await serve();
  try {
    const {all, withoutAssets} = sizes();
    const firsts = [];
    for (let i = 0; i < 5; ++i) firsts.push(await withBrowser((tab) => start(tab, address)));
    firsts.sort((a, b) => a - b);
    const play = await withBrowser(async (tab) => {
      await start(tab, address);
      await sleep(5000);
      const frameMs = await tab.evaluate(() => window.energyIdle.frameMs());
      const heap = await tab.evaluate(() => window.energyIdle.heapBytes());
      const metrics = await tab.metrics();
      return {frameMs, heap, js: metrics.JSHeapUsedSize};
    });
    const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
    console.log(`download, gzip -9: ${mb(all)} in all, ${mb(withoutAssets)} without the assets (game.data)`);
    console.log(`navigation to first frame: median ${Math.round(firsts[2])} ms of ${firsts.map(Math.round).join(', ')}`);
    console.log(`frame work on the main scene, mean of 120 frames: ${play.frameMs.toFixed(2)} ms`);
    console.log(`memory: WebAssembly heap ${mb(play.heap)}, JavaScript heap in use ${mb(play.js)}`);
  } finally {
    server.kill();
  }
})().catch((e) => {
  console.error(`web figures: ${e.message}`);
  process.exit(1);
});
