// One game on every platform. A phone session of random touches, through runs, the shop and the settings,
// is recorded by the page, saved with its button and replayed by the desktop binary headless: the desktop's
// trace must be the page's own, line for line. The other way, a session recorded in a desktop window
// (under a virtual display) is watched in the page through a link: the page's trace must be the window's,
// and the player's own coins are untouched by it.
// Run from browser-test.js; ZUBO_NATIVE names the desktop binary.
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const framesToPlay = 4000;

// The players' dice, seeded: the same touches every time, though the frames they land on follow the
// machine's pace, so each run plays its own session.
function dice(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = Math.imul(s ^ (s >>> 15), 1 | s);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The trace lines of the frames run since the last call (the page opened with "?trace").
async function takeTrace(page) {
  return page.evaluate(() => Module.UTF8ToString(Module._zubo_trace_lines()));
}

function lines(text) {
  return text.split('\n').filter(l => l.length);
}

// The first line where two traces differ, said with the fields that differ, or null.
function firstDifference(ours, theirs, what) {
  const n = Math.min(ours.length, theirs.length);
  for (let i = 0; i < n; ++i) {
    if (ours[i] === theirs[i]) continue;
    const a = JSON.parse(ours[i]), b = JSON.parse(theirs[i]);
    const fields = Object.keys(a).filter(k => JSON.stringify(a[k]) !== JSON.stringify(b[k]));
    return what + ' differ first at frame ' + a.frame + ' in ' + fields.map(k => k + ': ' + JSON.stringify(a[k]).slice(0, 120) +
           ' against ' + JSON.stringify(b[k]).slice(0, 120)).join('; ');
  }
  return null;
}

// What a trace went through: its screens and mini-games.
function visited(trace) {
  return [...new Set(trace.map(l => JSON.parse(l).state))].sort();
}

// "Menu 1, Coins 130, ...": each state the trace enters and the frame it does.
function route(trace) {
  const steps = [];
  for (const l of trace) {
    const t = JSON.parse(l);
    const name = t.state.replace(/^HeroState/, '');
    if (!steps.length || steps[steps.length - 1][0] !== name) steps.push([name, t.frame]);
  }
  return steps.map(s => s.join(' ')).join(', ');
}

function native(args, env = {}) {
  return execFileSync(process.env.ZUBO_NATIVE, args, { env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
}

// Random touches on a phone until `frames` frames have run and a run has ended: taps, holds and drags anywhere (a little
// beyond the board too), Escape now and then, the page hidden and shown; at the menu the shop first, then
// the settings, then mostly the play arrow.
async function playAtRandom(page, frames, roll) {
  const cdp = await page.context().newCDPSession(page);
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / 360, box.height / 640);
  const at = (x, y) => [{ x: box.x + box.width / 2 + (x - 180) * scale, y: box.y + box.height / 2 + (y - 320) * scale }];
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : at(x, y) });
  let trace = [];  // every frame's line, as the page gives them
  const seen = new Set();
  // On past `frames` until a run has ended: a mini-game held out by chance takes a while longer.
  for (let frame = 0; frame < frames || (!seen.has('HeroStateDone') && frame < 3 * frames);) {
    trace = trace.concat(lines(await takeTrace(page)));
    const last = trace.length ? JSON.parse(trace[trace.length - 1]) : { state: '', frame: 0 };
    frame = last.frame;
    const r = roll();
    let x = -20 + roll() * 400, y = -20 + roll() * 680;
    seen.add(last.state);
    if (last.state === 'HeroStateDone' && r < 0.6) [x, y] = [260, 356];  // Finish: on to another run
    if (last.state === 'HeroStateMenu')
      [x, y] = !seen.has('HeroStateCoins') ? [80, 580] : !seen.has('HeroStateSettings') ? [260, 580] : r < 0.8 ? [180, 320] : [80, 580];
    const away = last.state === 'HeroStateCoins' || last.state === 'HeroStateSettings' ? 0.1 : 0.03;
    if (r < away) {
      await page.keyboard.press('Escape');
    } else if (r < 0.04) {
      await page.evaluate(() => { Module._zubo_foreground(0); Module._zubo_foreground(1); });
    } else {
      await touch('touchStart', x, y);
      const moves = r < 0.8 ? 0 : Math.floor(roll() * 8);
      for (let i = 0; i < moves; ++i) {
        x += roll() * 30 - 15;
        y += roll() * 30 - 15;
        await page.waitForTimeout(16);
        await touch('touchMove', x, y);
      }
      if (r > 0.7) await page.waitForTimeout(roll() * 400);
      await touch('touchEnd');
    }
    await page.waitForTimeout(40 + roll() * 300);
  }
  await cdp.detach();
  return trace;
}

