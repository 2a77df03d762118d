// The page's practice tools in a real browser: node tests/web/practice_test.mjs SITE_FOLDER
// Headless chromium with a fake microphone that says a sentence of the demo lesson in a voice of
// another maker than the demo's (festival's), on a phone's screen with touch.
import { after, afterEach, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Browser, serve } from './browser.mjs';

const site = process.argv[2];
const here = dirname(fileURLToPath(import.meta.url));
const demo = join(site, 'demo');
const work = mkdtempSync(join(tmpdir(), 'vellumo-web-practice-'));
const take = join(work, 'take.wav');
const downloads = join(work, 'downloads');

const kStarted = `window.vellumoPage && window.vellumoPage.started && window.vellumoPage.page.paints > 0
  && document.getElementById('player').readyState >= 1`;
const text = (id) => `document.getElementById('${id}').textContent`;
// What shadowing's strip says, as last drawn.
const kStripSays = `(window.vellumoPage.page.practice.drawn.shadowing || [])
  .filter((step) => step.text !== undefined).map((step) => step.text).join(' ')`;
const kPhone = { width: 390, height: 844, mobile: true };

let server;
let browser;
let tabs = [];

async function openPage(options = kPhone) {
  const tab = await browser.open(server.url, options);
  tabs.push(tab);
  await browser.send('Browser.setDownloadBehavior',
    { behavior: 'allow', downloadPath: downloads, browserContextId: tab.browserContextId });
  await tab.until(kStarted, 'the demo lesson on the board');
  return tab;
}

// A file the browser downloaded into the downloads folder, once it is whole: the first named
// `name` (or named as the browser names a second download of it) whose bytes satisfy `wanted`.
async function downloaded(name, wanted = () => true) {
  const stem = name.replace(/\.[^.]*$/, '');
  for (const end = Date.now() + 10000; Date.now() < end;) {
    for (const file of readdirSync(downloads)) {
      if (!file.startsWith(stem) || file.endsWith('.crdownload')) continue;
      const bytes = readFileSync(join(downloads, file));
      if (wanted(bytes)) return bytes;
    }
    await new Promise((done) => setTimeout(done, 50));
  }
  throw new Error(`timed out waiting for the download ${name} (downloaded: ${readdirSync(downloads)})`);
}

before(async () => {
  mkdirSync(downloads);
  const spoken = spawnSync(join(here, '..', '..', 'scripts', 'speak_take.sh'),
    [take, 'festival:cmu_us_slt_arctic_hts', '0', '0.3', 'Hello, Mia. Where are you going?']);
  assert.equal(spoken.status, 0, String(spoken.stderr));
  server = await serve(site);
  browser = Browser.launch(['--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream',
    `--use-file-for-fake-audio-capture=${take}`]);
});

afterEach(async () => {
  await Promise.all(tabs.map((tab) => tab.close()));
  tabs = [];
});

after(async () => {
  await browser.close();
  await server.close();
  rmSync(work, { recursive: true, force: true });
});

