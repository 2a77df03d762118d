// The recording on its true timeline in a real browser:
//   node tests/web/timeline_test.mjs SITE_FOLDER CLICKS_FOLDER
// CLICKS_FOLDER holds scripts/make_click_recordings.sh's recordings of two clicks at known times
// (clicks.txt, in ms). The sound the page decodes for the program, and the sound the <audio>
// gives while the play clock stands at a click, are held to those times.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Browser, serve } from './browser.mjs';

const site = process.argv[2];
const clicks = process.argv[3];
const work = mkdtempSync(join(tmpdir(), 'vellumo-web-timeline-'));
const kClicksMs = readFileSync(join(clicks, 'clicks.txt'), 'utf8').trim().split('\n').map(Number);
const kToleranceMs = 5;
// Every recording the script makes, with how long one of its frames lasts (its decoder's unit).
const kRecordings = [
  { file: 'click-16000.mp3', frameMs: 576 / 16 },
  { file: 'click-22050.mp3', frameMs: 576 / 22.05 },
  { file: 'click-44100.mp3', frameMs: 1152 / 44.1 },
  { file: 'click-lame-44100.mp3', frameMs: 1152 / 44.1 },
  { file: 'click.m4a', frameMs: 0 },
];
// The 16 kHz sound they were made from: no encoder came near it, so where the <audio> sounds its
// clicks is the listening's own delay.
const kPlain = { file: 'click.wav', frameMs: 0 };

const kStarted = `window.vellumoPage && window.vellumoPage.started && window.vellumoPage.page.paints > 0
  && document.getElementById('player').readyState >= 1`;
const kPosition = 'window.vellumoPage.page.audio.position()';
const kPaused = `document.getElementById('player').paused`;

let server;
let browser;

async function openPage() {
  const tab = await browser.open(server.url);
  await tab.until(kStarted, 'the demo lesson on the board');
  return tab;
}

before(async () => {
  server = await serve(site);
  browser = Browser.launch();
});

after(async () => {
  await browser.close();
  await server.close();
  rmSync(work, { recursive: true, force: true });
});

// Where each click's peak lies in `samples` at `rate`: the greatest sample of each half of the
// recording, the first click being in the first half.
function clickPeaksMs(samples, rate) {
  const half = Math.floor(samples.length / 2);
  const greatest = (from, to) => {
    let best = from;
    for (let i = from; i < to; ++i) if (samples[i] > samples[best]) best = i;
    return best;
  };
  return [greatest(0, half), greatest(half, samples.length)].map((i) => (i * 1000) / rate);
}

describe('the sound decoded for the program', () => {
  // In the page: the recording is put in its file system and decoded by the page's decoder port
  // for a decoder of its own, and what the page hands the program is caught on its way in.
  const decodeInPage = (name, base64) => `(async () => {
    const M = window.vellumoPage.module();
    const path = '/timeline-${name}';
    M.FS.writeFile(path, Uint8Array.from(atob('${base64}'), (c) => c.charCodeAt(0)));
    const kDecoder = 1e6;
    const pieces = [];
    const piece = M._vellumo_sound_piece;
    const finished = M._vellumo_sound_finished;
    try {
      return await new Promise((resolve) => {
        M._vellumo_sound_piece = (decoder, decoding, at, count) => {
          if (decoder !== kDecoder) return piece(decoder, decoding, at, count);
          pieces.push(M.HEAPF32.slice(at >> 2, (at >> 2) + count));
        };
        M._vellumo_sound_finished = (decoder, decoding, decoded) => {
          if (decoder !== kDecoder) return finished(decoder, decoding, decoded);
          const samples = new Float32Array(pieces.reduce((sum, part) => sum + part.length, 0));
          pieces.reduce((at, part) => { samples.set(part, at); return at + part.length; }, 0);
          // The program's sound is one channel at 16 kHz.
          resolve({ decoded, peaks: (${clickPeaksMs.toString()})(samples, 16000) });
        };
        window.vellumoPage.page.practice.decodeSound(kDecoder, 1, path);
      });
    } finally {
      M._vellumo_sound_piece = piece;
      M._vellumo_sound_finished = finished;
    }
  })()`;

  let tab;
  before(async () => { tab = await openPage(); });
  after(() => tab.close());

  for (const { file } of [...kRecordings, kPlain]) {
    test(`${file}: every click where it was made, within 5 ms`, async () => {
      const base64 = readFileSync(join(clicks, file)).toString('base64');
      const { decoded, peaks } = await tab.eval(decodeInPage(file, base64));
      assert.equal(decoded, 1, `${file} decoded`);
      for (const [i, clickMs] of kClicksMs.entries()) {
        assert.ok(Math.abs(peaks[i] - clickMs) <= kToleranceMs,
          `${file}: click ${i + 1} at ${peaks[i].toFixed(1)} ms, made at ${clickMs} ms`);
      }
      assert.deepEqual(tab.errors, []);
    });
  }
});

