// Plays the browser build in Debian's chromium, headless, on a phone-sized touch viewport: a first
// launch to a new game and one round, then a reload that continues with the saved stamina, and a
// script that fails, as the page reports it; a second tab that finds the game open in the first; the
// game's notice when the storage is refused or over its quota; what the server gives out; the page
// installable, a second visit without a network, a new build at the next visit, and the page that says
// what went wrong before the game could start; and a phone's habits: the wake lock during automatic play,
// sound while hidden, the focused field above the keyboard, the closing screen and the hint to hold the
// phone upright. Keeps a screenshot of each step.
//   node web-test.mjs PAGE-FOLDER SCREENSHOT-FOLDER
// The page is served from the loopback address only, by the server scripts/web.sh --serve runs.
import { spawn } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer as createHttpServer } from 'node:http';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const [pageFolder, shotFolder] = process.argv.slice(2).map((p) => resolve(p));
if (!pageFolder || !shotFolder) {
  console.error('usage: node web-test.mjs PAGE-FOLDER SCREENSHOT-FOLDER');
  process.exit(2);
}
mkdirSync(shotFolder, { recursive: true });
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const scriptTimeout = Number(process.env.WEB_SCRIPT_TIMEOUT || 120) * 1000;

function freePort() {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.once('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

async function waitForServer(url) {
  for (let i = 0; i < 100; ++i) {
    try {
      const response = await fetch(url);
      if (response.ok)
        return;
    } catch {
      // not listening yet
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error('the static server did not start');
}

// A tab opened in `context` while another tab of it plays: it says so, and neither loads nor starts the game.
async function checkSecondTab(context, how, shot, prepare) {
  const second = await context.newPage();
  await second.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  if (prepare)
    await second.evaluateOnNewDocument(prepare);
  await second.goto(base + 'index.html', { waitUntil: 'load' });
  await second.waitForFunction(() => document.getElementById('status').textContent.includes('另一个标签页'),
    { timeout: 30000, polling: 100 }).catch(() => {});
  await new Promise((r) => setTimeout(r, 1000));
  const state = await second.evaluate(() => ({
    status: document.getElementById('status').textContent,
    started: Boolean(window.Module && window.Module.calledRun),
    loaded: performance.getEntriesByType('resource').some((entry) => /luckyreels\.[0-9a-f]+\.wasm$/.test(entry.name)),
  }));
  await second.screenshot({ path: join(shotFolder, shot) });
  check(state.status.startsWith('游戏已在另一个标签页中打开') && !state.started && !state.loaded,
    `${how}: a second tab says the game is open in another tab (${JSON.stringify(state)})`);
  await second.close();
}

// The page's server on a port of its own (an origin of its own: its own storage and service worker).
async function startPageServer(folder) {
  const ownPort = await freePort();
  const child = spawn('python3', [servePage, '--quiet', folder, '127.0.0.1', String(ownPort)],
    { stdio: ['ignore', 'ignore', 'inherit'] });
  extraServers.push(child);
  const url = `http://127.0.0.1:${ownPort}/`;
  await waitForServer(url + 'index.html');
  return { child, port: ownPort, url };
}
async function stopPageServer(served) {
  if (served.child.exitCode === null) {
    const gone = new Promise((r) => served.child.once('exit', r));
    served.child.kill();
    await gone;
  }
}
// Where the page's server was, one that gives out the test's scripts and nothing else: no page, no worker.
async function startScriptsOnly(onPort) {
  const scripts = createHttpServer((request, response) => {
    const name = /^\/scripts\/([A-Za-z0-9_][A-Za-z0-9._-]*)$/.exec(new URL(request.url, 'http://x').pathname);
    const file = name && join(pageFolder, 'scripts', name[1]);
    if (file && existsSync(file)) {
      response.writeHead(200, { 'Content-Type': 'text/plain; charset=utf-8' });
      response.end(readFileSync(file));
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((r) => scripts.listen(onPort, '127.0.0.1', r));
  return scripts;
}
async function phoneTab(context, name) {
  const tab = await context.newPage();
  await tab.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  tab.on('console', (message) => log.push(`${name}: ${message.text()}`));
  tab.on('pageerror', (error) => log.push(`${name}: page error: ${error.message}`));
  return tab;
}
async function resultOf(tab) {
  try {
    await tab.waitForFunction(() => document.getElementById('script-result').textContent !== '',
      { timeout: scriptTimeout, polling: 100 });
    return await tab.$eval('#script-result', (e) => e.textContent);
  } catch {
    return 'no result';
  }
}
const pathOf = (url) => new URL(url).pathname;

// Before the game can start: no WebAssembly, no IndexedDB, a download that fails, one that stops. Each
// says what happened and what to do, in Chinese, over the canvas, which stays; never a loading text.
async function checkFailurePages() {
  const cases = [
    ['no WebAssembly', '另一个浏览器', (tab) => tab.evaluateOnNewDocument(() => { delete window.WebAssembly; })],
    ['no IndexedDB', '允许网站数据', (tab) => tab.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { get: () => undefined, configurable: true });
    })],
    ['download failed', '重新加载', async (tab) => {
      await tab.setRequestInterception(true);
      tab.on('request', (request) => (pathOf(request.url()).endsWith('.data') ? request.abort('failed')
        : request.continue()));
    }],
    // The data's request is never answered: the page gives up after its wait for a byte.
    ['download stopped', '重新加载', async (tab) => {
      await tab.setRequestInterception(true);
      tab.on('request', (request) => {
        if (!pathOf(request.url()).endsWith('.data'))
          request.continue();
      });
    }],
  ];
  for (const [kind, advice, prepare] of cases) {
    const context = await browser.createBrowserContext();
    const tab = await phoneTab(context, kind);
    await prepare(tab);
    await tab.goto(`${base}index.html?script=first-launch.txt`, { waitUntil: 'domcontentloaded' });
    const result = await resultOf(tab);
    await new Promise((r) => setTimeout(r, 300));
    const shown = await tab.evaluate(() => {
      const page = document.getElementById('failure');
      const box = page.getBoundingClientRect();
      return {
        visible: !page.hidden && box.width > 0,
        text: page.innerText,
        status: document.getElementById('status').textContent,
        canvas: Boolean(document.getElementById('canvas')),
        started: Boolean(window.Module && window.Module.calledRun),
      };
    });
    await tab.screenshot({ path: join(shotFolder, `12-failure-${kind.replace(' ', '-')}.png`) });
    const english = /[A-Za-z]{4,}/.test(shown.text.replace(/WebAssembly|IndexedDB|Chrome|Edge|Firefox|Safari/g, ''));
    // A failed download names the file it lost, not another one still arriving.
    const named = kind !== 'download failed' || /^failed: 0: download failed: luckyreels\.[0-9a-f]{16}\.data: /.test(result);
    check(result.startsWith(`failed: 0: ${kind}`) && named && shown.visible && shown.text.includes(advice) && !english
      && !shown.status.includes('加载中') && shown.canvas && !shown.started,
      `${kind}: a page in Chinese says what to do (${result}; ${JSON.stringify(shown)})`);
    await context.close();
  }
}

// Installable, and a second visit without the page's server: the service worker's copy plays and continues
// the saved game; without any network, a script that cannot be fetched fails as a script.
async function checkOffline() {
  const served = await startPageServer(pageFolder);
  const context = await browser.createBrowserContext();
  const tab = await phoneTab(context, 'offline');
  await tab.goto(`${served.url}index.html?script=first-launch.txt`, { waitUntil: 'load' });
  const first = await resultOf(tab);
  await tab.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000, polling: 100 })
    .catch(() => {});
  const installable = await tab.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const manifest = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of manifest.icons) {
      const image = new Image();
      image.src = new URL(icon.src, link.href).href;
      await image.decode().catch(() => {});
      icons.push(`${image.naturalWidth}x${image.naturalHeight}:${icon.sizes}:${icon.purpose}`);
    }
    return { manifest, icons, controlled: navigator.serviceWorker.controller !== null };
  });
  const m = installable.manifest;
  check(first === 'passed' && installable.controlled && m.name && m.short_name && m.display === 'standalone'
    && m.orientation === 'portrait' && m.theme_color && m.background_color
    && ['192x192:192x192:any', '512x512:512x512:any', '512x512:512x512:maskable'].every((i) => installable.icons.includes(i)),
  `installable: a manifest and its icons, and the service worker controls the page (${first}; ${JSON.stringify(installable)})`);
  await stopPageServer(served);
  const scripts = await startScriptsOnly(served.port);
  const again = await phoneTab(context, 'offline again');
  await tab.close();
  const visited = Date.now();
  await again.goto(`${served.url}index.html?script=continue.txt`, { waitUntil: 'load' }).catch(() => {});
  await again.waitForFunction(() => window.Module && window.Module.calledRun, { timeout: 30000, polling: 50 })
    .catch(() => {});
  console.log(`second visit from the service worker: first screen after ${((Date.now() - visited) / 1000).toFixed(2)} s`);
  const continued = await resultOf(again);
  await again.screenshot({ path: join(shotFolder, '13-offline-continue.png') });
  // The script quits the game at its end: the canvas stays under the closing screen.
  const kept = await again.evaluate(() => Boolean(document.getElementById('canvas')));
  check(continued === 'passed' && kept,
    `a second visit without the page's server plays and continues the saved game, the canvas kept: ${continued}`);
  await again.close();
  await new Promise((r) => scripts.close(r));
  const offline = await phoneTab(context, 'offline, no network');
  await offline.goto(`${served.url}index.html?script=continue.txt&any=1`, { waitUntil: 'load' }).catch(() => {});
  const unfetched = await resultOf(offline);
  const state = await offline.evaluate(() => ({
    started: Boolean(window.Module && window.Module.calledRun),
    canvas: Boolean(document.getElementById('canvas')),
  })).catch(() => ({}));
  await offline.screenshot({ path: join(shotFolder, '14-offline-no-script.png') });
  check(unfetched.startsWith('failed: 0: ') && state.started && state.canvas,
    `without any network the page loads under any query, and a script it cannot fetch fails (${unfetched}; ${JSON.stringify(state)})`);
  // The installed app opens its start address, the folder itself.
  await offline.goto(served.url, { waitUntil: 'load' }).catch(() => {});
  const opened = await offline.waitForFunction(() => window.Module && window.Module.calledRun,
    { timeout: 30000, polling: 50 }).then(() => true, () => false);
  await new Promise((r) => setTimeout(r, 500));
  await offline.screenshot({ path: join(shotFolder, '14b-offline-start-address.png') });
  check(opened, 'without any network the start address of the installed app opens the game');
  await context.close();
}

