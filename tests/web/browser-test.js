// The browser build in headless Chromium. On a fresh page: a throttled first load shows its progress, a
// failed index.wasm and a stalled .data show the message and retry, and an installed game starts from
// its cached page when the network holds the page back, and takes a new build seen online as its offline
// copy at once; sideways a phone's page hints to turn it. On a phone (390 x 844 at 3x, touch): the first load is
// sent compressed and small, the menu appears, a run is tapped through to coins, a hidden page falls silent
// at once and sounds again when shown, a reload keeps the coins, a second tab takes the game over and
// gives it back with no coin lost, and with the network off the game still starts. With sound allowed from the first frame, the menu music fades in. Then the start-up timeline,
// desktop and phone, first and second visit: medians of five, taken in turn with those of a previous build
// when its address is given. Recorded sessions replay alike in the page and on the desktop (recordings.js).
// Usage: node browser-test.js URL [PREVIOUS_URL]  (needs playwright-core and a chromium on PATH or in CHROMIUM,
// xvfb-run, and the desktop binary in ZUBO_NATIVE).
const { chromium } = require('playwright-core');
const { execSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { recordings } = require('./recordings');
const soundTest = require('./sound-test.js');

const url = process.argv[2] || 'http://127.0.0.1:8080/';
const previousUrl = process.argv[3];
const executablePath = process.env.CHROMIUM || execSync('command -v chromium').toString().trim();
const args = ['--enable-unsafe-swiftshader', '--use-gl=swiftshader', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--no-first-run'];
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const desktop = { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 };
const maxCompressedBytes = 0.85e6;

// Everything the page's sound reaches the speakers through also feeds an analyser, so a test can hear it.
function tapAudio() {
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const ctx = target.context;
      if (!window.zuboTap) {
        window.zuboTap = ctx.createAnalyser();
        window.zuboTap.fftSize = 2048;
      }
      connect.call(this, window.zuboTap);
    }
    return connect.call(this, target, ...rest);
  };
  // What the speakers give now: nothing from a context that is not running.
  window.zuboLoudness = () => {
    const tap = window.zuboTap;
    if (!tap || tap.context.state !== 'running') return 0;
    const samples = new Float32Array(tap.fftSize);
    tap.getFloatTimeDomainData(samples);
    return Math.sqrt(samples.reduce((sum, s) => sum + s * s, 0) / samples.length);
  };
}

// The peak of everything the page sends to the speakers, every 8 blocks of 128 frames, taken on the audio
// thread so that a busy page loses none: [seconds of the context's clock, peak].
function recordEnvelope() {
  window.zuboEnvelope = [];
  const processor = `registerProcessor('zubo-envelope', class extends AudioWorkletProcessor {
    constructor() { super(); this.blocks = 0; this.peak = 0; }
    process(inputs) {
      for (const channel of inputs[0] || []) for (const v of channel) this.peak = Math.max(this.peak, Math.abs(v));
      if (++this.blocks % 8 === 0) { this.port.postMessage([currentTime, this.peak]); this.peak = 0; }
      return true;
    }
  });`;
  const module = URL.createObjectURL(new Blob([processor], { type: 'application/javascript' }));
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const source = this;
      target.context.audioWorklet.addModule(module).then(() => {
        const node = new AudioWorkletNode(target.context, 'zubo-envelope');
        node.port.onmessage = e => window.zuboEnvelope.push(e.data);
        connect.call(source, node);
      });
    }
    return connect.call(this, target, ...rest);
  };
}

