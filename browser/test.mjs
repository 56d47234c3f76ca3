// The browser test: headless Chromium opens the browser version from a loopback server, the
// play-through bot plays a whole game inside the page, and the discoveries are still there after a
// reload, and its picture of the eating step, drawn by WebGL, matches the software renderer's; the
// page is an installable web app that opens and plays with the server stopped, says so
// when a download breaks and starts once the server is back, and its first frame over an emulated
// 20 Mbit/s line is reported.
//   node test.mjs SITE_FOLDER [NATIVE_GAME]
// NATIVE_GAME (default: the release build's) draws the same game headless with the software renderer.
// Prints what it checks and a closing "N passed, N failed" line; exits non-zero on any failure. The
// last screenshot of each load is kept in SITE_FOLDER/../test/.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from './server.mjs';

const site = path.resolve(process.argv[2] ?? 'build/web/site');
const nativeGame = path.resolve(process.argv[3] ?? path.join(path.dirname(site), '..', 'release', 'app', 'icecream'));
const outDir = path.join(path.dirname(site), 'test');
// A whole game is some 5,000 frames; the bot plays several per frame shown.
const GAME_SECONDS = Number(process.env.ICECREAM_WEB_GAME_SECONDS ?? 300);
const SAVE_DIR = '/icecream';
// Fresh visits over the slow line: their first frames are reported as a spread.
const SLOW_RUNS = Number(process.env.ICECREAM_WEB_SLOW_RUNS ?? 5);

let passed = 0;
let failed = 0;
function check(ok, what, detail = '') {
  if (ok) {
    passed += 1;
    console.log(`ok: ${what}`);
  } else {
    failed += 1;
    console.log(`FAILED: ${what}${detail ? `: ${detail}` : ''}`);
  }
  return ok;
}

function findChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium on PATH (apt-get install chromium)');
}

// --- a small PNG reader, enough for Chromium's screenshots (8-bit RGB or RGBA, not interlaced)

function readPng(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('ascii', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || interlace !== 0 || (colour !== 2 && colour !== 6)) throw new Error('unexpected PNG');
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = row[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

// How much of the picture is its most common colour, and how many colours it has.
function colourSpread(png) {
  const counts = new Map();
  const { pixels, channels } = png;
  for (let i = 0; i < pixels.length; i += channels) {
    const key = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
  const most = Math.max(...counts.values());
  return { colours: counts.size, commonest: most / (png.width * png.height) };
}

// The share of pixels that changed clearly between two pictures of one size.
function changedShare(a, b) {
  let changed = 0;
  for (let i = 0; i < a.pixels.length; i += a.channels) {
    if (Math.abs(a.pixels[i] - b.pixels[i]) + Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) +
        Math.abs(a.pixels[i + 2] - b.pixels[i + 2]) > 96) changed += 1;
  }
  return changed / (a.width * a.height);
}

// Peak signal to noise ratio of two pictures of one size, over their colour channels, in dB.
function psnr(a, b) {
  let sum = 0;
  for (let y = 0; y < a.height; ++y) {
    for (let x = 0; x < a.width; ++x) {
      const i = (y * a.width + x) * a.channels, j = (y * b.width + x) * b.channels;
      for (let c = 0; c < 3; ++c) sum += (a.pixels[i + c] - b.pixels[j + c]) ** 2;
    }
  }
  const mse = sum / (3 * a.width * a.height);
  return mse === 0 ? 99 : 10 * Math.log10((255 * 255) / mse);
}

// The bot's picture of a stage as the software renderer draws it: the same game, seed and screen,
// played headless by the native build.
function nativePicture(seed, stage) {
  const dir = mkdtempSync(path.join(tmpdir(), 'icecream-native-'));
  try {
    execFileSync(nativeGame, ['--headless', '--autoplay', '--games', '1', '--seed', String(seed),
      '--size', '1136x640', '--dpi', '96', '--data-dir', path.join(dir, 'data'),
      '--screenshot-dir', path.join(dir, 'pictures')], { stdio: 'ignore' });
    const name = readdirSync(path.join(dir, 'pictures')).find((n) => n.endsWith(`-${stage}.png`));
    return name ? readFileSync(path.join(dir, 'pictures', name)) : null;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// --- the page

function watch(page, origin) {
  const seen = { lines: [], errors: [], foreign: [], asked: [], firstFrameMs: null, ended: null, laterMs: null };
  page.on('console', (message) => {
    const text = message.text();
    seen.lines.push(text);
    if (message.type() === 'error') seen.errors.push(text);
    const first = /^icecream: first frame (\d+) ms/.exec(text);
    if (first) seen.firstFrameMs = Number(first[1]);
    const ended = /^icecream: the game ended with code (-?\d+)/.exec(text);
    if (ended) seen.ended = Number(ended[1]);
    const later = /^icecream: the game scene's pictures arrived (\d+) ms/.exec(text);
    if (later) seen.laterMs = Number(later[1]);
    if (/^icecream: /.test(text)) console.log(`  page: ${text}`);
  });
  page.on('pageerror', (error) => seen.errors.push(String(error)));
  page.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith(origin) && !url.startsWith('data:')) seen.foreign.push(url);
    else seen.asked.push(url.slice(origin.length));
  });
  return seen;
}

async function until(what, seconds, test) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await test()) return true;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`gave up after ${seconds} s waiting for ${what}`);
}

