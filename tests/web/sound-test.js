// The page's sound and its first load, measured: the sounds it makes from their recipes against the
// desktop's WAV files, the time from a tap to its sound, and a first visit on a slow phone network.
const fs = require('fs');
const path = require('path');

// The desktop's sounds, as the browser build's native tool rendered them beside the game.
const wavFolder = path.join(__dirname, '../../build-web/game/assets/sfx');

function wavSamples(file) {
  const bytes = fs.readFileSync(file);
  const samples = new Int16Array((bytes.length - 44) / 2);
  for (let i = 0; i < samples.length; ++i) samples[i] = bytes.readInt16LE(44 + 2 * i);
  return samples;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Every sound made in the page has its WAV file's length, and samples within a few steps of it: the two
// builds round the synthesiser's floating point alike but not always the same.
async function soundsMatchTheirFiles(env, browser) {
  const context = await browser.newContext(env.phone);
  const page = await context.newPage();
  await page.goto(env.url);
  await env.driver(page).waitFor('the first frame', t => t.frame >= 1);
  const names = fs.readdirSync(wavFolder).filter(f => f.endsWith('.wav')).map(f => f.slice(0, -4));
  if (names.length < 30) throw new Error('only ' + names.length + ' WAV files in ' + wavFolder);
  let worst = 0, differing = 0, total = 0;
  for (const name of names) {
    const made = await page.evaluate(name => {
      const count = Module._malloc(4);
      const at = Module.ccall('zubo_sound_samples', 'number', ['string', 'number'], [name, count]);
      const samples = Array.from(Module.HEAP16.subarray(at >> 1, (at >> 1) + Module.HEAP32[count >> 2]));
      Module._free(count);
      return samples;
    }, name);
    const file = wavSamples(path.join(wavFolder, name + '.wav'));
    if (made.length !== file.length) throw new Error(name + ': ' + made.length + ' samples made in the page, ' + file.length + ' in its file');
    for (let i = 0; i < file.length; ++i) {
      const d = Math.abs(made[i] - file[i]);
      if (d) ++differing;
      worst = Math.max(worst, d);
    }
    total += file.length;
  }
  if (worst > 8) throw new Error('a sound made in the page is ' + worst + ' steps of 32767 from its file');
  console.log('the ' + names.length + ' sounds made in the page have their files\' lengths (' + total + ' samples); ' +
              differing + ' samples differ, by at most ' + worst + ' of 32767');
  await context.close();
}

// The first sample louder than -34 dBFS of every block of 128 frames that has one, taken on the audio
// thread as the page sends it to the speakers, in the context's seconds; and each touch's time on that
// clock. (A lower mark would favour a lossy file, whose noise runs ahead of its sound.)
function recordOnsets() {
  window.zuboOnsets = [];
  window.zuboTouches = [];
  const processor = `registerProcessor('zubo-onsets', class extends AudioWorkletProcessor {
    process(inputs) {
      for (const channel of inputs[0] || []) {
        const i = channel.findIndex(v => Math.abs(v) > 0.02);
        if (i >= 0) { this.port.postMessage(currentTime + i / sampleRate); break; }
      }
      return true;
    }
  });`;
  const module = URL.createObjectURL(new Blob([processor], { type: 'application/javascript' }));
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const source = this, ctx = target.context;
      window.zuboContext = ctx;
      ctx.audioWorklet.addModule(module).then(() => {
        const node = new AudioWorkletNode(ctx, 'zubo-onsets');
        node.port.onmessage = e => window.zuboOnsets.push(e.data);
        connect.call(source, node);
        connect.call(node, ctx.destination);  // silent, but pulled by the graph for as long as it runs
      });
    }
    return connect.call(this, target, ...rest);
  };
  window.addEventListener('touchstart', () => {
    if (window.zuboContext) window.zuboTouches.push(window.zuboContext.currentTime);
  }, true);
}