// A new build served replaces the kept one at the next visit, and the old build's cache goes.
async function checkNewBuild() {
  const copy = mkdtempSync(join(tmpdir(), 'luckyreels-page-'));
  try {
    cpSync(pageFolder, copy, { recursive: true });
    const served = await startPageServer(copy);
    const context = await browser.createBrowserContext();
    const tab = await phoneTab(context, 'new build');
    await tab.goto(`${served.url}index.html`, { waitUntil: 'load' });
    await tab.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000, polling: 100 })
      .catch(() => {});
    const before = await tab.evaluate(() => caches.keys());
    // The page's script changed under the name index.html gives it; its compressed forms go, so the change is served.
    const pageScript = join(copy, /luckyreels-page\.[0-9a-f]{16}\.js/.exec(readFileSync(join(copy, 'index.html'), 'utf8'))[0]);
    writeFileSync(pageScript, readFileSync(pageScript, 'utf8') + '\nwindow.rebuilt = true;\n');
    rmSync(`${pageScript}.br`);
    rmSync(`${pageScript}.gz`);
    const lister = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'web', 'make-offline-list.py');
    const template = join(dirname(lister), 'service-worker.js');
    await new Promise((done, fail) => spawn('python3', [lister, template, copy], { stdio: 'inherit' })
      .once('exit', (code) => (code === 0 ? done() : fail(new Error('make-offline-list.py failed')))));
    await tab.goto(`${served.url}index.html`, { waitUntil: 'load' });
    await tab.waitForFunction(() => window.rebuilt === true && window.Module && window.Module.calledRun,
      { timeout: 60000, polling: 100 }).catch(() => {});
    const after = await tab.evaluate(() => caches.keys().then((names) => ({ names, rebuilt: window.rebuilt === true })));
    await tab.screenshot({ path: join(shotFolder, '15-new-build.png') });
    check(before.length === 1 && after.rebuilt && after.names.length === 1 && after.names[0] !== before[0],
      `a new build plays at the next visit, in a cache of its own (${JSON.stringify({ before, after })})`);
    await context.close();
    await stopPageServer(served);
  } finally {
    rmSync(copy, { recursive: true, force: true });
  }
}