// Browser to desktop: the page's recording, as saved by its button and as kept in its storage, replays
// natively to the page's own trace. What was played.
async function browserToDesktop(context, url, folder) {
  const page = await context.newPage();
  await page.goto(url + '?trace&seed=4242');
  await page.waitForFunction(() => window.Module && Module.calledRun && Module._zubo_trace && Module.UTF8ToString(Module._zubo_trace()),
                             null, { timeout: 30000 });
  const played = await playAtRandom(page, framesToPlay, dice(33));
  const download = page.waitForEvent('download');
  await page.locator('#save-session').click();
  // The rest of the page's trace and its recording at one moment, between two frames.
  const taken = await page.evaluate(() => ({ trace: Module.UTF8ToString(Module._zubo_trace_lines()),
                                             recording: Module.UTF8ToString(Module._zubo_recording()) }));
  const trace = played.concat(lines(taken.trace));
  const recording = taken.recording;
  const saved = fs.readFileSync(await (await download).path(), 'utf8');
  if (!saved || !recording.startsWith(saved)) throw new Error('the saved session is not the page\'s recording');
  if (!/^# seed 4242\n# version [0-9]+\n/.test(recording)) throw new Error('the recording starts ' + JSON.stringify(recording.slice(0, 60)));
  const pointers = recording.split('\n').filter(l => / (down|up|move) /.test(l));
  const long = pointers.find(l => !/^[0-9]+ (down|up|move) -?[0-9]+(\.[0-9]{1,2})? -?[0-9]+(\.[0-9]{1,2})?$/.test(l));
  if (long) throw new Error('a touch is recorded finer than a hundredth of a unit: ' + long);
  const kept = await page.evaluate(() => { const k = zuboSessions.keptKeys(); return k.length ? localStorage.getItem(k[k.length - 1]) : ''; });
  if (!kept || !recording.startsWith(kept)) throw new Error('the page keeps no copy of its session');
  const link = await page.evaluate(text => zuboSessions.link(text), recording);
  const coins = JSON.parse(trace[trace.length - 1]).coins;
  await page.waitForTimeout(500);  // the store's copy to the page's storage
  await page.close();

  const frames = JSON.parse(trace[trace.length - 1]).frame;
  if (trace.length !== frames || JSON.parse(trace[0]).frame !== 1) throw new Error('the page\'s trace has ' + trace.length + ' lines for ' + frames + ' frames');
  const input = path.join(folder, 'browser-session.txt'), output = path.join(folder, 'desktop-replay.jsonl');
  fs.writeFileSync(input, recording);
  native(['--headless', '--frames', String(frames), '--input', input, '--trace', output], { HOME: folder, XDG_DATA_HOME: path.join(folder, 'data') });
  const desktop = lines(fs.readFileSync(output, 'utf8'));
  const difference = firstDifference(trace, desktop, 'the page\'s trace and the desktop\'s replay of its recording');
  if (difference) throw new Error(difference);
  if (desktop.length !== trace.length) throw new Error('the desktop replayed ' + desktop.length + ' frames of ' + trace.length);
  const states = visited(trace);
  for (const needed of ['HeroStateCoins', 'HeroStateSettings', 'HeroStateDone'])
    if (!states.includes(needed)) throw new Error('the random session never reached ' + needed + ': ' + states.join(', '));
  console.log('browser to desktop: ' + frames + ' frames identical (' + route(trace) + '); recording ' +
              Buffer.byteLength(recording) + ' bytes, ' + recording.split('\n').length + ' lines, as a link ' + link.length + ' characters');
  return { coins };
}

// Desktop to browser: a window's session (a player's settings with 37 coins, random events fed in) is
// watched in the page through its link, and gives the window's trace; the player's own coins stay theirs.
async function desktopToBrowser(context, url, folder, playerCoins) {
  const roll = dice(77);
  const frames = 2400;
  let script = '';
  for (let f = 30; f < frames - 100; f += 5 + Math.floor(roll() * 40)) {
    const x = Math.round(roll() * 3600) / 10, y = Math.round(roll() * 6400) / 10;
    const hold = roll() < 0.2 ? 1 + Math.floor(roll() * 40) : 1;
    script += f + ' down ' + x + ' ' + y + '\n' + (hold > 1 ? (f + 1) + ' move ' + (x + 3) + ' ' + (y - 2) + '\n' : '') + (f + hold) + ' up ' + x + ' ' + y + '\n';
    if (roll() < 0.02) script += (f + hold) + ' key escape\n';
    f += hold;
  }
  const store = path.join(folder, 'desktop-store');
  fs.mkdirSync(store);
  fs.writeFileSync(path.join(store, 'Zubo_config'), '# Zubo settings\ngamePoints=37\n# end\n');
  fs.writeFileSync(path.join(folder, 'desktop-input.txt'), script);
  const recording = path.join(folder, 'desktop-session.txt'), windowTrace = path.join(folder, 'desktop-window.jsonl');
  execFileSync('xvfb-run', ['-a', '-s', '-screen 0 480x800x24', process.env.ZUBO_NATIVE, '--frames', String(frames), '--seed', '515',
                            '--store', store, '--input', path.join(folder, 'desktop-input.txt'), '--record', recording, '--trace', windowTrace],
               { env: { ...process.env, SDL_AUDIODRIVER: 'dummy' }, stdio: ['ignore', 'pipe', 'pipe'] });
  const text = fs.readFileSync(recording, 'utf8');
  const desktop = lines(fs.readFileSync(windowTrace, 'utf8'));

  const page = await context.newPage();
  await page.goto(url);
  const link = await page.evaluate(t => zuboSessions.link(t), text);
  await page.goto(url + '?trace' + link.slice(link.indexOf('#')));
  await page.locator('#sessions.watch #watch-status').waitFor({ timeout: 30000 });
  let watched = [];
  for (const until = Date.now() + 120000; ; await page.waitForTimeout(200)) {
    const status = await page.locator('#watch-status').textContent().catch(() => '');
    watched = watched.concat(lines(await takeTrace(page).catch(() => '')));
    if (/ended/.test(status)) break;
    if (Date.now() > until) throw new Error('the watched recording never ended: ' + status);
  }
  watched = watched.concat(lines(await takeTrace(page)));
  const compared = Math.min(watched.length, desktop.length);
  if (compared < frames - 200) throw new Error('the page showed ' + watched.length + ' frames of the window\'s ' + desktop.length);
  const difference = firstDifference(watched.slice(0, compared), desktop.slice(0, compared), 'the window\'s trace and the page\'s showing of its recording');
  if (difference) throw new Error(difference);
  if (JSON.parse(watched[0]).coins !== 37) throw new Error('the page watched from ' + JSON.parse(watched[0]).coins + ' coins, not the recording\'s 37');
  // At its end the page goes back to play, with the player's own store.
  await page.waitForURL(u => !u.hash, { timeout: 10000 });
  await page.waitForFunction(() => window.Module && Module.calledRun && Module._zubo_trace &&
                             JSON.parse(Module.UTF8ToString(Module._zubo_trace()) || '{"frame":0}').frame > 10, null, { timeout: 30000 });
  const back = JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._zubo_trace())));
  if (back.coins !== playerCoins) throw new Error('after watching, the player has ' + back.coins + ' coins, not their ' + playerCoins);
  await page.close();
  console.log('desktop to browser: ' + compared + ' frames of a window\'s session watched through a ' + link.length +
              '-character link (' + Buffer.byteLength(text) + ' bytes raw) identical (' + route(watched.slice(0, compared)) +
              '); the player\'s ' + playerCoins + ' coins untouched');
}