const savesStored = (page) =>
  page.evaluate(() => typeof Module !== 'undefined' && Module.savesStored && Module.savesStored());

// The save files as the program sees them: name -> text (folders, such as the gallery's, left out).
const saveFiles = (page) =>
  page.evaluate((dir) => {
    const out = {};
    for (const name of Module.FS.readdir(dir)) {
      if (name === '.' || name === '..') continue;
      if (Module.FS.isDir(Module.FS.stat(`${dir}/${name}`).mode)) continue;
      out[name] = Module.FS.readFile(`${dir}/${name}`, { encoding: 'utf8' });
    }
    return out;
  }, SAVE_DIR);

function unlockedRecipes(files) {
  try {
    const progress = JSON.parse(files['tikoRecipes.json']);
    return (progress.recipes ?? []).filter((r) => r.isUnlocked).map((r) => JSON.stringify(r));
  } catch {
    return [];
  }
}

// The share of pixels warmer than they are blue: the game's parlour and kitchen are creams, browns and
// reds, the scene change's cover is all pale blue.
function warmShare(png) {
  let warm = 0;
  for (let i = 0; i < png.pixels.length; i += png.channels) if (png.pixels[i] > png.pixels[i + 2] + 16) warm += 1;
  return warm / (png.width * png.height);
}

function pictureCheck(picture, name) {
  mkdirSync(outDir, { recursive: true });
  writeFileSync(path.join(outDir, name), picture);
  const png = readPng(picture);
  const spread = colourSpread(png);
  const warm = warmShare(png);
  check(spread.colours > 64 && spread.commonest < 0.9 && warm > 0.1, `the page shows the game (${name})`,
    `${spread.colours} colours, the commonest covering ${Math.round(spread.commonest * 100)}%, ` +
    `${Math.round(warm * 100)}% warm`);
}

async function screenshotCheck(page, name) {
  pictureCheck(await page.screenshot(), name);
}

const profiles = [];
// A browser with a profile of its own: nothing cached, no service worker yet.
async function freshBrowser() {
  const profile = mkdtempSync(path.join(tmpdir(), 'icecream-chromium-'));
  profiles.push(profile);
  const args = [
    '--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=no-user-gesture-required',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args,
    viewport: { width: 1136, height: 640 },
    hasTouch: true,
  });
  const page = context.pages()[0] ?? (await context.newPage());
  return { context, page };
}

function stop(server) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}

function quiet(page) {
  page.removeAllListeners('console');
  page.removeAllListeners('request');
  page.removeAllListeners('pageerror');
}