// Listens to the page's <audio> (through an audio graph of the test's own, at 48 kHz) and to the play clock the program reads: `window.ear.heard()` says where the clock
// stood, in ms, as each click since `reset()` sounded. The clock is read on the page's thread
// against the listening's; their difference holds still between seeks, so its median over the
// time after the click, taken with the click's place in the sound, gives the clock at the click.
function installEar(listenerSource) {
  return (async () => {
    const element = document.getElementById('player');
    const context = new AudioContext({ sampleRate: 48000 });
    const url = URL.createObjectURL(new Blob([listenerSource], { type: 'text/javascript' }));
    await context.audioWorklet.addModule(url);
    const node = new AudioWorkletNode(context, 'click-listener');
    context.createMediaElementSource(element).connect(node).connect(context.destination);
    await context.resume();
    const ear = { clicks: [], gaps: [], seeks: 0 };
    node.port.onmessage = (event) => ear.clicks.push(event.data / context.sampleRate);
    element.addEventListener('seeking', () => { ear.seeks += 1; });
    const read = () => {
      if (!element.paused && element.readyState >= 3) {
        const clock = window.vellumoPage.page.audio.position();
        ear.gaps.push([context.currentTime, clock - context.currentTime]);
      }
      setTimeout(read, 1);
    };
    read();
    ear.reset = () => { ear.clicks = []; ear.gaps = []; ear.seeks = 0; };
    ear.heard = () => ear.clicks.map((at) => {
      const after = ear.gaps.filter(([when]) => when > at).map(([, gap]) => gap)
        .sort((a, b) => a - b);
      return after.length < 10 ? NaN : (at + after[Math.floor(after.length / 2)]) * 1000;
    });
    window.ear = ear;
  })();
}

// In the listening's own thread: each click's peak, by its frame, once the sound is still again.
const kListener = `registerProcessor('click-listener', class extends AudioWorkletProcessor {
  constructor() { super(); this.best = -1; this.bestValue = 0; this.lastLoud = 0; }
  process([input]) {
    const channel = input[0];
    for (let i = 0; channel && i < channel.length; ++i) {
      if (channel[i] <= 0.1) continue;
      this.lastLoud = currentFrame + i;
      if (channel[i] > this.bestValue) {
        this.best = currentFrame + i;
        this.bestValue = channel[i];
      }
    }
    if (this.best >= 0 && currentFrame - this.lastLoud > sampleRate / 20) {
      this.port.postMessage(this.best);
      this.best = -1;
      this.bestValue = 0;
    }
    return true;
  }
});`;