// The menu music fades in from the first sound the page makes, however late it starts: its first 20 ms
// are at most a sixth as loud as it is a quarter of a second on.
async function musicFadesIn() {
  const browser = await chromium.launch({ executablePath, headless: true, args: [...args, '--autoplay-policy=no-user-gesture-required'] });
  try {
    const context = await browser.newContext(phone);
    await context.addInitScript(recordEnvelope);
    const page = await context.newPage();
    await page.goto(url);
    await driver(page).waitFor('the menu', t => t.state === 'HeroStateMenu' && t.frame > 60);
    await page.waitForTimeout(1000);
    const envelope = await page.evaluate(() => window.zuboEnvelope);
    const first = envelope.findIndex(e => e[1] > 0.001);
    if (first < 0) throw new Error('the menu made no sound');
    const later = envelope.filter(e => e[0] >= envelope[first][0] + 0.25 && e[0] < envelope[first][0] + 0.5).map(e => e[1]);
    const start = envelope[first][1], full = Math.max(...later);
    if (!(start < full / 6)) throw new Error('the music starts at ' + start.toFixed(3) + ', ' + full.toFixed(3) + ' a quarter second on');
    console.log('the menu music fades in: peak ' + start.toFixed(3) + ' at first, ' + full.toFixed(3) + ' a quarter second on');
  } finally {
    await browser.close();
  }
}

// When each step of starting is reached, in milliseconds since the page was asked for, read from outside
// the page so that any build can be timed: the loading screen's first paint, each file's arrival, the
// code instantiated, main() called, the store read, the game built, its first frame run, the next
// animation frame, by which that frame has been shown, and the animation frame after the one in which the
// loading screen went, by which the player sees the game.
function startupProbe() {
  const at = {};
  const mark = step => { if (!(step in at)) at[step] = performance.now(); };
  window.zuboStartup = at;
  new PerformanceObserver(list => {
    for (const e of list.getEntries()) if (e.name === 'first-contentful-paint') at.painted = e.startTime;
  }).observe({ type: 'paint', buffered: true });
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (...args) { return original.apply(this, args).then(r => { mark('instantiated'); return r; }); };
  }
  const markOnSet = (object, key, step) => {
    let value = object[key];
    Object.defineProperty(object, key, { configurable: true, get: () => value, set: v => { value = v; mark(step); } });
  };
  let module;
  Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: m => {
    if (m !== module && m && typeof m === 'object') {
      const initialised = m.onRuntimeInitialized;
      m.onRuntimeInitialized = function () { mark('main'); if (initialised) initialised.apply(this, arguments); };
      markOnSet(m, 'zuboStoreReady', 'store');
      const started = m.onGameStarted;
      m.onGameStarted = function () { mark('built'); if (started) started.apply(this, arguments); };
    }
    module = m;
  } });
  const frame = window.requestAnimationFrame;
  let firstFrameTime = Infinity, uncoveredTime = Infinity;  // the animation frames' time stamps
  window.requestAnimationFrame = function (f) {
    return frame.call(window, time => {
      if (time > firstFrameTime) mark('shown');
      if (time > uncoveredTime) mark('seen');
      f(time);
      if (uncoveredTime === Infinity && document.querySelector('#loading.gone')) uncoveredTime = time;
      if ('frame' in at || !module || !module.calledRun || !module._zubo_trace) return;
      const line = module.UTF8ToString(module._zubo_trace());
      if (line && JSON.parse(line).frame >= 1) {
        mark('frame');
        firstFrameTime = time;
      }
    });
  };
}

const steps = ['painted', 'wasm', 'data', 'js', 'instantiated', 'main', 'store', 'built', 'frame', 'shown', 'seen'];

// One visit's timeline, once the game is seen.
async function visit(page, address) {
  await page.goto(address);
  await page.waitForFunction(() => 'shown' in window.zuboStartup && 'seen' in window.zuboStartup, null, { timeout: 30000, polling: 50 });
  return page.evaluate(() => {
    const at = Object.assign({}, window.zuboStartup);
    for (const r of performance.getEntriesByType('resource')) {
      const file = /\/index\.[0-9a-f]+\.(wasm|data|js)$/.exec(new URL(r.name).pathname);
      if (file) at[file[1]] = r.responseEnd;
    }
    return at;
  });
}

