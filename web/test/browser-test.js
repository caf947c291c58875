// The browser build as a player meets it, in Debian's Chromium driven by playwright-core, served by
// web/serve.py: a phone-sized touch screen, four players confirming the how-to-play overlay and
// playing a Tap Battle round with several fingers at once, then the report, the sound, the download,
// the stored settings; the app around it: manifest, service worker, the screen kept awake, the same
// round in a landscape viewport, and a match played with the server gone.
//
//   node web/test/browser-test.js SITE_DIR      (NODE_PATH must find playwright-core)
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync, spawn } = require('child_process');
const { chromium } = require('playwright-core');

const site = path.resolve(process.argv[2] || 'build-web');
const chromiumPath = process.env.TP_CHROMIUM || '/usr/bin/chromium';
const kJapaneseFont = 'fonts/VL-Gothic-Regular.ttf';
// What a page may cost, its goals: an English page uncompressed and on the wire, and a Japanese one
// uncompressed.
const kEnglishWireBytes = 700000;
const kJapaneseBytes = 2000000;
const kEnglishBytes = 1500000;

// web/serve.py on 127.0.0.1, on a port of its choosing; resolves with its address and the process.
function serve(root) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(__dirname, '..', 'serve.py'), root, '0', '--local'],
                        { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    const timer = setTimeout(() => { child.kill(); reject(new Error(`serve.py printed no address: ${out}`)); }, 15000);
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) {
        clearTimeout(timer);
        resolve({ base: m[0], child });
      }
    });
    child.on('exit', (code) => { clearTimeout(timer); reject(new Error(`serve.py exited (${code}): ${out}`)); });
  });
}