// A first visit in a context of its own (nothing cached) over Chrome's "Fast 4G" (9 Mbit/s down, 150 ms) with
// a CPU 4 times slower: the bytes that arrive and the time to the first screen are printed beside their goals
// (measured, not checked: the machine's load moves them); the compressed forms arrive, the favicon is found,
// and one bar counts up in Chinese.
async function firstVisitOverFast4G() {
  const visit = await browser.createBrowserContext();
  const tab = await visit.newPage();
  await tab.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const cdp = await tab.createCDPSession();
  await cdp.send('Network.enable');
  const responses = {};
  let transferred = 0;
  cdp.on('Network.responseReceived', (event) => {
    responses[event.requestId] = { url: event.response.url, status: event.response.status,
      encoding: (event.response.headers['Content-Encoding'] || event.response.headers['content-encoding'] || '') };
  });
  cdp.on('Network.loadingFinished', (event) => { transferred += event.encodedDataLength; });
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 150, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await tab.evaluateOnNewDocument(() => {
    window.statusSeen = [];
    document.addEventListener('DOMContentLoaded', () => {
      const status = document.getElementById('status');
      const bar = document.getElementById('progress-bar');
      new MutationObserver(() => {
        const text = status.textContent;
        if (window.statusSeen[window.statusSeen.length - 1] !== text)
          window.statusSeen.push(text);
        if (bar)
          window.barSeen = Math.max(window.barSeen || 0, parseFloat(bar.style.width) || 0);
      }).observe(status, { childList: true, characterData: true, subtree: true });
    });
  });
  const started = Date.now();
  await tab.goto(base + 'index.html', { waitUntil: 'domcontentloaded' });
  const halfway = await tab.waitForFunction(() => {
    const match = /(\d+)%$/.exec(document.getElementById('status').textContent);
    return match && Number(match[1]) >= 30;
  }, { timeout: 60000, polling: 50 }).then(() => true, () => false);
  if (halfway)
    await tab.screenshot({ path: join(shotFolder, '0-loading.png') });
  await tab.waitForFunction(() => window.Module && window.Module.calledRun, { timeout: 120000, polling: 50 });
  const firstScreen = (Date.now() - started) / 1000;
  await new Promise((r) => setTimeout(r, 1000));
  console.log(`first visit over Fast 4G with a 4x slower CPU: ${(transferred / 1e6).toFixed(2)} MB transferred `
    + `(goal: at most 3.5 MB), first screen after ${firstScreen.toFixed(2)} s (goal: within 5 s)`);
  await tab.screenshot({ path: join(shotFolder, '0-first-screen-fast-4g.png') });
  const seen = await tab.evaluate(() => ({ texts: window.statusSeen, bar: window.barSeen || 0 }));
  const got = Object.values(responses);
  const big = got.filter((r) => /luckyreels\.[0-9a-f]{16}\.(js|wasm|data)$/.test(r.url));
  check(big.length === 3 && big.every((r) => r.status === 200 && r.encoding === 'br'),
    `the program and its data arrive in brotli under hashed names (${JSON.stringify(big)})`);
  const missing = got.filter((r) => r.status >= 400).map((r) => `${r.status} ${r.url}`);
  const favicon = got.find((r) => r.url.endsWith('/favicon.ico'));
  check(missing.length === 0 && (!favicon || favicon.status === 200),
    `nothing the page asks for is missing, the favicon neither (${missing.join(', ')})`);
  const percents = seen.texts.map((t) => /^正在(加载|启动)[^A-Za-z]*… (\d+)%$/.exec(t)).filter(Boolean)
    .map((m) => Number(m[2]));
  check(percents.length >= 3 && percents.some((p) => p > 0 && p < 100) && seen.bar === 100
    && percents.every((p, i) => i === 0 || p >= percents[i - 1])
    && seen.texts.some((t) => t.includes('游戏程序')) && seen.texts.every((t) => !/[A-Za-z]/.test(t)),
    `one bar counts up to 100% over the program and its data, in Chinese (${seen.texts.slice(0, 3).join(' | ')} `
    + `… ${seen.texts.length} texts)`);
  await visit.close();
}