// A first visit in a fresh browser context, then a second one with the service worker and caches it left.
async function visits(browser, profile, address) {
  const context = await browser.newContext(profile);
  await context.addInitScript(startupProbe);
  const page = await context.newPage();
  const errors = watch(page);
  const first = await visit(page, address);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(1000);  // the worker's copies stored, the compiled code cached
  const second = await visit(page, address);
  await context.close();
  if (errors.length) throw new Error('console errors while starting: ' + errors.slice(0, 3).join(' | '));
  return { first, second };
}

// "painted 40, wasm 52, ...": each step's median over the runs, "-" for a step none reached.
function timeline(runs) {
  return steps.map(step => {
    const at = runs.map(r => r[step]).filter(v => v !== undefined).sort((a, b) => a - b);
    return step + ' ' + (at.length ? Math.round(at[Math.floor(at.length / 2)]) : '-');
  }).join(', ');
}

// An installed game behind `proxy`: its page loaded through it, and the worker's copies stored.
async function installedBehind(browser, proxy) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(proxy.url);
  await driver(page).waitFor('the first frame', t => t.frame >= 1);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(1000);
  return { context, page };
}

// A build published while the game is installed: the next load online makes it the offline copy at once
// and deletes the old one, so the next start with the network off runs it. The new build is this one with
// its page marked and its worker's build renamed, sent by a server in front of the site.
async function updateTakesOver(browser) {
  const proxy = await slowPageServer(url);
  try {
    const { context, page } = await installedBehind(browser, proxy);
    const before = await page.evaluate(() => caches.keys());
    const fetchText = async name => (await fetch(url + name, { headers: { 'Accept-Encoding': 'identity' } })).text();
    proxy.replaced = {
      '/': (await fetchText('')).replace('<head>', '<head>\n<meta name="zubo-next">'),
      '/sw.js': (await fetchText('sw.js')).replace(/^const BUILD = "([0-9a-f]+)";/, 'const BUILD = "$1-next";'),
    };
    await page.goto(proxy.url);
    await driver(page).waitFor('the first frame online', t => t.frame >= 1);
    let after = [];
    for (const until = Date.now() + 10000; Date.now() < until; await page.waitForTimeout(200)) {
      after = await page.evaluate(() => caches.keys());
      if (after.length === 1 && after[0].endsWith('-next')) break;
    }
    if (!(after.length === 1 && after[0].endsWith('-next'))) throw new Error('the new build is not the offline copy: caches ' + after.join(', '));
    await context.setOffline(true);
    await page.reload();
    await driver(page).waitFor('the first frame offline', t => t.frame >= 1);
    if (!(await page.evaluate(() => !!document.querySelector('meta[name="zubo-next"]')))) throw new Error('offline, the old build started');
    console.log('an update seen online is the offline copy at once: caches ' + before.join(', ') + ' became ' + after.join(', '));
    await context.close();
  } finally {
    proxy.server.closeAllConnections();
    proxy.server.close();
  }
}

async function startupTimes(browser) {
  const builds = previousUrl ? [['previous', previousUrl], ['this build', url]] : [['this build', url]];
  for (const [profileName, profile] of [['desktop', desktop], ['phone', phone]]) {
    const runs = builds.map(() => ({ first: [], second: [] }));
    for (let i = 0; i < 5; ++i) {
      for (let b = 0; b < builds.length; ++b) {  // in turn, so that both see the machine alike
        const { first, second } = await visits(browser, profile, builds[b][1]);
        runs[b].first.push(first);
        runs[b].second.push(second);
      }
    }
    for (const visitName of ['first', 'second']) {
      for (let b = 0; b < builds.length; ++b)
        console.log('start-up, ' + profileName + ', ' + visitName + ' visit, ' + builds[b][0] + ' (ms, medians of 5): ' + timeline(runs[b][visitName]));
    }
  }
}

function watch(page) {
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  page.on('console', m => {
    if (m.type() === 'error' || /in flight at once/.test(m.text())) errors.push(m.text());
  });
  return errors;
}