// The kitchen of other tools, which nothing in the menu leads to, downloads its part when the address
// asks for it, and the bot plays its four tools.
async function kitchenOnDemand() {
  const { server, url } = await serve(site, 0);
  const { context, page } = await freshBrowser();
  try {
    const seen = watch(page, url.replace(/\/$/, ''));
    await page.goto(`${url}?scene=Kitchen&autoplay=1&seed=1`);
    await until('the bot to play the kitchen', GAME_SECONDS, () => seen.ended !== null);
    check(seen.ended === 0 && seen.asked.some((u) => /kitchen\.data$/.test(u)),
      'asked for, the kitchen of other tools downloads and plays', `exit code ${seen.ended}`);
    check(seen.errors.length === 0, 'no errors on the console in the kitchen', seen.errors.join(' | '));
  } finally {
    await context.close();
    server.close();
  }
}

// A tablet on a good home line (20 Mbit/s, 20 ms): the server itself sends at that speed, one line
// shared by every download, so the service worker's fetches are as slow as the page's own (the
// browser's own throttle covers the page only). A fresh browser opens the page, then opens it again.
const LINE = { bitsPerSecond: 20e6, latencyMs: 20 };
async function slowLine(url, origin, keepLoadingPicture) {
  const { context, page } = await freshBrowser();
  try {
    let seen = watch(page, origin);
    await page.goto(url);
    if (keepLoadingPicture) {
      await page.waitForTimeout(400);
      writeFileSync(path.join(outDir, 'loading.png'), await page.screenshot());
      const shown = await page.evaluate(() => !document.getElementById('loading').hidden);
      check(shown, 'while it downloads, the page shows its loading screen');
    }
    await until('the first frame at 20 Mbit/s', 60, () => seen.firstFrameMs !== null);
    await until('the game scene\'s pictures', 60, () => seen.laterMs !== null);
    check(seen.firstFrameMs < seen.laterMs, 'the first frame comes before the game scene\'s pictures',
      `${seen.firstFrameMs} ms, ${seen.laterMs} ms`);
    const first = seen.firstFrameMs;
    const later = seen.laterMs;
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 })
      .catch(() => {});
    quiet(page);
    seen = watch(page, origin);
    await page.reload();
    await until('the first frame of a second visit', 60, () => seen.firstFrameMs !== null);
    console.log(`  at 20 Mbit/s: first frame ${first} ms after opening the page (the game scene's pictures ` +
      `${later} ms); a second visit: ${seen.firstFrameMs} ms`);
    return { first, later, again: seen.firstFrameMs };
  } finally {
    await context.close();
  }
}

// The connection breaks part-way through the download and the server goes away: the page says so
// with a picture and words, and the game starts once the server is back.
async function brokenDownload() {
  let cut = false;
  const options = {
    cutAfter: (name) => {
      if (name !== 'icecream.data' || cut) return null;
      cut = true;
      return 400000;
    },
  };
  let { server, url } = await serve(site, 0, '127.0.0.1', options);
  const port = new URL(url).port;
  const { context, page } = await freshBrowser();
  try {
    const seen = watch(page, url.replace(/\/$/, ''));
    await page.goto(url);
    await until('the download to break', 30, () => cut);
    await stop(server);
    await page.waitForSelector('#problem:not([hidden])', { timeout: 20000 }).catch(() => {});
    const said = await page.evaluate(() => (document.getElementById('problem').hidden ? '' :
      document.getElementById('problem').innerText));
    check(/again/i.test(said), 'a broken download shows the panda and says it tries again', JSON.stringify(said));
    const picture = await page.screenshot();
    writeFileSync(path.join(outDir, 'download-broken.png'), picture);
    const spread = colourSpread(readPng(picture));
    check(spread.colours > 64, 'the broken download\'s picture is drawn', `${spread.colours} colours`);
    await page.waitForTimeout(1500);
    ({ server } = await serve(site, Number(port), '127.0.0.1'));
    await until('the first frame once the server is back', 60, () => seen.firstFrameMs !== null);
    const gone = await page.evaluate(() => document.getElementById('problem').hidden);
    check(gone, 'the game starts once the server is back, and the panda goes');
    // The browser reports the broken transfer itself; the page adds no error of its own.
    const errors = seen.errors.filter((e) => !/Failed to load resource|ERR_/.test(e));
    check(errors.length === 0, 'no errors on the console from the broken download', errors.join(' | '));
    return server;
  } finally {
    await context.close();
    server.close();
  }
}

