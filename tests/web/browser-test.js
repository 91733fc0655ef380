// The browser build in headless Chromium: the menu appears, a tap on the play arrow starts the first
// mini-game and its instruction is typed, a run is played to coins that are counted in, and a reload keeps
// them. Usage: node browser-test.js URL  (needs playwright-core and a chromium on PATH or in CHROMIUM).
const { chromium } = require('playwright-core');
const { execSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const url = process.argv[2] || 'http://127.0.0.1:8080/';
const executablePath = process.env.CHROMIUM || execSync('command -v chromium').toString().trim();

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zubo-web-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, viewport: { width: 450, height: 800 },
    args: ['--enable-unsafe-swiftshader', '--use-gl=swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  page.on('console', m => { if (m.type() === 'error' && !m.text().includes('favicon') && !m.text().includes('404')) errors.push(m.text()); });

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
  // A tap at a point of the 360 x 640 logical screen.
  const tap = async (x, y) => {
    const box = await page.locator('#canvas').boundingBox();
    await page.mouse.click(box.x + x / 360 * box.width, box.y + y / 640 * box.height);
  };

  // A page whose run opens with Sleep, which is won by keeping still; the seed comes from the address.
  let seed = 0, first = null;
  const started = Date.now();
  while (!first || first.state !== 'HeroStateSleep') {
    if (++seed > 60) throw new Error('no seed opens with Sleep');
    await page.goto(url + '?seed=' + seed);
    if (seed === 1) {
      await waitFor('the first frame', t => t.frame >= 1);
      console.log('first frame ' + (Date.now() - started) + ' ms after the page was asked for');
    }
    await waitFor('the menu', t => t.state === 'HeroStateMenu' && t.frame > 40);
    await tap(180, 320);
    first = await waitFor('the first mini-game', t => t.state !== 'HeroStateMenu');
  }
  await waitFor('the typed instruction', t => t.labels.some(l => l.text === 'Do not disturb Zubo'));
  await page.waitForTimeout(800);
  await tap(180, 320);  // start, then keep still
  await waitFor('the result screen', t => t.state === 'HeroStateDone', 20);
  // Play on with random taps until a mini-game is lost, then Finish: the markers' coins are counted in.
  let finished = false;
  for (let i = 0; i < 600 && !finished; ++i) {
    const t = await trace();
    if (t.state === 'HeroStateDone' && t.stateValue === 20) await tap(300, 340);
    else if (t.state === 'HeroStateMenu' && t.frame > 0 && t.coins > 0) finished = true;
    else await tap(40 + (i * 97) % 280, 60 + (i * 53) % 560);
    await page.waitForTimeout(200);
  }
  const menu = await waitFor('the menu again', t => t.state === 'HeroStateMenu', 20);
  if (!(menu.coins > 0)) throw new Error('no coins were counted in');
  await page.waitForTimeout(500);  // the store's copy to the page's storage
  await page.reload();
  const after = await waitFor('the menu after a reload', t => t.state === 'HeroStateMenu');
  if (after.coins !== menu.coins) throw new Error('coins after reload ' + after.coins + ', expected ' + menu.coins);
  console.log('coins kept across a reload: ' + after.coins);
  if (errors.length) throw new Error(errors.length + ' console errors, the first: ' + errors.slice(0, 3).join(' | '));
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

main().then(() => console.log('browser test passed'), e => { console.error('browser test failed: ' + e.message); process.exit(1); });