function driver(page) {
  const trace = async () => {
    const line = await page.evaluate(() => (window.Module && Module.calledRun && Module._zubo_trace) ? Module.UTF8ToString(Module._zubo_trace()) : '');
    return line ? JSON.parse(line) : null;
  };
  const waitFor = async (what, test, seconds = 30) => {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const t = await trace();
      if (t && test(t)) return t;
      if (Date.now() > until) throw new Error('timed out waiting for ' + what + (t ? ' (state ' + t.state + ')' : ''));
      await page.waitForTimeout(100);
    }
  };
  // A touch at a point of the 360 x 640 logical screen.
  const tap = async (x, y) => {
    const box = await page.locator('#canvas').boundingBox();
    const scale = Math.min(box.width / 360, box.height / 640);
    await page.touchscreen.tap(box.x + box.width / 2 + (x - 180) * scale, box.y + box.height / 2 + (y - 320) * scale);
  };
  return { trace, waitFor, tap };
}

// A fresh browser with no cache: the loading screen under a throttled network, then a failed download.
async function loadingScreen(browser) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const { waitFor } = driver(page);
  const cdp = await context.newCDPSession(page);
  // DevTools' "fast 4G": 9 Mbit/s down, 1.5 Mbit/s up, 60 ms.
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 });
  const started = Date.now();
  await page.goto(url);
  const seen = new Set();
  while (!(await page.locator('#loading').evaluate(e => e.classList.contains('gone')))) {
    seen.add(await page.locator('#message').textContent());
    if (Date.now() - started > 60000) throw new Error('the throttled page never left its loading screen');
    await page.waitForTimeout(50);
  }
  await waitFor('the first frame', t => t.frame >= 1);
  const steps = [...seen].filter(s => /^Loading ([1-9]|[1-9][0-9])%$/.test(s));
  if (steps.length < 2) throw new Error('the throttled load showed no progress: ' + [...seen].join(' | '));
  console.log('throttled (fast 4G) first frame ' + (Date.now() - started) + ' ms, progress shown: ' + steps.join(', '));
  await context.close();

  const broken = await browser.newContext(phone);
  const page2 = await broken.newPage();
  await page2.route('**/index.*.wasm', route => route.fulfill({ status: 404, body: 'missing' }));
  await page2.goto(url);
  await page2.locator('#loading.failed #retry').waitFor({ state: 'visible', timeout: 15000 });
  const [text, cause] = await Promise.all(['#message', '#cause'].map(s => page2.locator(s).textContent()));
  if (!/could not be loaded\. .*try again/.test(text) || !/^index\.[0-9a-f]+\.wasm answered 404$/.test(cause))
    throw new Error('the failed load says: ' + text + ' / ' + cause);
  console.log('a failed download shows: ' + text + ' / ' + cause);
  // The loading screen's foot links the game's licence and its font's, served as text.
  if (!(await page2.locator('#licences').isVisible())) throw new Error('the licences are not linked from the loading screen');
  for (const href of await page2.locator('#licences a').evaluateAll(links => links.map(a => a.href))) {
    const answer = await page2.request.get(href);
    const type = answer.headers()['content-type'] || '';
    if (answer.status() !== 200 || !type.startsWith('text/plain') || (await answer.text()).length < 100)
      throw new Error('the licence ' + href + ' answers ' + answer.status() + ' ' + type);
  }
  await page2.unroute('**/index.*.wasm');
  await page2.locator('#retry').click();
  await driver(page2).waitFor('the game after a retry', t => t.frame >= 1);
  await broken.close();

  // The data never answering: the message comes once nothing has arrived for a while.
  const stalled = await browser.newContext(phone);
  const page3 = await stalled.newPage();
  await page3.route('**/index.*.data', () => {});
  const asked = Date.now();
  await page3.goto(url);
  await page3.locator('#loading.failed #retry').waitFor({ state: 'visible', timeout: 30000 });
  const after = Date.now() - asked;
  const [said, why] = await Promise.all(['#message', '#cause'].map(s => page3.locator(s).textContent()));
  if (!/connection stopped/.test(said) || !/nothing received/.test(why)) throw new Error('the stalled load says: ' + said + ' / ' + why);
  console.log('a stalled download shows after ' + after + ' ms: ' + said + ' / ' + why);
  await page3.unroute('**/index.*.data');
  await page3.locator('#retry').click();
  await driver(page3).waitFor('the game after a stall and a retry', t => t.frame >= 1);
  await stalled.close();
}