function stopServer(server) {
  return new Promise((resolve) => {
    if (server.child.exitCode !== null) return resolve();
    server.child.removeAllListeners('exit');
    server.child.on('exit', () => resolve());
    server.child.kill();
  });
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

// Bytes the page fetched, by file, counted from the responses themselves (uncompressed), and the
// bytes that came over the network for them (compressed where the server sent a compressed copy).
function watchDownloads(page) {
  const sizes = new Map();
  sizes.wire = new Map();
  page.on('response', async (response) => {
    try {
      const name = new URL(response.url()).pathname.slice(1) || 'index.html';
      const body = await response.body();
      sizes.set(name, body.length);
      if (!response.fromServiceWorker()) sizes.wire.set(name, (await response.request().sizes()).responseBodySize);
    } catch (e) { /* a redirect or an aborted load carries no body */ }
  });
  return sizes;
}

const sum = (m) => [...m.values()].reduce((a, b) => a + b, 0);
const mb = (n) => `${(n / 1e6).toFixed(2)} MB`;

async function waitForRunEnd(page, timeout) {
  await page.waitForFunction(() => document.title === 'tapparty: done', null, { timeout });
  return JSON.parse(await page.evaluate(() => Module.tpReport));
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

// Where a point of the game's canvas (CSS pixels of its own upright frame) is on the page, for the
// quarter turn the page gave the canvas (0, -90 or 90 degrees; see layOut in page.js).
function onPage(p, turn, canvasSize) {
  if (turn < 0) return { x: p.y, y: canvasSize.w - p.x };
  if (turn > 0) return { x: canvasSize.h - p.y, y: p.x };
  return p;
}

// The seats of a page: the letterbox inside the canvas's own frame, turned as the page turned it.
async function seatsOf(page) {
  const view = await page.evaluate(() => ({
    turn: Module.tpTurn || 0, w: parseFloat(Module.canvas.style.width) || innerWidth,
    h: parseFloat(Module.canvas.style.height) || innerHeight,
  }));
  const box = await page.evaluate(({ w, h }) => {
    const r = window.devicePixelRatio;
    const W = Math.floor(w * r), H = Math.floor(h * r);
    let bh = H, bw = Math.floor(bh * 9 / 16);
    if (bw > W) { bw = W; bh = Math.floor(bw * 16 / 9); }
    return { x: Math.floor((W - bw) / 2) / r, y: Math.floor((H - bh) / 2) / r, w: bw / r, h: bh / r };
  }, view);
  return { view, box, seat: (n) => onPage(seatPoint(box, n), view.turn, view) };
}

// One press of several fingers at once, released together: one touchstart carrying every finger.
async function pressTogether(cdp, points, holdMs) {
  const touchPoints = points.map((p, i) => ({ x: p.x, y: p.y, id: i + 1, radiusX: 8, radiusY: 8, force: 1 }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
  await new Promise((r) => setTimeout(r, holdMs));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Four players confirm the overlay in one touch of four fingers, then press until the round ends: each
// press carries Blue's one finger first and Red's two after it; with two taps to a row for each team,
// Red gains a row per press and Blue half of one, so Red wins only if every finger of a touch reaches
// its own pad. Returns the report, or null when the round does not end in time.
async function playTapRound(page, cdp, seat, onOverlay) {
  await pressTogether(cdp, [seat(1), seat(2), seat(5), seat(6)], 60);
  await page.waitForTimeout(300);
  if (onOverlay) await onOverlay();
  const deadline = Date.now() + 90000;
  let midRound = null;
  while (Date.now() < deadline) {
    await pressTogether(cdp, [seat(5), seat(1), seat(2)], 40);
    await page.waitForTimeout(40);
    if (!midRound) midRound = await page.evaluate(() => Module.tpWakeLock);
    if (await page.evaluate(() => document.title === 'tapparty: done')) {
      const report = await waitForRunEnd(page, 1000);
      report.wakeLockMidRound = midRound;
      return report;
    }
  }
  return null;
}

function checkRedWins(report, where) {
  check(report !== null, `${where}: the round ends with the result shown`);
  if (!report) return;
  console.log(`     report: ${JSON.stringify(report)}`);
  check(report.game === 'TapBattle' && report.players === 4, `${where}: the report names Tap Battle for 4 players`);
  check(typeof report.tutorial_end_s === 'number', `${where}: the overlay was confirmed (tutorial_end_s)`);
  check(typeof report.clear_s === 'number' && report.clear_s > report.tutorial_end_s,
        `${where}: the round was won after the overlay (clear_s)`);
  check(report.winner === 'Red' && report.result_views >= 1, `${where}: Red wins with every finger counted (${report.winner})`);
}

function watchErrors(page, errors, warnings) {
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
    if (m.type() === 'warning' && warnings) warnings.push(m.text());
  });
}

// A page of a context that starts, shows its report after a second, and answers `question`.
async function startAndAsk(context, base, question) {
  const page = await context.newPage();
  await page.goto(`${base}?report=1&seconds=1`);
  await waitForRunEnd(page, 60000);
  const answer = await page.evaluate(question);
  await page.close();
  return answer;
}

// A new build put on the host: the installed app keeps playing the old one while the new one installs
// beside it, starts the new one next time, and deletes the old cache. Played on a copy of the site.
async function checkNewBuild(browser, phone) {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'tapparty-site-'));
  const copy = path.join(tmp, 'site');
  fs.cpSync(site, copy, { recursive: true });
  const server = await serve(copy);
  const context = await browser.newContext(phone);
  try {
    const installed = await startAndAsk(context, server.base, async () => {
      await navigator.serviceWorker.ready;
      return caches.keys();
    });
    fs.appendFileSync(path.join(copy, 'index.html'), '<!-- a later build -->\n');
    execFileSync('python3', [path.join(__dirname, '..', 'finish-site.py'), copy], { stdio: 'ignore', timeout: 60000 });
    const during = await startAndAsk(context, server.base, async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update().catch(() => {});
      for (let i = 0; i < 200 && !registration.waiting; ++i) await new Promise((r) => setTimeout(r, 100));
      return { waiting: !!registration.waiting,
               newPage: (await (await fetch('index.html')).text()).includes('a later build') };
    });
    // The next start: a few tries, as the browser activates the new worker once no page is open.
    let after = null;
    for (let i = 0; i < 5 && !(after && after.newPage); ++i) {
      after = await startAndAsk(context, server.base, async () => ({
        keys: await caches.keys(), newPage: (await (await fetch('index.html')).text()).includes('a later build'),
      }));
    }
    check(installed.length === 1 && during.waiting && !during.newPage,
          'a new build installs in the background while the old one plays on');
    check(after.newPage && after.keys.length === 1 && after.keys[0] !== installed[0],
          `the next start plays the new build and the old cache is gone (${after.keys.length} cache(s))`);
  } finally {
    await context.close();
    await stopServer(server);
    fs.rmSync(tmp, { recursive: true, force: true });
  }
}