describe('shadowing with the microphone', () => {
  test('records a take after the speaker, scores it, plays it back, and keeps it over a reload', async () => {
    const tab = await openPage();
    const menu = JSON.stringify(await tab.eval('window.vellumoPage.menu()'));
    assert.match(menu, /跟读/);
    await tab.press('F5', { code: 'F5', keyCode: 116 });
    await tab.until(`!document.getElementById('shadowing').hidden`, 'shadowing\'s strip');
    // On a phone the thumb bar offers the take where 点读 stands.
    assert.equal(await tab.eval(`document.getElementById('takeThumb').hidden`), false);
    assert.equal(await tab.eval(`document.getElementById('pointThumb').hidden`), true);
    await tab.until(`/录音中/.test(${kStripSays})`, 'the take recording after the line', 20000);
    await tab.until(`/得分 \\d+/.test(${kStripSays})`, 'the take scored', 20000);
    const strip = await tab.eval('window.vellumoPage.page.practice.drawn.shadowing');
    const takeColumns = strip.filter((step) => step.columns && step.colour === '#3c9650');
    assert.equal(takeColumns.length, 1, 'the take drawn under the speaker');
    assert.ok(takeColumns[0].columns.some((end, i) => i % 2 === 1 && end - takeColumns[0].columns[i - 1] > 4),
      'the take has sound in it');

    // The take handed to the browser to play, as long as it was recorded.
    await tab.eval(`(() => { const practice = window.vellumoPage.page.practice;
      const play = practice.playTake;
      practice.playTake = (player, samples) => { window.takeLength = samples.length; play(player, samples); };
    })()`);
    await tab.eval(`document.getElementById('takeThumb').click()`);
    await tab.until('window.takeLength > 16000', 'the take played back');

    await tab.reload();
    await tab.until(kStarted, 'the page again');
    await tab.press('F5', { code: 'F5', keyCode: 116 });
    await tab.until(`/共 1 次/.test(${kStripSays})`, 'the take kept', 20000);
    // In the origin's private files, not the small storage that dictation's progress is in.
    assert.ok(await tab.eval(`VellumoKept.learnerFiles().then((files) =>
      files.some((file) => file.path.startsWith('takes/') && file.bytes.length > 8000))`));
    assert.deepEqual(tab.errors, []);
  });

  test('once the speech engine is fetched, the lesson\'s words are found and a take is rated word by word', async () => {
    const tab = await openPage();
    await tab.until('window.vellumoPage.page.speechAt > 0', 'the speech engine and its model', 30000);
    assert.match(await tab.eval(text('speechState')), /语音模型已载入/);
    // The lesson's words found: the caption said so while it worked, and says the tips again.
    await tab.until(`!/正在找出/.test(${text('readingWindowCaption')})`, 'the words found', 30000);
    await tab.press('F5', { code: 'F5', keyCode: 116 });
    await tab.until(`/得分 \\d+/.test(${kStripSays})`, 'the take scored', 20000);
    const strip = await tab.eval('window.vellumoPage.page.practice.drawn.shadowing');
    const said = strip.filter((step) => step.fill && step.colour === '#2e9e44');
    assert.ok(said.length >= 4, `the words said marked under the take (${said.length})`);
    assert.match(await tab.eval(kStripSays), /逐词/, 'words offered one by one');
    assert.deepEqual(tab.errors, []);
  });

  test('the speech engine is kept for offline use once it has been loaded', async () => {
    const tab = await openPage();
    await tab.until('window.vellumoPage.page.speechAt > 0', 'the speech engine and its model', 30000);
    await tab.until(`caches.keys().then((names) => names.find((name) => name.startsWith('vellumo-speech-')))
      .then((name) => name && caches.open(name)).then((cache) => cache && cache.keys())
      .then((keys) => !!keys && keys.length >= 11)`, 'the engine and model kept', 30000);
    await server.close();
    try {
      await tab.reload();
      await tab.until(kStarted, 'the page from the cache');
      await tab.until('window.vellumoPage.page.speechAt > 0', 'the engine from the cache', 30000);
    } finally {
      server = await serve(site);
    }
    assert.deepEqual(tab.errors, []);
  });

  test('a speech model that cannot be fetched is said, and fetched once the network is back', async () => {
    const tab = await browser.open('about:blank', kPhone);
    tabs.push(tab);
    await tab.send('Network.enable');
    await tab.send('Network.setBlockedURLs', { urls: ['*/speech/*'] });
    await tab.navigate(server.url);
    await tab.until(kStarted, 'the demo lesson on the board');
    await tab.until(`/语音模型没有载入/.test(${text('speechState')})`, 'the model said not fetched', 30000);
    await tab.send('Network.setBlockedURLs', { urls: [] });
    await tab.eval(`dispatchEvent(new Event('online'))`);
    await tab.until('window.vellumoPage.page.speechAt > 0', 'the model fetched once online', 30000);
    assert.deepEqual(tab.errors, [], 'no failure left unheard');
  });

  test('a microphone refused is said plainly, and shadowing ends', async () => {
    const tab = await openPage();
    await tab.eval(`navigator.mediaDevices.getUserMedia = () =>
      Promise.reject(new DOMException('refused', 'NotAllowedError'))`);
    await tab.press('F5', { code: 'F5', keyCode: 116 });
    await tab.until(`/麦克风没有得到允许/.test(${text('readingWindowCaption')} + ${kStripSays})`,
      'the refusal said', 20000);
    assert.deepEqual(tab.errors, []);
  });
});