// A phone held sideways in a browser tab shows the hint to turn it, upright none; a long press selects
// nothing; the manifest offers a maskable icon and a portrait screenshot that are there.
async function pageDetails(browser) {
  const context = await browser.newContext({ ...phone, viewport: { width: 844, height: 390 } });
  const page = await context.newPage();
  await page.goto(url);
  await driver(page).waitFor('the first frame sideways', t => t.frame >= 1);
  if (!(await page.locator('#turn').isVisible())) throw new Error('no hint to turn a phone held sideways');
  await page.setViewportSize(phone.viewport);
  if (await page.locator('#turn').isVisible()) throw new Error('the hint to turn the phone shows upright');
  // (Chromium knows no touch callout, which only iOS has: the selection is what can be seen here.)
  const selection = await page.evaluate(() => getComputedStyle(document.body).userSelect);
  if (selection !== 'none') throw new Error('a long press may select text: user-select ' + selection);
  const listed = await page.evaluate(async () => {
    const manifest = await (await fetch('manifest.webmanifest')).json();
    // A picture as served: its type, and its size from the PNG header.
    const served = async entry => {
      const response = entry && await fetch(entry.src);
      if (!response || !response.ok) return null;
      const header = new DataView(await response.arrayBuffer());
      return { ...entry, served: response.headers.get('content-type'), size: header.getUint32(16) + 'x' + header.getUint32(20) };
    };
    return { id: manifest.id, masked: await served(manifest.icons.find(i => i.purpose === 'maskable')),
             shot: await served((manifest.screenshots || []).find(s => s.form_factor === 'narrow')) };
  });
  const { id, masked, shot } = listed;
  if (!id || !masked || masked.served !== 'image/png') throw new Error('the manifest\'s id and maskable icon: ' + JSON.stringify(listed));
  if (!shot || shot.type !== 'image/png' || shot.served !== 'image/png' || shot.size !== shot.sizes)
    throw new Error('the manifest\'s portrait screenshot: ' + JSON.stringify(listed));
  console.log('sideways the page hints to turn the phone; no text selection; maskable icon ' + masked.src +
              '; portrait screenshot ' + shot.src + ', ' + shot.size);
  await context.close();
}

// A server in front of the site that holds the page's own answer back by `hold` milliseconds, and sends
// the texts in `replaced` ({path: text}) instead of the site's files.
function slowPageServer(target) {
  const site = new URL(target);
  const proxy = { hold: 0, replaced: {} };
  proxy.server = http.createServer((request, response) => {
    const text = proxy.replaced[new URL(request.url, target).pathname];
    if (text !== undefined) {
      const type = request.url.endsWith('.js') ? 'text/javascript' : 'text/html';
      response.writeHead(200, { 'Content-Type': type + '; charset=utf-8', 'Cache-Control': 'no-cache' });
      return response.end(text);
    }
    const forward = () => {
      const upstream = http.request({ host: site.hostname, port: site.port, path: request.url, method: request.method, headers: request.headers },
                                    answer => { response.writeHead(answer.statusCode, answer.headers); answer.pipe(response); });
      upstream.on('error', () => response.destroy());
      request.pipe(upstream);
    };
    if (new URL(request.url, target).pathname.endsWith('/') && proxy.hold) setTimeout(forward, proxy.hold);
    else forward();
  });
  return new Promise(done => proxy.server.listen(0, '127.0.0.1', () => {
    proxy.url = 'http://127.0.0.1:' + proxy.server.address().port + '/';
    done(proxy);
  }));
}