// From a tap to the first sample of its sound: with the music off, the settings' Back and the menu's
// Settings are tapped in turn, and each plays its click.
async function tapToSound(env, browser, address) {
  const context = await browser.newContext(env.phone);
  await context.addInitScript(recordOnsets);
  const page = await context.newPage();
  const { waitFor, tap } = env.driver(page);
  const settle = async (name, state) => {
    await waitFor(name, t => t.state === state);
    await page.waitForTimeout(1500);  // its buttons faded in
  };
  const quiet = async () => {
    for (const until = Date.now() + 10000; Date.now() < until; await page.waitForTimeout(200)) {
      const heard = await page.evaluate(() => { const n = window.zuboOnsets.length; window.zuboOnsets = []; return n; });
      if (heard === 0) return;
    }
    throw new Error('the page never fell silent');
  };
  // The time to the first sound after a tap, or undefined when none came within a second.
  const heard = async (x, y) => {
    await quiet();
    await page.evaluate(() => { window.zuboTouches = []; window.zuboOnsets = []; });
    await tap(x, y);
    await page.waitForTimeout(1000);
    const { touched, onset } = await page.evaluate(() => ({ touched: window.zuboTouches[0], onset: window.zuboOnsets[0] }));
    if (touched === undefined) throw new Error('the tap at ' + x + ', ' + y + ' reached no touch listener');
    return onset === undefined ? undefined : (onset - touched) * 1000;
  };
  await page.goto(address);
  await settle('the menu', 'HeroStateMenu');
  await tap(240, 590);
  await settle('the settings', 'HeroStateSettings');
  await tap(180, 300);  // the music off
  const taps = [];
  for (let i = 0; i < 5; ++i) {
    taps.push(await heard(80, 500));  // back
    await settle('the menu again', 'HeroStateMenu');
    taps.push(await heard(240, 590));  // settings
    await settle('the settings again', 'HeroStateSettings');
  }
  const delays = taps.filter(d => d !== undefined);
  // A short click right before a screen changes can be lost when the page's thread is late to feed the
  // output: counted, not failed, as long as enough are heard for a median.
  if (delays.length < 3) throw new Error('only ' + delays.length + ' of ' + taps.length + ' taps were heard');
  const platform = await page.evaluate(() => ({ base: window.zuboContext.baseLatency, output: window.zuboContext.outputLatency,
                                                rate: window.zuboContext.sampleRate }));
  await context.close();
  return { delay: median(delays), all: delays, missed: taps.length - delays.length, platform };
}

// A first visit on a slow phone network (1.6 Mbit/s down, 750 kbit/s up, 150 ms): the bytes sent and the
// first frame, in milliseconds since the page was asked for.
async function slowFirstVisit(env, browser, address) {
  const context = await browser.newContext(env.phone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
  let sent = 0;
  page.on('response', async response => {
    const sizes = await response.request().sizes().catch(() => null);
    if (sizes) sent += sizes.responseBodySize;
  });
  const asked = Date.now();
  await page.goto(address);
  await env.driver(page).waitFor('the first frame on a slow network', t => t.frame >= 1, 60);
  const took = Date.now() - asked;
  await context.close();
  return { took, sent };
}

// Both measures, for this build and a previous one when its address is given, taken in turn.
async function soundAndLoadTimes(env, browser) {
  const builds = env.previousUrl ? [['previous', env.previousUrl], ['this build', env.url]] : [['this build', env.url]];
  for (const [name, address] of builds) {
    const t = await tapToSound(env, browser, address);
    console.log('tap to sound, ' + name + ': ' + t.delay.toFixed(1) + ' ms (median of ' + t.all.length + ': ' +
                t.all.map(d => d.toFixed(0)).join(', ') + (t.missed ? '; ' + t.missed + ' not heard' : '') + '); the platform reports base latency ' +
                (t.platform.base * 1000).toFixed(1) + ' ms, output latency ' + (t.platform.output * 1000).toFixed(1) +
                ' ms at ' + t.platform.rate + ' Hz');
  }
  const runs = builds.map(() => []);
  for (let i = 0; i < 3; ++i)
    for (let b = 0; b < builds.length; ++b) runs[b].push(await slowFirstVisit(env, browser, builds[b][1]));
  for (let b = 0; b < builds.length; ++b)
    console.log('first visit at 1.6 Mbit/s, 150 ms, ' + builds[b][0] + ' (medians of 3): first frame ' +
                median(runs[b].map(r => r.took)) + ' ms, ' + median(runs[b].map(r => r.sent)) + ' bytes sent');
}

module.exports = { soundsMatchTheirFiles, soundAndLoadTimes };