describe('lines for any recording, and the timing editor', () => {
  test('a recording without text gets lines; saved, the text comes as a download and stays with the lesson', async () => {
    const given = join(work, 'talk.mp3');
    copyFileSync(join(demo, 'At the Library.mp3'), given);
    const tab = await openPage({ width: 1280, height: 800 });
    await tab.chooseFiles('#filesInput', [given]);
    await tab.until(`/已自动分句 \\(\\d+\\)/.test(${text('readingWindowCaption')})`, 'lines made', 20000);
    const count = Number(/已自动分句 \((\d+)\)/.exec(await tab.eval(text('readingWindowCaption')))[1]);
    assert.ok(count >= 8, `${count} lines for the demo's 16`);
    await tab.press('F2', { code: 'F2', keyCode: 113 });
    await tab.until(`!document.getElementById('waveform').hidden &&
      (window.vellumoPage.page.practice.drawn.waveform || []).some((step) => step.columns)`,
    'the waveform under the board', 20000);
    await tab.press('s', { code: 'KeyS', keyCode: 83, modifiers: 2 });
    const saved = (await downloaded('talk.lrc')).toString('utf8');
    const times = [...saved.matchAll(/^\uFEFF?\[(\d\d):(\d\d\.\d\d)\]/gm)]
      .map(([, minutes, seconds]) => Number(minutes) * 60 + Number(seconds));
    assert.equal(times.length, count);
    assert.ok(times.every((time, i) => i === 0 || time > times[i - 1]), saved);

    // A text pasted (the browser's paste, as Ctrl+V gives it) is placed on the recording's
    // sentences, and saved with them.
    await tab.eval(`(() => { const text = new DataTransfer();
      text.setData('text/plain', 'Hello, Mia. Where are you going?\\nI am going to the library.');
      document.body.dispatchEvent(new ClipboardEvent('paste', { clipboardData: text, bubbles: true }));
    })()`);
    await tab.until(`/\\(2\\)/.test(${text('readingWindowCaption')})`, 'the two lines placed', 20000);
    await tab.press('s', { code: 'KeyS', keyCode: 83, modifiers: 2 });
    const pasted = (await downloaded('talk.lrc', (bytes) => /Hello/.test(bytes))).toString('utf8');
    assert.match(pasted, /\]Hello, Mia\. Where are you going\?\r?\n/);
    assert.match(pasted, /\]I am going to the library\./);

    // The lesson kept on the device has its text now, after a reload too.
    const keptText = `VellumoKept.all().then((kept) => kept.some((lesson) =>
      lesson.files.some((file) => file.path === 'talk.lrc')))`;
    await tab.until(keptText, 'the text kept with the lesson');
    await tab.reload();
    await tab.until(kStarted, 'the page again');
    assert.equal(await tab.eval(keptText), true);
    assert.deepEqual(tab.errors, []);
  });

  test('an edit of a GBK lesson text is saved in GBK, only the edited time changed', async () => {
    const tab = await openPage({ width: 1280, height: 800 });
    await tab.eval(`document.getElementById('player').currentTime = 10`);
    await tab.press('F2', { code: 'F2', keyCode: 113 });
    await tab.until(`(window.vellumoPage.page.practice.drawn.waveform || []).some((step) => step.columns)`,
      'the waveform under the board', 20000);
    await tab.press('ArrowRight', { code: 'ArrowRight', keyCode: 39, modifiers: 2 });
    // An edit not saved: a reload or a closed tab is asked about first.
    const kLeaveAsked = `(() => { const leave = new Event('beforeunload', { cancelable: true });
      window.dispatchEvent(leave); return leave.defaultPrevented; })()`;
    assert.equal(await tab.eval(kLeaveAsked), true);
    await tab.press('s', { code: 'KeyS', keyCode: 83, modifiers: 2 });
    const saved = await downloaded('At the Library.lrc');
    assert.equal(await tab.eval(kLeaveAsked), false);
    const original = readFileSync(join(demo, 'At the Library.lrc'));
    const gbk = new TextDecoder('gbk');
    const savedLines = gbk.decode(saved).split(/\r?\n/);
    const originalLines = gbk.decode(original).split(/\r?\n/);
    assert.equal(savedLines.length, originalLines.length);
    const changed = savedLines.filter((line, i) => line !== originalLines[i]);
    assert.equal(changed.length, 1, changed.join('\n'));
    assert.match(changed[0], /^\[00:09\.\d\d\]Mia: I'm going to the library\.$/);
    assert.deepEqual(tab.errors, []);
  });
});