// With the page's answer held back 20 s, an installed game starts from its cached page all the same.
async function weakNetwork(browser) {
  const proxy = await slowPageServer(url);
  try {
    const { context, page } = await installedBehind(browser, proxy);
    proxy.hold = 20000;
    const asked = Date.now();
    await page.goto(proxy.url, { waitUntil: 'commit' });
    await driver(page).waitFor('the first frame with the page held back', t => t.frame >= 1, 15);
    const took = Date.now() - asked;
    if (took > 6000) throw new Error('with the page held back the game started after ' + took + ' ms');
    console.log('with the page held back 20 s the installed game started after ' + took + ' ms');
    await context.close();
  } finally {
    proxy.server.closeAllConnections();
    proxy.server.close();
  }
}

// Hides the page as a browser does, frames held first and then the event; shows it again.
async function setHidden(page, hidden) {
  await page.evaluate(hide => {
    if (hide) {
      window.heldFrames = [];
      window.realFrame = window.realFrame || window.requestAnimationFrame;
      window.requestAnimationFrame = f => window.heldFrames.push(f);
    } else {
      window.requestAnimationFrame = window.realFrame;
      window.heldFrames.forEach(f => window.realFrame(f));
    }
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hide });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => hide ? 'hidden' : 'visible' });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// How loud the page is over `seconds`, sampled every 50 ms: [milliseconds since the start, loudness].
async function listen(page, seconds) {
  const heard = [];
  const start = Date.now();
  while (Date.now() - start < seconds * 1000) {
    heard.push([Date.now() - start, await page.evaluate(() => window.zuboLoudness())]);
    await page.waitForTimeout(50);
  }
  return heard;
}

async function hiddenIsSilent(page) {
  const before = Math.max(...(await listen(page, 0.5)).map(h => h[1]));
  if (!(before > 0.001)) throw new Error('no sound to silence before hiding the page (loudness ' + before + ')');
  await setHidden(page, true);
  const hidden = await listen(page, 1.5);
  const loudAfter = hidden.filter(h => h[1] > 0.001).map(h => h[0]);
  const silentFrom = loudAfter.length ? Math.max(...loudAfter) + 50 : 0;
  if (silentFrom > 300) throw new Error('the hidden page still sounded ' + silentFrom + ' ms after it was hidden');
  await setHidden(page, false);
  const shown = Math.max(...(await listen(page, 2)).map(h => h[1]));
  if (!(shown > 0.001)) throw new Error('the game music did not come back when the page was shown');
  console.log('hidden page: loudness ' + before.toFixed(3) + ' before, silent from ' + silentFrom +
              ' ms after hiding, ' + shown.toFixed(3) + ' once shown again');
}

// Plays on with random taps until a mini-game is lost, then Finish, until the markers' coins are counted
// in: a menu with more than `before` coins. A run that earned none is started again.
async function playForCoins(page, before) {
  const { trace, tap } = driver(page);
  for (let i = 0; i < 900; ++i) {
    const t = await trace();
    if (t.state === 'HeroStateMenu' && t.frame > 0 && t.coins > before) return t;
    if (t.state === 'HeroStateDone' && t.stateValue === 20) await tap(300, 340);
    else if (t.state === 'HeroStateMenu') await tap(180, 320);
    else await tap(40 + (i * 97) % 280, 60 + (i * 53) % 560);
    await page.waitForTimeout(200);
  }
  throw new Error('no coins were counted in');
}

// Sleep, once started, is won by keeping still; `meanwhile` runs while it plays.
async function winSleep(page, meanwhile = async () => {}) {
  const { waitFor, tap } = driver(page);
  await waitFor('the typed instruction', t => t.labels.some(l => l.text === 'Do not disturb Zubo'));
  await page.waitForTimeout(800);
  await tap(180, 320);  // start, then keep still
  await meanwhile();
  await waitFor('the result screen', t => t.state === 'HeroStateDone', 20);
}