let failures = 0;
function check(condition, what) {
  console.log(`${condition ? 'ok' : 'FAILED'}: ${what}`);
  if (!condition)
    failures += 1;
}

const port = await freePort();
const servePage = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'scripts', 'serve-page.py');
const server = spawn('python3', [servePage, '--quiet', pageFolder, '127.0.0.1', String(port)],
  { stdio: ['ignore', 'ignore', 'inherit'] });
const base = `http://127.0.0.1:${port}/`;
const extraServers = [];
const log = [];
const profile = mkdtempSync(join(tmpdir(), 'luckyreels-web-'));
let browser;
// Ended from outside (run.sh passes on TERM, HUP and INT): the server and the browser go too.
for (const [name, number] of [['SIGTERM', 15], ['SIGHUP', 1], ['SIGINT', 2]]) {
  process.on(name, () => {
    server.kill();
    extraServers.forEach((child) => child.kill());
    if (browser && browser.process())
      browser.process().kill('SIGKILL');
    try {
      // The browser may still be writing there as it goes.
      rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    } catch {
      // a temporary folder left behind
    }
    process.exit(128 + number);
  });
}
try {
  await waitForServer(base + 'index.html');
  // The page's folder is one of its own in the build folder, the only one there holding a page, and the
  // server gives out its files alone: none of the build, no listing.
  const buildFolder = dirname(pageFolder);
  const pages = [];
  for (const entry of readdirSync(buildFolder, { withFileTypes: true }).filter((e) => e.isDirectory())) {
    const folder = join(buildFolder, entry.name);
    if (existsSync(join(folder, 'index.html')))
      pages.push(entry.name);
    for (const inner of readdirSync(folder, { withFileTypes: true }).filter((e) => e.isDirectory())) {
      if (existsSync(join(folder, inner.name, 'index.html')))
        pages.push(join(entry.name, inner.name));
    }
  }
  check(!existsSync(join(buildFolder, 'index.html')) && pages.join() === basename(pageFolder),
    `the page's folder is the only one within two levels of the build folder with an index.html (${pages.join(', ')})`);
  const served = {};
  for (const path of ['cmake/', 'cmake/CMakeCache.txt', 'cmake/compile_commands.json', 'host/',
    'host/CMakeCache.txt', 'deps/', 'deps/prefix/', 'scripts/', 'scripts/first-launch.txt', 'index.html', '',
    'favicon.ico']) {
    served[path] = (await fetch(base + path)).status;
  }
  const expected = { 'scripts/first-launch.txt': 200, 'index.html': 200, '': 200, 'favicon.ico': 200 };
  check(Object.entries(served).every(([path, status]) => status === (expected[path] || 404)),
    `the server gives out the page's files and nothing else (${JSON.stringify(served)})`);
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    handleSIGINT: false,
    handleSIGTERM: false,
    handleSIGHUP: false,
    // No host name but the loopback one resolves: links the game opens go nowhere. The browser speaks Chinese, as
    // the desktop tests' locale does, so the page and the game show the texts as written.
    args: ['--no-sandbox', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
      '--autoplay-policy=user-gesture-required', '--lang=zh-CN', '--accept-lang=zh-CN'],
    env: { ...process.env, LANGUAGE: 'zh_CN:zh', LANG: 'zh_CN.UTF-8' },
  });
  await firstVisitOverFast4G();
  const page = await browser.newPage();
  // A phone held upright: 390 x 844 CSS pixels at a pixel ratio of 2, touch only.
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push('page error: ' + error.message));
  // Counts the page's requests for persistent storage.
  await page.evaluateOnNewDocument(() => {
    const storage = navigator.storage;
    if (!storage || !storage.persist)
      return;
    const persist = storage.persist.bind(storage);
    storage.persist = () => {
      window.persistenceAsked = (window.persistenceAsked || 0) + 1;
      return persist();
    };
  });

  // Plays scripts/NAME in the page; the result the page reports, and how long the page took.
  async function play(name, { reload = false } = {}) {
    const started = Date.now();
    const url = `${base}index.html?script=${name}`;
    if (reload)
      await page.reload({ waitUntil: 'load' });
    else
      await page.goto(url, { waitUntil: 'load' });
    if (page.url() !== url)
      await page.goto(url, { waitUntil: 'load' });
    try {
      await page.waitForFunction(() => document.getElementById('script-result').textContent !== '',
        { timeout: scriptTimeout, polling: 100 });
    } catch (error) {
      await page.screenshot({ path: join(shotFolder, `timeout-${name}.png`) });
      console.log(log.join('\n'));
      throw new Error(`${name} gave no result within ${scriptTimeout / 1000} s`);
    }
    const result = await page.$eval('#script-result', (e) => e.textContent);
    return { result, seconds: (Date.now() - started) / 1000 };
  }

  // The first screen: the privacy terms, drawn in the page, before anything is played.
  let started = Date.now();
  await page.goto(base + 'index.html', { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && window.Module.calledRun, { timeout: 30000, polling: 50 });
  const firstScreen = (Date.now() - started) / 1000;
  console.log(`first screen after ${firstScreen.toFixed(2)} s`);
  await new Promise((r) => setTimeout(r, 500));
  await page.screenshot({ path: join(shotFolder, '1-first-screen.png') });
  const canvas = await page.$eval('#canvas', (c) => ({ width: c.width, height: c.height, css: c.clientWidth }));
  check(canvas.width === 780 && canvas.height === 1688, `the canvas draws at the pixel ratio (${JSON.stringify(canvas)})`);
  const transferred = await page.evaluate(() => performance.getEntriesByType('resource')
    .reduce((sum, entry) => sum + (entry.transferSize || entry.encodedBodySize || 0), 0));
  console.log(`transferred ${(transferred / 1e6).toFixed(2)} MB`);

  const first = await play('first-launch.txt');
  await page.screenshot({ path: join(shotFolder, '2-first-launch-round.png') });
  check(first.result === 'passed', `first launch, a new game and one round: ${first.result} (${first.seconds} s)`);
  const asked = await page.evaluate(() => window.persistenceAsked || 0);
  check(asked === 1, `the page asks once for persistent storage (${asked})`);

  const again = await play('continue.txt', { reload: true });
  await page.screenshot({ path: join(shotFolder, '3-reload-continue.png') });
  check(again.result === 'passed', `reload and continue with the saved stamina: ${again.result} (${again.seconds} s)`);

  const failing = await play('failing.txt');
  await page.screenshot({ path: join(shotFolder, '4-failing-script.png') });
  check(failing.result.startsWith('failed: 3: '), `a failed expectation names its line: ${failing.result}`);

  // Touch: a finger on 继续游戏 (at 540, 1148 of the 1080 x 1920 reference, which stands in the middle of the
  // canvas the viewport's shape gives) reaches the game through the page, while a script watches for the main menu.
  const touchUrl = `${base}index.html?script=touch.txt`;
  await page.goto(touchUrl, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && window.Module.calledRun, { timeout: 30000, polling: 50 });
  await new Promise((r) => setTimeout(r, 1500));
  await page.screenshot({ path: join(shotFolder, '5-start-screen.png') });
  const view = await page.evaluate(() => ({ width: window.innerWidth, height: window.innerHeight,
    canvasWidth: window.Module._lr_canvas_size(0), canvasHeight: window.Module._lr_canvas_size(1) }));
  const scale = Math.min(view.width / view.canvasWidth, view.height / view.canvasHeight);
  const x = view.width / 2 + (540 - 540) * scale;
  const y = view.height / 2 + (1148 - 960) * scale;
  await page.touchscreen.tap(x, y);
  await page.waitForFunction(() => document.getElementById('script-result').textContent !== '',
    { timeout: scriptTimeout, polling: 100 });
  const touched = await page.$eval('#script-result', (e) => e.textContent);
  await page.screenshot({ path: join(shotFolder, '6-after-touch.png') });
  check(touched === 'passed', `a tap on 继续游戏 opens the main menu: ${touched}`);
  // The back gesture: the page's history entry (made on the first tap) goes, and the game gets its back key.
  await page.goto(`${base}index.html?script=back.txt`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && window.Module.calledRun, { timeout: 30000, polling: 50 });
  await new Promise((r) => setTimeout(r, 4500));
  await page.touchscreen.tap(view.width / 2, 5);
  await page.screenshot({ path: join(shotFolder, '7-game-screen.png') });
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => document.getElementById('script-result').textContent !== '',
    { timeout: scriptTimeout, polling: 100 });
  const back = await page.$eval('#script-result', (e) => e.textContent);
  await page.screenshot({ path: join(shotFolder, '8-after-back.png') });
  check(back === 'passed', `the browser's back gesture closes the game screen: ${back}`);
  // Typing: a field of the platform's sheet focuses the page's hidden text box, whose text reaches the
  // field. A context of its own: a first launch without the age known asks for the real name.
  const context = await browser.createBrowserContext();
  const opened = [];
  const typing = await context.newPage();
  // The link's tab comes to the front, where the game's tab would stop drawing: the game's goes back.
  context.on('targetcreated', (target) => {
    opened.push(target);
    setTimeout(() => typing.bringToFront().catch(() => {}), 200);
  });
  await typing.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  typing.on('console', (message) => log.push(message.text()));
  await typing.goto(`${base}index.html?script=keyboard.txt`, { waitUntil: 'load' });
  await typing.waitForFunction(() => (document.activeElement && document.activeElement.id === 'keyboard')
    || document.getElementById('script-result').textContent !== '', { timeout: 30000, polling: 50 });
  await typing.keyboard.type('张三');
  await typing.waitForFunction(() => document.getElementById('script-result').textContent !== '',
    { timeout: scriptTimeout, polling: 100 });
  const typed = await typing.$eval('#script-result', (e) => e.textContent);
  await typing.screenshot({ path: join(shotFolder, '9-typed-name.png') });
  check(typed === 'passed', `typing reaches the real-name field: ${typed}`);
  const links = opened.map((target) => target.url());
  check(links.some((url) => url.startsWith('https://luckyreels.example/')),
    `the privacy terms' link opens in a new tab (${links.join(', ')})`);
  await context.close();
  // Turned on its side: the canvas follows the viewport at the same pixel ratio, and the game's canvas is wide.
  await page.goto(base + 'index.html', { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && window.Module.calledRun, { timeout: 30000, polling: 50 });
  await new Promise((r) => setTimeout(r, 1000));
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await new Promise((r) => setTimeout(r, 1000));
  const turned = await page.$eval('#canvas', (c) => ({ width: c.width, height: c.height }));
  await page.screenshot({ path: join(shotFolder, '10-landscape.png') });
  check(turned.width === 1688 && turned.height === 780, `the canvas follows a rotation (${JSON.stringify(turned)})`);
  // Sideways on a phone the game asks to be held upright; upright, or on a tablet, nothing covers it.
  const uprightHint = () => page.$eval('#turn-upright', (e) => getComputedStyle(e).display !== 'none'
    && e.textContent.includes('请竖屏游玩'));
  const sideways = await uprightHint();
  await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await new Promise((r) => setTimeout(r, 300));
  await page.screenshot({ path: join(shotFolder, '10a-tablet-landscape.png') });
  const tablet = await uprightHint();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await new Promise((r) => setTimeout(r, 300));
  const upright = await uprightHint();
  check(sideways && !tablet && !upright,
    `请竖屏游玩 shows on a phone held sideways alone (phone sideways ${sideways}, tablet ${tablet}, upright ${upright})`);
  // A second tab of the page, while this one plays, says so and does not start the game on the same storage.
  await checkSecondTab(browser, 'Web Locks', '10b-second-tab.png');
  // Where the page is no secure context (a phone on the local network), there are no Web Locks: the tabs ask.
  const asking = await browser.createBrowserContext();
  const hideLocks = () => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined });
  const playing = await asking.newPage();
  await playing.evaluateOnNewDocument(hideLocks);
  await playing.goto(base + 'index.html', { waitUntil: 'load' });
  await playing.waitForFunction(() => window.Module && window.Module.calledRun, { timeout: 30000, polling: 50 });
  await checkSecondTab(asking, 'asking', '10c-second-tab-asking.png', hideLocks);
  await asking.close();
  // Storage that fails: refused (as with site data blocked), or over its quota, where a sync never answers.
  // Each in a context of its own, so its storage is its own.
  for (const [kind, prepare] of [
    ['refused', async (tab) => tab.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = () => { throw new DOMException('site data is blocked', 'SecurityError'); };
    })],
    ['over quota', async (tab) => (await tab.createCDPSession()).send('Storage.overrideQuotaForOrigin',
      { origin: base.replace(/\/$/, ''), quotaSize: 1 })],
  ]) {
    const storageContext = await browser.createBrowserContext();
    const tab = await storageContext.newPage();
    await tab.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    tab.on('console', (message) => log.push(`${kind}: ${message.text()}`));
    await prepare(tab);
    await tab.goto(`${base}index.html?script=storage-fails.txt`, { waitUntil: 'load' });
    let result = '';
    try {
      await tab.waitForFunction(() => document.getElementById('script-result').textContent !== '',
        { timeout: scriptTimeout, polling: 100 });
      result = await tab.$eval('#script-result', (e) => e.textContent);
    } catch {
      result = 'no result';
    }
    await tab.screenshot({ path: join(shotFolder, `11-storage-${kind.replace(' ', '-')}.png`) });
    // The script's own lines passed; what the page reports at its end is the storage that failed.
    check(result.startsWith('failed: storage: '), `storage ${kind}: the game's notice shows (${result})`);
    await storageContext.close();
  }
  await checkFailurePages();
  await checkOffline();
  await checkNewBuild();
  // A phone's habits, each in a context of its own. The page cannot be hidden or given a keyboard headless:
  // the document's visibility, the wake lock and the visual viewport are stood in for, as a phone has them.
  async function habitTab(name, prepare) {
    const habitContext = await browser.createBrowserContext();
    const tab = await habitContext.newPage();
    await tab.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    tab.on('console', (message) => log.push(`${name}: ${message.text()}`));
    tab.on('pageerror', (error) => log.push(`${name}: page error: ${error.message}`));
    if (prepare)
      await tab.evaluateOnNewDocument(prepare);
    await tab.goto(`${base}index.html?script=${name}`, { waitUntil: 'load' });
    await tab.waitForFunction(() => window.Module && window.Module.calledRun, { timeout: 30000, polling: 50 });
    return { tab, close: () => habitContext.close() };
  }
  const until = (tab, condition, arg, timeout = 20000) =>
    tab.waitForFunction(condition, { timeout, polling: 50 }, arg).then(() => true, () => false);

  // The wake lock while automatic play runs, and sound while the page is hidden.
  {
    const { tab, close } = await habitTab('awake.txt', () => {
      window.wakeLog = [];
      const wakeLock = {
        request(type) {
          const lock = new EventTarget();
          lock.type = type;
          lock.released = false;
          lock.release = () => {
            if (!lock.released) {
              lock.released = true;
              window.wakeLog.push('release');
              lock.dispatchEvent(new Event('release'));
            }
            return Promise.resolve();
          };
          window.wakeLog.push('request ' + type);
          return Promise.resolve(lock);
        },
      };
      Object.defineProperty(Navigator.prototype, 'wakeLock', { get: () => wakeLock, configurable: true });
      let hidden = false;
      Object.defineProperty(Document.prototype, 'visibilityState',
        { get: () => (hidden ? 'hidden' : 'visible'), configurable: true });
      Object.defineProperty(Document.prototype, 'hidden', { get: () => hidden, configurable: true });
      window.hideForTest = (on) => {
        hidden = on;
        document.dispatchEvent(new Event('visibilitychange'));
      };
    });
    const sound = () => tab.evaluate(() => window.Module.SDL2 && window.Module.SDL2.audioContext
      && window.Module.SDL2.audioContext.state);
    const wakeLog = () => tab.evaluate(() => window.wakeLog.join(', '));
    const taken = await until(tab, () => window.wakeLog.length === 1);
    // A tap lets sound start: once play runs, so that it meets none of the script's clicks, and at the top
    // of the canvas, where it reaches no button.
    await tab.touchscreen.tap(195, 3);
    const playing = await until(tab, () => window.Module.SDL2.audioContext.state === 'running');
    await tab.screenshot({ path: join(shotFolder, '20-autoplay-awake.png') });
    check(taken && playing && (await wakeLog()) === 'request screen',
      `automatic play takes a screen wake lock (${await wakeLog()}), sound plays (${await sound()})`);
    await tab.evaluate(() => window.hideForTest(true));
    const suspended = await until(tab, () => window.Module.SDL2.audioContext.state === 'suspended', undefined, 5000);
    check(suspended && (await wakeLog()) === 'request screen, release',
      `hidden: the lock is let go (${await wakeLog()}) and sound is suspended (${await sound()})`);
    await tab.evaluate(() => window.hideForTest(false));
    const resumed = await until(tab, () => window.Module.SDL2.audioContext.state === 'running', undefined, 5000);
    await tab.screenshot({ path: join(shotFolder, '21-shown-again.png') });
    check(resumed && (await wakeLog()) === 'request screen, release, request screen',
      `shown while play runs: the lock is taken again (${await wakeLog()}), sound resumes (${await sound()})`);
    const letGo = await until(tab, () => window.wakeLog.length === 4, undefined, 30000);
    const stillStopped = await until(tab, () => document.getElementById('script-result').textContent !== '',
      undefined, scriptTimeout);
    await tab.screenshot({ path: join(shotFolder, '22-autoplay-stopped.png') });
    const result = await tab.$eval('#script-result', (e) => e.textContent);
    check(letGo && stillStopped && result === 'passed' && (await wakeLog()).endsWith('request screen, release'),
      `stopped: the lock is let go (${await wakeLog()}); the script ${result}`);
    await close();
  }

  // The focused field above a keyboard that takes the lower 340 CSS pixels of the visual viewport; the date
  // fields get a number pad.
  {
    const KEYBOARD = 340;
    const { tab, close } = await habitTab('fields.txt', () => {
      const viewport = new EventTarget();
      let keyboard = 0;
      Object.defineProperties(viewport, {
        offsetLeft: { get: () => 0 },
        offsetTop: { get: () => 0 },
        pageLeft: { get: () => 0 },
        pageTop: { get: () => 0 },
        width: { get: () => window.innerWidth },
        height: { get: () => window.innerHeight - keyboard },
        scale: { get: () => 1 },
      });
      Object.defineProperty(window, 'visualViewport', { get: () => viewport, configurable: true });
      window.openKeyboardForTest = (height) => {
        keyboard = height;
        viewport.dispatchEvent(new Event('resize'));
        // Drawn for the screenshots: where a phone's keyboard would be.
        let drawn = document.getElementById('test-keyboard');
        if (!drawn) {
          drawn = document.createElement('div');
          drawn.id = 'test-keyboard';
          drawn.style.cssText = 'position:fixed;left:0;right:0;bottom:0;background:rgba(60,60,70,0.92);'
            + 'color:#fff;font:16px sans-serif;text-align:center;padding-top:20px;box-sizing:border-box';
          drawn.textContent = '（模拟键盘）';
          document.body.appendChild(drawn);
        }
        drawn.style.height = height + 'px';
      };
    });
    // The field's box as drawn, from the canvas where it now stands.
    const fieldOnScreen = () => tab.evaluate(() => {
      const edges = [0, 1, 2, 3].map((edge) => window.Module._lr_field_edge(edge));
      if (edges.some(isNaN))
        return null;
      const box = document.getElementById('canvas').getBoundingClientRect();
      const canvasWidth = window.Module._lr_canvas_size(0);
      const canvasHeight = window.Module._lr_canvas_size(1);
      const scale = Math.min(box.width / canvasWidth, box.height / canvasHeight);
      const top = box.top + (box.height - canvasHeight * scale) / 2;
      return { top: top + edges[1] * scale, bottom: top + edges[3] * scale,
        inputMode: document.getElementById('keyboard').inputMode,
        focused: document.activeElement && document.activeElement.id };
    });
    const named = await until(tab, () => document.activeElement && document.activeElement.id === 'keyboard');
    const covered = await fieldOnScreen();
    await tab.evaluate((height) => window.openKeyboardForTest(height), KEYBOARD);
    await new Promise((r) => setTimeout(r, 500));
    const name = await fieldOnScreen();
    await tab.screenshot({ path: join(shotFolder, '23-name-above-keyboard.png') });
    const visible = 844 - KEYBOARD;
    check(named && covered && covered.bottom > visible && name && name.top >= 0 && name.bottom <= visible
      && name.inputMode === 'text',
      `the name field moves above the keyboard's top at ${visible} px (${JSON.stringify(covered)} then ${JSON.stringify(name)})`);
    const numeric = await until(tab, () => document.getElementById('keyboard').inputMode === 'numeric');
    await new Promise((r) => setTimeout(r, 500));
    const year = await fieldOnScreen();
    await tab.screenshot({ path: join(shotFolder, '24-year-above-keyboard.png') });
    check(numeric && year && year.top >= 0 && year.bottom <= visible && year.focused === 'keyboard',
      `the year field gets a number pad and stands above the keyboard (${JSON.stringify(year)})`);
    await tab.evaluate(() => window.openKeyboardForTest(0));
    await new Promise((r) => setTimeout(r, 300));
    const closed = await tab.$eval('#canvas', (c) => c.getBoundingClientRect().top);
    check(closed === 0, `the keyboard closed, the canvas is back in place (top ${closed})`);
    await close();
  }

  // Leaving the game: a readable closing screen over the game, whose button starts it again.
  {
    const { tab, close } = await habitTab('leave.txt');
    const shown = await until(tab, () => !document.getElementById('closing').hidden, undefined, 30000);
    await new Promise((r) => setTimeout(r, 300));
    await tab.screenshot({ path: join(shotFolder, '25-closing-screen.png') });
    const closing = await tab.evaluate(() => {
      const rgb = (color) => color.match(/[\d.]+/g).slice(0, 3).map(Number);
      const luminance = (color) => {
        const [r, g, b] = rgb(color).map((v) => {
          const c = v / 255;
          return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
      };
      const contrast = (a, b) => {
        const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
        return (light + 0.05) / (dark + 0.05);
      };
      const card = document.querySelector('#closing .card');
      const text = document.getElementById('closing-text');
      const button = document.getElementById('closing-again');
      const cardColour = getComputedStyle(card).backgroundColor;
      return {
        text: document.getElementById('closing').innerText.replace(/\s+/g, ' '),
        textContrast: contrast(getComputedStyle(text).color, cardColour),
        buttonContrast: contrast(getComputedStyle(button).color, getComputedStyle(button).backgroundColor),
        canvas: Boolean(document.getElementById('canvas')),
        status: document.getElementById('status').textContent,
      };
    });
    check(shown && closing.text.includes('游戏已结束') && closing.text.includes('重新开始')
      && closing.textContrast >= 7 && closing.buttonContrast >= 4.5 && closing.canvas && closing.status === '',
      `leaving shows a readable closing screen over the canvas (${JSON.stringify(closing)})`);
    const box = await tab.$eval('#closing-again', (b) => {
      const r = b.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await Promise.all([tab.waitForNavigation({ waitUntil: 'load', timeout: 30000 }),
      tab.touchscreen.tap(box.x, box.y)]);
    const again = await until(tab, () => window.Module && window.Module.calledRun, undefined, 30000);
    const how = await tab.evaluate(() => performance.getEntriesByType('navigation')[0].type);
    await tab.screenshot({ path: join(shotFolder, '26-started-again.png') });
    check(again && how === 'reload', `its button starts the game again (${how})`);
    await close();
  }

  if (failures)
    console.log(log.join('\n'));
} finally {
  if (browser)
    await browser.close();
  server.kill();
  extraServers.forEach((child) => child.kill());
  rmSync(profile, { recursive: true, force: true });
}
if (failures) {
  console.error(`web test: ${failures} check(s) failed; screenshots in ${shotFolder}`);
  process.exit(1);
}
console.log(`web test: passed; screenshots in ${shotFolder}`);
