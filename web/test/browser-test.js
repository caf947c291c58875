// The browser build as a player meets it, in Debian's Chromium driven by playwright-core: a phone-sized
// touch screen, four players confirming the how-to-play overlay and playing a Tap Battle round with
// several fingers at once, then the report, the sound, the download and the stored settings.
//
//   node web/test/browser-test.js SITE_DIR      (NODE_PATH must find playwright-core)
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const { chromium } = require('playwright-core');

const site = path.resolve(process.argv[2] || 'build-web');
const chromiumPath = process.env.TP_CHROMIUM || '/usr/bin/chromium';
const kMaxDownload = 8000000;
const kJapaneseFont = 'fonts/VL-Gothic-Regular.ttf';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.ttf': 'font/ttf',
};

function serve(root) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const name = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname.slice(1));
    const file = path.join(root, name);
    if (!file.startsWith(root + path.sep) || name.startsWith('.') || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

// Bytes the page fetched, by file, counted from the responses themselves.
function watchDownloads(page) {
  const sizes = new Map();
  page.on('response', async (response) => {
    try {
      const body = await response.body();
      sizes.set(new URL(response.url()).pathname.slice(1) || 'index.html', body.length);
    } catch (e) { /* a redirect or an aborted load carries no body */ }
  });
  return sizes;
}

async function waitForRunEnd(page, timeout) {
  await page.waitForFunction(() => document.title === 'tapparty: done', null, { timeout });
  return JSON.parse(await page.evaluate(() => Module.tpReport));
}

// The 9:16 letterbox inside the viewport, in CSS pixels, as the game computes it in device pixels.
async function letterbox(page) {
  return page.evaluate(() => {
    const r = window.devicePixelRatio;
    const W = Math.floor(innerWidth * r), H = Math.floor(innerHeight * r);
    let h = H, w = Math.floor(h * 9 / 16);
    if (w > W) { w = W; h = Math.floor(w * 16 / 9); }
    return { x: Math.floor((W - w) / 2) / r, y: Math.floor((H - h) / 2) / r, w: w / r, h: h / r };
  });
}

// A seat's pad (and its confirm button, at the same place) on the 640 x 1136 design: three seats
// along each team's edge, a row 184 high; Blue's row is turned, so its players read 4, 5, 6 from
// their own left, which is the screen's right.
function seatPoint(box, pnum) {
  const seatX = [-210, 0, 210];
  const blue = pnum > 3;
  const x = blue ? -seatX[(pnum - 1) % 3] : seatX[(pnum - 1) % 3];
  const y = blue ? -1136 / 2 + 92 : 1136 / 2 - 92;
  return { x: box.x + (0.5 + x / 640) * box.w, y: box.y + (0.5 + y / 1136) * box.h };
}

// One press of several fingers at once, released together: one touchstart carrying every finger.
async function pressTogether(cdp, points, holdMs) {
  const touchPoints = points.map((p, i) => ({ x: p.x, y: p.y, id: i + 1, radiusX: 8, radiusY: 8, force: 1 }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
  await new Promise((r) => setTimeout(r, holdMs));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function main() {
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: chromiumPath,
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  try {
    const context = await browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
      locale: 'en-US',
    });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    const downloads = watchDownloads(page);

    // Four players: Red 1 and 2 at the bottom, Blue 5 and 6 at the top. fast=3: three game frames
    // per browser frame, so the round takes seconds, not minutes.
    await page.goto(`${base}?game=tap&players=4&seed=5&report=1&fast=3`);
    await page.waitForFunction(() => Module.tpRunning === true, null, { timeout: 60000 });
    await page.waitForTimeout(500);
    check(await page.evaluate(() => !(Module.SDL2 && Module.SDL2.audioContext)),
          'no audio context before the first touch');
    // Mouse events that reach the game's listeners (the page should drop those a tap brings along).
    await page.evaluate(() => {
      window.tpMouseSeen = 0;
      for (const t of ['mousedown', 'mouseup']) document.addEventListener(t, () => { window.tpMouseSeen++; });
    });
    const cdp = await context.newCDPSession(page);
    const box = await letterbox(page);
    const seat = (n) => seatPoint(box, n);

    // Everyone confirms the how-to-play overlay in one touch of four fingers.
    await pressTogether(cdp, [seat(1), seat(2), seat(5), seat(6)], 60);
    await page.waitForTimeout(300);
    const sound = await page.evaluate(() => ({
      started: !!Module.tpSoundStarted,
      state: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none',
    }));
    check(sound.started && sound.state === 'running', `the first touch starts the sound (${sound.state})`);

    // The round. Each press carries Blue's one finger first and Red's two after it: with two taps to
    // a row for each team, Red gains a row per press and Blue half of one, so Red wins only if every
    // finger of a touch reaches its own pad.
    let report = null;
    const deadline = Date.now() + 90000;
    while (!report && Date.now() < deadline) {
      await pressTogether(cdp, [seat(5), seat(1), seat(2)], 40);
      await page.waitForTimeout(40);
      if (await page.evaluate(() => document.title === 'tapparty: done')) report = await waitForRunEnd(page, 1000);
    }
    check(report !== null, 'the round ends with the result shown');
    if (report) {
      console.log(`     report: ${JSON.stringify(report)}`);
      check(report.game === 'TapBattle' && report.players === 4, 'the report names Tap Battle for 4 players');
      check(Array.isArray(report.scenes) && report.scenes.includes('TapBattleScene'), 'the report lists the scene');
      check(typeof report.tutorial_end_s === 'number', 'the overlay was confirmed (tutorial_end_s)');
      check(typeof report.clear_s === 'number' && report.clear_s > report.tutorial_end_s,
            'the round was won after the overlay (clear_s)');
      check(report.winner === 'Red' && report.result_views >= 1, `Red wins with every finger counted (${report.winner})`);
    }
    check(await page.evaluate(() => window.tpMouseSeen) === 0, 'no mouse events from taps reach the game');
    check(await page.evaluate(() => Module.SDL2 && Module.SDL2.audio && !!Module.SDL2.audio.scriptProcessorNode),
          'the game plays through the audio context');

    const total = [...downloads.values()].reduce((a, b) => a + b, 0);
    console.log(`     downloaded: ${[...downloads].map(([f, n]) => `${f} ${n}`).join(', ')}`);
    check(total < kMaxDownload, `the page loads ${(total / 1e6).toFixed(2)} MB (< 8 MB)`);
    check(!downloads.has(kJapaneseFont), 'no Japanese font for an English player');
    // Should a Japanese text ever be shown to them, the game's first read of the font fetches it.
    const jaSize = await page.evaluate(() => {
      // Read as the game's file stream does: chunks until the end, the size never asked first.
      const stream = FS.open('/assets/fonts/VL-Gothic-Regular.ttf', 'r');
      const chunk = new Uint8Array(65536);
      let total = 0;
      for (let n; (n = FS.read(stream, chunk, 0, chunk.length)) > 0;) total += n;
      FS.close(stream);
      return total;
    });
    check(jaSize === fs.statSync(path.join(site, kJapaneseFont)).size, `the font comes when first read (${jaSize} bytes)`);

    // The settings file went to the browser's storage and is there after a reload.
    await page.waitForFunction(() => (Module.tpSyncs || 0) >= 1, null, { timeout: 10000 }).catch(() => {});
    await page.goto(`${base}?report=1&seconds=1`);
    await waitForRunEnd(page, 60000);
    const stored = await page.evaluate(() => Module.tpStoredFiles || []);
    check(stored.includes('PDATA.bin'), `the settings file survives a reload (${stored.join(', ') || 'nothing'})`);

    // A Japanese player gets the Japanese font, and the page still starts.
    const jaPage = await context.newPage();
    jaPage.on('pageerror', (e) => errors.push(e.message));
    const jaDownloads = watchDownloads(jaPage);
    await jaPage.goto(`${base}?lang=ja&game=tap&players=2&report=1&seconds=2&fast=3`);
    const jaReport = await waitForRunEnd(jaPage, 60000);
    check(jaReport.players === 2 && jaDownloads.has(kJapaneseFont), 'a Japanese player gets the Japanese font');
    const jaTotal = [...jaDownloads.values()].reduce((a, b) => a + b, 0);
    check(jaTotal < kMaxDownload, `the Japanese page loads ${(jaTotal / 1e6).toFixed(2)} MB (< 8 MB)`);

    const distinct = [...new Set(errors)];
    check(distinct.length === 0, `no errors on the pages${distinct.length ? ': ' + distinct.slice(0, 5).join(' | ') : ''}`);
  } finally {
    await browser.close();
    server.close();
  }
  return failures.length === 0;
}

main().then((ok) => {
  console.log(ok ? 'browser: 1 passed, 0 failed' : `browser: 0 passed, 1 failed (${failures.join('; ')})`);
  process.exit(ok ? 0 : 1);
}, (e) => {
  console.log(`browser: 0 passed, 1 failed (${e && e.stack ? e.stack : e})`);
  process.exit(1);
});