// A game that has stopped: the same frame half a second apart with its page in front (a page behind
// another gets no frames).
async function frozen(page) {
  const { trace } = driver(page);
  await page.bringToFront();
  const a = await trace();
  await page.waitForTimeout(500);
  return a.frame === (await trace()).frame;
}

// A second tab of the same browser while the first plays: it says the game is open elsewhere and starts
// none; "Play here" stops the first, which says so, and the second plays on from the first's coins. The
// first takes the game back the same way, with the coins earned meanwhile (a run opening with Sleep, from
// `seed`). The menu it ends on.
async function twoTabs(context, first, coins, seed) {
  const second = await context.newPage();
  const errors = watch(second);
  await second.goto(url + '?seed=' + seed);
  await second.locator('#loading.elsewhere #here').waitFor({ state: 'visible', timeout: 15000 });
  const waitingSays = await second.locator('#message').textContent();
  if (await driver(second).trace()) throw new Error('the second tab started a game while the first played');
  if (await frozen(first)) throw new Error('the first tab stopped when a second opened');
  await second.locator('#here').click();
  await first.locator('#loading.elsewhere #here').waitFor({ state: 'visible', timeout: 15000 });
  const stoppedSays = await first.locator('#message').textContent();
  // The menu takes a tap once its play arrow has faded in, as on a first start.
  const taken = await driver(second).waitFor('the menu in the second tab', t => t.state === 'HeroStateMenu' && t.frame > 60);
  if (taken.coins !== coins) throw new Error('the second tab took over with ' + taken.coins + ' coins, expected ' + coins);
  if (!(await frozen(first))) throw new Error('the first tab played on after handing over');
  await second.bringToFront();
  await driver(second).tap(180, 320);
  const opening = await driver(second).waitFor('the first mini-game in the second tab', t => t.state !== 'HeroStateMenu');
  if (opening.state !== 'HeroStateSleep') throw new Error('seed ' + seed + ' opened with ' + opening.state + ' in the second tab');
  await winSleep(second);
  const earned = await playForCoins(second, coins);
  await second.waitForTimeout(500);  // the store's copy to the page's storage
  await first.bringToFront();
  await first.locator('#here').click();
  const back = await driver(first).waitFor('the menu back in the first tab', t => t.state === 'HeroStateMenu' && t.frame > 10);
  await second.locator('#loading.elsewhere #here').waitFor({ state: 'visible', timeout: 15000 });
  if (back.coins !== earned.coins) throw new Error('the first tab took the game back with ' + back.coins + ' coins, expected ' + earned.coins);
  if (errors.length) throw new Error('console errors in the second tab: ' + errors.slice(0, 3).join(' | '));
  await second.close();
  console.log('two tabs: the second says "' + waitingSays + '"; "Play here" there stops the first ("' + stoppedSays +
              '") and goes on from its ' + coins + ' coins to ' + earned.coins + ', which the first has on taking the game back');
  return back;
}