async function main() {
  mkdirSync(outDir, { recursive: true });
  let { server, url } = await serve(site, 0);
  const origin = url.replace(/\/$/, '');
  const { context, page } = await freshBrowser();
  try {
    // 1. The bot plays a whole game in the page.
    let seen = watch(page, origin);
    const started = Date.now();
    await page.goto(`${url}?autoplay=1&games=1&seed=1&pictures=1`);
    await until('the first frame', 60, () => seen.firstFrameMs !== null);
    // What the page shows is judged while the game is drawn: as the verdict announces the discovery.
    // (The page keeps the game's last picture, the blue cover of the scene change home.)
    let duringGame = null;
    await until('the bot to finish its game', GAME_SECONDS, async () => {
      if (!duringGame && seen.ended === null && unlockedRecipes(await saveFiles(page)).length > 0) {
        duringGame = await page.screenshot();
      }
      return seen.ended !== null;
    });
    console.log(`  the game took ${((Date.now() - started) / 1000).toFixed(1)} s in the page`);
    check(seen.ended === 0, 'the bot played a whole game in the page', `exit code ${seen.ended}`);
    check(seen.lines.some((l) => /--autoplay: played to the end/.test(l)), 'the page reported the end of the game');
    await until('the saves to reach IndexedDB', 30, () => savesStored(page));
    const before = await saveFiles(page);
    const found = unlockedRecipes(before);
    check(found.length >= 1, 'the game discovered a recipe', JSON.stringify(before['tikoRecipes.json']));
    check('settings.json' in before, 'the settings were saved');
    check(duringGame !== null, 'the page was caught drawing the verdict');
    if (duringGame) pictureCheck(duringGame, 'verdict.png');
    mkdirSync(outDir, { recursive: true });
    writeFileSync(path.join(outDir, 'after-game.png'), await page.screenshot());
    check(seen.errors.length === 0, 'no errors on the console', seen.errors.join(' | '));
    check(!seen.asked.some((u) => /kitchen\.data$/.test(u)), 'a game never downloads the kitchen of other tools',
      seen.asked.join(', '));
    const firstLoadMs = seen.firstFrameMs;

    // The bot's picture of the first bites, drawn by WebGL, against the software renderer's.
    const eating = await page.evaluate(() => {
      const name = Module.FS.readdir('/pictures').find((n) => n.endsWith('-eating.png'));
      return name ? Array.from(Module.FS.readFile(`/pictures/${name}`)) : null;
    });
    const soft = nativePicture(1, 'eating');
    if (check(eating !== null && soft !== null, 'the page and the software renderer kept a picture of eating',
      `page ${eating !== null}, software ${soft !== null} (${nativeGame})`)) {
      const webgl = Buffer.from(eating);
      writeFileSync(path.join(outDir, 'eating-webgl.png'), webgl);
      writeFileSync(path.join(outDir, 'eating-software.png'), soft);
      const a = readPng(webgl), b = readPng(soft);
      const db = a.width === b.width && a.height === b.height ? psnr(a, b) : 0;
      check(db >= 35, 'WebGL draws the eating step as the software renderer does (PSNR >= 35 dB)',
        `${db.toFixed(1)} dB, ${a.width}x${a.height} and ${b.width}x${b.height}`);
    }

    // 2. A reload, as a parent coming back: the discoveries and the settings are read back.
    const foreign = seen.foreign;
    page.removeAllListeners('console');
    page.removeAllListeners('request');
    page.removeAllListeners('pageerror');
    seen = watch(page, origin);
    await page.goto(url);
    await until('the first frame after the reload', 60, () => seen.firstFrameMs !== null);
    // Let the menu settle: the game reads its saves and writes them back as it starts.
    await page.waitForTimeout(2000);
    await until('the saves to reach IndexedDB', 30, () => savesStored(page));
    const after = await saveFiles(page);
    const kept = unlockedRecipes(after);
    check(found.length > 0 && found.every((r) => kept.includes(r)), 'the discoveries are still there after a reload',
      `before ${found.length}, after ${kept.length}`);
    check(after['settings.json'] === before['settings.json'], 'the settings are still there after a reload');
    check(!Object.keys(after).some((n) => /\.corrupt/.test(n)), 'nothing was kept aside as unreadable',
      Object.keys(after).join(', '));
    await screenshotCheck(page, 'after-reload.png');

    // 3. The canvas follows the window, and a finger works: a tap on the cog opens the settings.
    const width = 900, height = 500;
    await page.setViewportSize({ width, height });
    let size = null;
    await until('the canvas to follow the window', 10, async () => {
      size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height, devicePixelRatio]);
      return size[0] === Math.round(width * size[2]) && size[1] === Math.round(height * size[2]);
    }).catch(() => {});
    check(size && size[0] === Math.round(width * size[2]) && size[1] === Math.round(height * size[2]),
      'the canvas follows the window', JSON.stringify(size));
    // The cog sits in the top right corner, sized to the height (84 and 80 pixels in of 640).
    const cog = { x: width - 84 * height / 640, y: 80 * height / 640 };
    let opened = 0;
    for (let attempt = 0; attempt < 10 && opened < 0.25; ++attempt) {
      // The intro may still be playing: it takes no taps.
      await page.waitForTimeout(1500);
      const before = readPng(await page.screenshot());
      await page.touchscreen.tap(cog.x, cog.y);
      await page.waitForTimeout(1500);
      const after = await page.screenshot();
      opened = changedShare(before, readPng(after));
      if (opened >= 0.25) writeFileSync(path.join(outDir, 'after-tap.png'), after);
    }
    check(opened >= 0.25, 'a finger\'s tap on the cog opens the settings',
      `${Math.round(opened * 100)}% of the picture changed`);
    check(seen.errors.length === 0, 'no errors on the console after the reload', seen.errors.join(' | '));
    foreign.push(...seen.foreign);

    // 4. A language chosen with the panel still open is kept when the page is left and opened again.
    if (opened >= 0.25) {
      // German: second in the first row of flags.
      await page.touchscreen.tap(width / 2 - 55 * height / 500, 318 * height / 500);
      await page.waitForTimeout(1000);
      writeFileSync(path.join(outDir, 'after-language.png'), await page.screenshot());
      page.removeAllListeners('console');
      page.removeAllListeners('request');
      page.removeAllListeners('pageerror');
      seen = watch(page, origin);
      await page.reload();
      await until('the first frame after leaving with the panel open', 60, () => seen.firstFrameMs !== null);
      await until('the saves to reach IndexedDB', 30, () => savesStored(page));
      const settings = JSON.parse((await saveFiles(page))['settings.json'] ?? '{}');
      check(settings.lang === 'de', 'the language chosen is kept when the page is left', JSON.stringify(settings));
      check(seen.errors.length === 0, 'no errors on the console after leaving', seen.errors.join(' | '));
    }

    foreign.push(...seen.foreign);
    const reloadMs = seen.firstFrameMs;

    // 5. Installable: a valid manifest and an active service worker that controls the page.
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    let data = {};
    try { data = JSON.parse(manifest.data); } catch { /* checked below */ }
    check(manifest.errors.length === 0 && data.display === 'fullscreen' && data.orientation === 'landscape' &&
      (data.icons ?? []).some((i) => i.sizes === '512x512'), 'the web app manifest is valid',
      JSON.stringify({ errors: manifest.errors, data }));
    // The game's own name, as its English locale file gives it, on the home screen and the tab.
    const english = JSON.parse(readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'assets',
      'locale', 'en.json'), 'utf8'));
    const title = (english.texts ?? []).find((t) => t.key === 'app_title')?.value;
    check(title && data.name === title && (await page.title()) === title, 'the page and the manifest carry the game\'s name',
      JSON.stringify({ title, manifest: data.name, page: await page.title() }));
    const installable = await cdp.send('Page.getInstallabilityErrors');
    check(installable.installabilityErrors.length === 0, 'the page can be installed',
      JSON.stringify(installable.installabilityErrors));
    const worker = await page.evaluate(async () => {
      const r = await navigator.serviceWorker.ready;
      return { state: r.active && r.active.state, controls: navigator.serviceWorker.controller !== null };
    });
    check(worker.state === 'activated' && worker.controls, 'the service worker is active and serves the page',
      JSON.stringify(worker));

    // 6. A phone held upright is asked, with a picture and in its language, to turn.
    await page.setViewportSize({ width: 400, height: 760 });
    await page.waitForTimeout(300);
    const turn = await page.evaluate(() => ({
      shown: getComputedStyle(document.getElementById('turn')).display !== 'none',
      text: document.getElementById('turn-text').textContent,
    }));
    writeFileSync(path.join(outDir, 'turn.png'), await page.screenshot());
    check(turn.shown && turn.text.length > 5, 'upright, the page asks to turn the device', JSON.stringify(turn));
    await page.setViewportSize({ width: 1136, height: 640 });

    // 7. With the server stopped, the page opens from the browser's copy and a whole game plays.
    const port = new URL(url).port;
    await stop(server);
    quiet(page);
    seen = watch(page, origin);
    await page.goto(`${url}?autoplay=1&games=1&seed=2`);
    await until('the first frame offline', 60, () => seen.firstFrameMs !== null);
    const offlineMs = seen.firstFrameMs;
    await until('the bot to finish its game offline', GAME_SECONDS, () => seen.ended !== null);
    check(seen.ended === 0, 'with the server stopped, the page opens and a whole game plays', `exit code ${seen.ended}`);
    await screenshotCheck(page, 'offline.png');
    check(seen.errors.length === 0, 'no errors on the console offline', seen.errors.join(' | '));
    ({ server } = await serve(site, Number(port)));
    foreign.push(...seen.foreign);
    check(foreign.length === 0, 'the page asked for nothing but its own files', foreign.join(', '));
    console.log(`  first frame: ${firstLoadMs} ms after opening the page, ${reloadMs} ms after the reload`);
    console.log(`  offline: first frame ${offlineMs} ms after opening the page`);
  } finally {
    await context.close();
    server.close();
  }

  // 8. A download broken part-way, and the first frame over an emulated 20 Mbit/s line.
  await brokenDownload();
  await kitchenOnDemand();
  // The files are compressed once, by the servers above: the slow line measures sending, not that.
  const { server: slow, url: slowUrl } = await serve(site, 0, '127.0.0.1', { line: LINE });
  try {
    const runs = [];
    for (let i = 0; i < SLOW_RUNS; ++i) runs.push(await slowLine(slowUrl, slowUrl.replace(/\/$/, ''), i === 0));
    const spread = (key) => {
      const values = runs.map((r) => r[key]).sort((a, b) => a - b);
      return `${values[0]} to ${values[values.length - 1]} ms, median ${values[(values.length - 1) >> 1]} ms`;
    };
    console.log(`  at 20 Mbit/s over ${runs.length} fresh visits: first frame ${spread('first')}; the game ` +
      `scene's pictures ${spread('later')}; a second visit ${spread('again')}`);
  } finally {
    slow.close();
  }
}

try {
  await main();
} catch (error) {
  check(false, 'the browser test ran to its end', error.message);
} finally {
  for (const profile of profiles) rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