// A damaged link, and a link to a recording of another version, are refused on the loading screen, whose
// foot saves the last session kept and whose Try again plays; a file picked is watched, and Play goes back
// to the player's game.
async function refusedAndPicked(context, url, recordingFile, playerCoins) {
  const page = await context.newPage();
  await page.goto(url);
  const older = fs.readFileSync(recordingFile, 'utf8').replace(/^# version [0-9]+$/m, '# version 0');
  const link = await page.evaluate(t => zuboSessions.link(t), older);
  for (const damaged of ['A', 'aGVsbG8']) {  // not base64; base64 of "hello", not deflated
    await page.goto('about:blank');  // a new load, not a move within the page
    await page.goto(url + '#watch=' + damaged);
    await page.locator('#loading.failed #retry').waitFor({ timeout: 30000 });
    const text = await page.locator('#message').textContent();
    if (text !== 'This recording cannot be shown.') throw new Error('a damaged link shows: ' + text);
  }
  await page.goto('about:blank');
  await page.goto(url + link.slice(link.indexOf('#')));
  await page.locator('#loading.failed #retry').waitFor({ timeout: 30000 });
  const said = (await page.locator('#message').textContent()) + ' / ' + (await page.locator('#cause').textContent());
  if (!/^This recording cannot be shown\. \/ recorded by an older build/.test(said)) throw new Error('an older recording is refused with: ' + said);
  // The error screen's foot saves the last session kept: the one the page went back to after watching.
  const download = page.waitForEvent('download');
  await page.locator('#save-last').click();
  const last = fs.readFileSync(await (await download).path(), 'utf8');
  const newest = await page.evaluate(() => localStorage.getItem(zuboSessions.keptKeys().pop()));
  if (!/^# seed [0-9]+\n# version /.test(last) || last !== newest) throw new Error('the error screen saved ' + JSON.stringify(last.slice(0, 40)));
  await page.locator('#retry').click();
  await page.waitForFunction(() => window.Module && Module.calledRun && Module._zubo_trace && Module.UTF8ToString(Module._zubo_trace()), null,
                             { timeout: 30000 });
  await page.locator('#watch-file').setInputFiles(recordingFile);
  await page.locator('#sessions.watch #watch-status').waitFor({ timeout: 30000 });
  const start = JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._zubo_trace())));
  if (start.coins !== 37) throw new Error('the picked recording is watched from ' + start.coins + ' coins, not its own 37');
  await page.locator('#watch-play').click();
  await page.waitForFunction(coins => window.Module && Module.calledRun && Module._zubo_trace && !document.querySelector('#sessions.watch') &&
                             JSON.parse(Module.UTF8ToString(Module._zubo_trace()) || '{"coins":-1}').coins === coins, playerCoins, { timeout: 30000 });
  await page.close();
  console.log('damaged links and a recording of an older build are refused: "' + said + '"; a picked file is watched from its own settings and Play goes back to play');
}

async function recordings(browser, { url, phone }) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zubo-recordings-'));
  const context = await browser.newContext(phone);
  try {
    const { coins } = await browserToDesktop(context, url, folder);
    await desktopToBrowser(context, url, folder, coins);
    await refusedAndPicked(context, url, path.join(folder, 'desktop-session.txt'), coins);
  } finally {
    await context.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

module.exports = { recordings };