async function phoneRun(browserProfile) {
  const context = await chromium.launchPersistentContext(browserProfile, { executablePath, headless: true, args, ...phone });
  await context.addInitScript(tapAudio);
  const page = context.pages()[0] || await context.newPage();
  const errors = watch(page);
  const { waitFor, tap } = driver(page);

  let sent = 0;
  const encodings = {};
  const counting = async response => {
    const sizes = await response.request().sizes().catch(() => null);
    if (sizes) sent += sizes.responseBodySize;
    encodings[path.extname(new URL(response.url()).pathname)] = response.headers()['content-encoding'] || 'none';
  };
  page.on('response', counting);
  // A page whose run opens with Sleep, which is won by keeping still; the seed comes from the address.
  let seed = 0, first = null;
  const started = Date.now();
  while (!first || first.state !== 'HeroStateSleep') {
    if (++seed > 60) throw new Error('no seed opens with Sleep');
    await page.goto(url + '?seed=' + seed);
    if (seed === 1) {
      await waitFor('the first frame', t => t.frame >= 1);
      page.off('response', counting);
      console.log('first frame ' + (Date.now() - started) + ' ms after the page was asked for, ' + sent + ' bytes sent, the game files as ' + encodings['.wasm']);
      if (sent > maxCompressedBytes) throw new Error('the first load sent ' + sent + ' bytes');
      // Chromium takes brotli from localhost as from any secure origin.
      if (encodings['.wasm'] !== 'br' || encodings['.data'] !== 'br') throw new Error('not sent in brotli: ' + JSON.stringify(encodings));
    }
    await waitFor('the menu', t => t.state === 'HeroStateMenu' && t.frame > 40);
    if (seed === 1) await menuIsDrawn(page);
    await tap(180, 320);
    first = await waitFor('the first mini-game', t => t.state !== 'HeroStateMenu');
  }
  await winSleep(page, () => hiddenIsSilent(page));
  const earned = await playForCoins(page, 0);
  await page.waitForTimeout(500);  // the store's copy to the page's storage
  await page.reload();
  const after = await waitFor('the menu after a reload', t => t.state === 'HeroStateMenu');
  if (after.coins !== earned.coins) throw new Error('coins after reload ' + after.coins + ', expected ' + earned.coins);
  console.log('coins kept across a reload: ' + after.coins);
  const menu = await twoTabs(context, page, after.coins, seed);

  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  const offline = await waitFor('the menu with the network off', t => t.state === 'HeroStateMenu' && t.frame > 10);
  if (offline.coins !== menu.coins) throw new Error('coins offline ' + offline.coins + ', expected ' + menu.coins);
  console.log('started with the network off');
  await context.setOffline(false);
  if (errors.length) throw new Error(errors.length + ' console errors, the first: ' + errors.slice(0, 3).join(' | '));
  await context.close();
}

// The canvas as the player sees it shows the menu: its title and play arrow light a good part of it. (A
// WebGL canvas reads back blank between frames, so the page's own screenshot is what is measured.)
async function menuIsDrawn(page) {
  const shot = await page.locator('canvas').screenshot();
  const lit = await page.evaluate(async png => {
    const picture = new Image();
    picture.src = 'data:image/png;base64,' + png;
    await picture.decode();
    const copy = document.createElement('canvas');
    copy.width = picture.width;
    copy.height = picture.height;
    const g = copy.getContext('2d');
    g.drawImage(picture, 0, 0);
    const d = g.getImageData(0, 0, copy.width, copy.height).data;
    let bright = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 300) ++bright;
    return bright / (d.length / 4);
  }, shot.toString('base64'));
  if (lit < 0.05) throw new Error('the menu is not drawn: ' + (100 * lit).toFixed(1) + ' % of the canvas lit');
  console.log('the menu is drawn: ' + (100 * lit).toFixed(1) + ' % of the canvas lit');
}

async function main() {
  const browser = await chromium.launch({ executablePath, headless: true, args });
  try {
    await loadingScreen(browser);
    await weakNetwork(browser);
    await updateTakesOver(browser);
    await pageDetails(browser);
    await recordings(browser, { url, phone });
  } finally {
    await browser.close();
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zubo-web-'));
  try {
    await phoneRun(profile);
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
  await musicFadesIn();
  const measured = await chromium.launch({ executablePath, headless: true, args });
  try {
    const env = { url, previousUrl, phone, driver };
    await soundTest.soundsMatchTheirFiles(env, measured);
    await soundTest.soundAndLoadTimes(env, measured);
  } finally {
    await measured.close();
  }
  const timing = await chromium.launch({ executablePath, headless: true, args });
  try {
    await startupTimes(timing);
  } finally {
    await timing.close();
  }
}

main().then(() => console.log('browser test passed'), e => { console.error('browser test failed: ' + e.message); process.exit(1); });