describe('the recording as the <audio> plays it', () => {
  // A lesson of each recording: a line before each click, far enough before it that a seek to
  // the line plays up to the click, the first past the few milliseconds at the start that a
  // browser takes a seek into back to the start.
  const kLines = [0.35, 3.1];
  const lessonOf = (file) => {
    const folder = mkdtempSync(join(work, 'lesson-'));
    const stem = file.replace(/\.[^.]*$/, '');
    copyFileSync(join(clicks, file), join(folder, file));
    const line = (seconds, i) => `[00:${seconds.toFixed(2).padStart(5, '0')}]line ${i + 1}\n`;
    writeFileSync(join(folder, `${stem}.lrc`), kLines.map(line).join(''));
    return [join(folder, file), join(folder, `${stem}.lrc`)];
  };
  const pause = async (tab) => {
    await tab.eval(`document.getElementById('barPause').click()`);
    await tab.until(kPaused, 'the recording paused');
  };
  // Listens afresh while `start` has the page play, until `clicksHeard` clicks have sounded and
  // the clock stands at `untilSeconds`; then pauses.
  const listen = async (tab, what, start, clicksHeard, untilSeconds) => {
    await tab.eval('window.ear.reset()');
    await start();
    await tab.until(`window.ear.clicks.length >= ${clicksHeard} && ${kPosition} >= ${untilSeconds}`,
      `the clicks of ${what}`, 30000);
    await pause(tab);
    return tab.eval('window.ear.heard()');
  };
  // The program seeks, by a key, and the recording plays from there.
  const seekByKey = (tab, key, options) => async () => {
    await tab.press(key, options);
    await tab.until('window.ear.seeks > 0', `the seek of ${key}`);
    if (await tab.eval(kPaused)) await tab.eval(`document.getElementById('barPlay').click()`);
  };

  // Where the clock stood at each click: played from the start, after the program seeks to the
  // second line (the recording's second half) and to the first (its first half), and played again
  // after its end (the browser's own seek back to the start).
  async function clocksAtClicks(tab, file) {
    await pause(tab);
    const opened = await listen(tab, `${file} from the start`,
      () => tab.chooseFiles('#filesInput', lessonOf(file)), 2, kLines[1] + 0.45);
    const secondLine = await listen(tab, `${file} from its second line`,
      seekByKey(tab, 'r', { code: 'KeyR', keyCode: 82, text: 'r' }), 1, kLines[1] + 0.45);
    const firstLine = await listen(tab, `${file} from its first line`,
      seekByKey(tab, 'ArrowLeft', { code: 'ArrowLeft', keyCode: 37 }), 1, kLines[0] + 0.45);
    // A seek the page does not make, to its end.
    await tab.eval(`(() => { const player = document.getElementById('player');
      player.currentTime = player.duration - 0.2; player.play(); })()`);
    await tab.until(`document.getElementById('player').ended`, `the end of ${file}`);
    const again = await listen(tab, `${file} played again`,
      () => tab.eval(`document.getElementById('barPlay').click()`), 1, kLines[0] + 0.45);
    return [
      { how: 'played from its start', heard: opened, clicks: kClicksMs },
      { how: 'from its second line', heard: secondLine, clicks: [kClicksMs[1]], past: true },
      { how: 'from its first line', heard: firstLine, clicks: [kClicksMs[0]] },
      { how: 'played again after its end', heard: again, clicks: [kClicksMs[0]] },
    ];
  }

  let tab;
  let delayMs;
  before(async () => {
    tab = await openPage();
    await tab.eval(`(${installEar.toString()})(${JSON.stringify(kListener)})`);
    const [plain] = await clocksAtClicks(tab, kPlain.file);
    delayMs = plain.heard.reduce((sum, at, i) => sum + at - kClicksMs[i], 0) / plain.heard.length;
  });
  after(() => tab.close());

  // Past the middle of a constant-rate MP3, Chromium's seek lands up to a frame early by its own
  // estimate, which the page cannot see: that is the best its <audio> allows there.
  for (const { file, frameMs } of [kPlain, ...kRecordings]) {
    test(`${file}: the play clock stands at each click as it sounds`, async () => {
      for (const { how, heard, clicks: made, past } of await clocksAtClicks(tab, file)) {
        assert.equal(heard.length, made.length, `${file} ${how}: clicks heard ${heard}`);
        const earliest = -kToleranceMs - (past ? frameMs : 0);
        for (const [i, clickMs] of made.entries()) {
          const offMs = heard[i] - delayMs - clickMs;
          assert.ok(offMs >= earliest && offMs <= kToleranceMs,
            `${file} ${how}: the clock at ${(clickMs + offMs).toFixed(1)} ms as the click made ` +
            `at ${clickMs} ms sounded (the listening's own delay ${delayMs.toFixed(1)} ms taken ` +
            'off)');
        }
      }
      assert.deepEqual(tab.errors, []);
    });
  }
});