async function main() {
  let server = await serve(site);
  const base = server.base;
  const browser = await chromium.launch({
    executablePath: chromiumPath,
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  try {
    const phone = {
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true, locale: 'en-US',
    };
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    const errors = [];
    const warnings = [];
    watchErrors(page, errors, warnings);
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
    const overlayLock = await page.waitForFunction(() => Module.tpWakeLock === 'held' && Module.tpWakeLock, null,
                                                   { timeout: 10000 }).then((h) => h.jsonValue(), () => page.evaluate(() => Module.tpWakeLock));
    check(overlayLock === 'held', `the screen is kept awake on the how-to-play overlay (${overlayLock})`);
    // The page hidden (another app in front) and shown again: the lock goes, and comes back.
    const setVisibility = (state) => page.evaluate((s) => {
      Object.defineProperty(document, 'visibilityState', { get: () => s, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, state);
    await setVisibility('hidden');
    const hiddenLock = await page.evaluate(() => Module.tpWakeLock);
    await setVisibility('visible');
    const shownLock = await page.waitForFunction(() => Module.tpWakeLock === 'held' && Module.tpWakeLock, null,
                                                 { timeout: 10000 }).then((h) => h.jsonValue(), () => page.evaluate(() => Module.tpWakeLock));
    check(hiddenLock === 'released' && shownLock === 'held',
          `the lock goes while the page is hidden and comes back with it (${hiddenLock}, ${shownLock})`);
    const cdp = await context.newCDPSession(page);
    const { seat } = await seatsOf(page);
    const report = await playTapRound(page, cdp, seat, async () => {
      const sound = await page.evaluate(() => ({
        started: !!Module.tpSoundStarted,
        state: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none',
      }));
      check(sound.started && sound.state === 'running', `the first touch starts the sound (${sound.state})`);
      check(await page.evaluate(() => !!document.fullscreenElement), 'the first touch asks for fullscreen');
    });
    checkRedWins(report, 'portrait');
    if (report) {
      check(Array.isArray(report.scenes) && report.scenes.includes('TapBattleScene'), 'the report lists the scene');
      check(report.wakeLockMidRound === 'held', `the screen is kept awake during the round (${report.wakeLockMidRound})`);
      // Chromium has WebGL here: the game draws through it, every GL function SDL looks up found.
      check(report.renderer === 'gpu', `the game draws through WebGL (${report.renderer})`);
      check(typeof report.startup_ms === 'number' && report.startup_ms > 0 &&
            report.frame_ms && typeof report.frame_ms.median === 'number' &&
            report.draw_ms && typeof report.draw_ms.median === 'number',
            'the report has the browser\'s timings (startup_ms, frame_ms, draw_ms)');
    }
    const afterLock = await page.evaluate(() => Module.tpWakeLock);
    check(afterLock === 'released', `the screen may sleep once the result shows (${afterLock})`);
    check(await page.evaluate(() => window.tpMouseSeen) === 0, 'no mouse events from taps reach the game');
    check(await page.evaluate(() => Module.SDL2 && Module.SDL2.audio && !!Module.SDL2.audio.scriptProcessorNode),
          'the game plays through the audio context');

    // What the first visit downloads, against the goals.
    const total = sum(downloads), wire = sum(downloads.wire);
    console.log(`     downloaded: ${[...downloads].map(([f, n]) => `${f} ${n} (${downloads.wire.get(f)})`).join(', ')}`);
    check(total <= kEnglishBytes, `the English page loads ${mb(total)} (<= ${mb(kEnglishBytes)})`);
    check(wire <= kEnglishWireBytes, `the English page takes ${mb(wire)} on the wire (<= ${mb(kEnglishWireBytes)})`);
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

    // The app: its manifest and icons, and the service worker with every file of the site.
    const app = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const manifest = await (await fetch(link.href)).json();
      const icons = [];
      for (const icon of manifest.icons) {
        const bitmap = await createImageBitmap(await (await fetch(new URL(icon.src, link.href))).blob());
        icons.push(`${icon.purpose} ${bitmap.width}x${bitmap.height}`);
      }
      const registration = await Promise.race([navigator.serviceWorker.ready,
                                               new Promise((r) => setTimeout(() => r(null), 20000))]);
      const keys = await caches.keys();
      const cached = [];
      for (const k of keys) for (const r of await (await caches.open(k)).keys()) cached.push(new URL(r.url).pathname.slice(1));
      const worker = await (await fetch('sw.js')).text();
      return { manifest, icons, active: !!(registration && registration.active), keys, cached, worker };
    });
    const m = app.manifest;
    check(m.display === 'fullscreen' && (m.display_override || []).includes('standalone') && m.orientation === 'portrait' &&
          !!m.name && !!m.short_name && !!m.theme_color && !!m.background_color && m.start_url === './',
          'the manifest: names, fullscreen with a standalone fallback, portrait, colours, a relative start');
    check(['any 192x192', 'any 512x512', 'maskable 512x512'].every((i) => app.icons.includes(i)),
          `the manifest's icons load at their sizes (${app.icons.join(', ')})`);
    const siteFiles = fs.readdirSync(site, { recursive: true })
      .filter((f) => fs.statSync(path.join(site, f)).isFile() && !/\.(gz|br)$/.test(f) && f !== 'sw.js').sort();
    const build = (app.worker.match(/const BUILD = "([0-9a-f]+)"/) || [])[1];
    check(app.active && app.keys.length === 1 && !!build && app.keys[0].endsWith(` ${build}`),
          `the service worker is active with one cache named by the build (${app.keys.join(', ')})`);
    check(JSON.stringify([...new Set(app.cached)].sort()) === JSON.stringify(siteFiles),
          `the service worker keeps every file of the site (${app.cached.length} of ${siteFiles.length})`);

    // The settings file went to the browser's storage and is there after a reload.
    await page.waitForFunction(() => (Module.tpSyncs || 0) >= 1, null, { timeout: 10000 }).catch(() => {});
    await page.goto(`${base}?report=1&seconds=1`);
    await waitForRunEnd(page, 60000);
    const stored = await page.evaluate(() => Module.tpStoredFiles || []);
    check(stored.includes('PDATA.bin'), `the settings file survives a reload (${stored.join(', ') || 'nothing'})`);
    check(await page.evaluate(() => Module.tpSyncsAtOnce) === 1 && !warnings.some((w) => /syncfs/.test(w)),
          'one settings sync at a time');

    // A pause lets the screen sleep: two players with bots, paused 3 s in.
    await page.goto(`${base}?game=tap&players=2&autoplay=play&pause=3&report=1&fast=3`);
    const pauseLog = await page.waitForFunction(() => Module.tpWakeLock === 'released' && Module.tpWakeLog.join(),
                                                null, { timeout: 60000 }).then((h) => h.jsonValue(), () => 'none');
    check(pauseLog === 'held,released', `the screen is kept awake until the pause (${pauseLog})`);

    // A Japanese player gets the Japanese font, and the page still starts; this browser has no wake
    // lock, which changes nothing else.
    const jaPage = await context.newPage();
    await jaPage.addInitScript(() => { delete Navigator.prototype.wakeLock; });
    watchErrors(jaPage, errors);
    const jaDownloads = watchDownloads(jaPage);
    await jaPage.goto(`${base}?lang=ja&game=tap&players=2&report=1&seconds=2&fast=3`);
    const jaReport = await waitForRunEnd(jaPage, 60000);
    check(jaReport.players === 2 && jaDownloads.has(kJapaneseFont), 'a Japanese player gets the Japanese font');
    const noLock = await jaPage.evaluate(() => Module.tpWakeLock);
    check(noLock === 'unsupported', `without the wake lock the page plays on (${noLock})`);
    const jaTotal = sum(jaDownloads);
    check(jaTotal <= kJapaneseBytes, `the Japanese page loads ${mb(jaTotal)} (<= ${mb(kJapaneseBytes)})`);
    await jaPage.close();

    // Landscape: the same round on a phone the browser turned; the picture is turned back, keeps
    // the size it has upright, and every finger lands on its own seat.
    const wide = await browser.newContext({
      viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true, locale: 'en-US',
    });
    const widePage = await wide.newPage();
    watchErrors(widePage, errors);
    await widePage.goto(`${base}?game=tap&players=4&seed=5&report=1&fast=3`);
    await widePage.waitForFunction(() => Module.tpRunning === true, null, { timeout: 60000 });
    await widePage.waitForTimeout(500);
    const turned = await seatsOf(widePage);
    const drawn = await widePage.evaluate(() => {
      const r = Element.prototype.getBoundingClientRect.call(Module.canvas);
      return { w: r.width, h: r.height, pixels: [Module.canvas.width, Module.canvas.height] };
    });
    check(turned.view.turn !== 0 && drawn.w === 844 && drawn.h === 390 && drawn.pixels[0] < drawn.pixels[1],
          `landscape: the canvas is turned (${turned.view.turn}), fills the page and draws upright ${drawn.pixels.join('x')}`);
    check(turned.box.w >= 380 && turned.box.h >= 675,
          `landscape: the picture keeps its upright size (${turned.box.w.toFixed(0)} x ${turned.box.h.toFixed(0)})`);
    checkRedWins(await playTapRound(widePage, await wide.newCDPSession(widePage), turned.seat), 'landscape');
    await wide.close();

    await checkNewBuild(browser, phone);

    // Offline: the server gone and the network off, the page still loads and plays a match to its report.
    await stopServer(server);
    server = null;
    await context.setOffline(true);
    await page.goto(`${base}?game=tap&players=2&autoplay=play&report=1&fast=10`);
    const offlineReport = await waitForRunEnd(page, 60000).catch(() => null);
    check(!!offlineReport && offlineReport.game === 'TapBattle' && offlineReport.result_views >= 1,
          `offline: a match plays to its result and report (${offlineReport ? JSON.stringify(offlineReport.winner) : 'no report'})`);
    await context.setOffline(false);

    const distinct = [...new Set(errors)];
    check(distinct.length === 0, `no errors on the pages${distinct.length ? ': ' + distinct.slice(0, 5).join(' | ') : ''}`);
  } finally {
    await browser.close();
    if (server) await stopServer(server);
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
