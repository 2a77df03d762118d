// The web page in a real browser: node tests/web/page_test.mjs SITE_FOLDER
// Debian's chromium, headless, driven over the DevTools protocol; the page served from SITE_FOLDER.
import { after, afterEach, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Browser, serve } from './browser.mjs';
import { kPageSide, pageBmp, pageGif, pageInk, pagePng, readPng } from './page_pictures.mjs';

const site = process.argv[2];
const here = dirname(fileURLToPath(import.meta.url));
const demo = join(site, 'demo');
const work = mkdtempSync(join(tmpdir(), 'vellumo-web-test-'));

// The demo lesson's line times, in seconds.
const kLineTimes = [0.6, 3.9, 9.27, 11.49, 14.59, 16.36, 20.22, 23.11, 28.88, 32.04, 37.46, 40.76,
  46.76, 48.6, 50.74, 54.33];

// Where the board's red (current) line stands: its bounding box in canvas pixels, and how many
// red pixels it has; n 0 when no line is red.
const kRedLine = `(() => {
  const canvas = document.getElementById('board');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const box = { n: 0, left: 1e9, right: -1, top: 1e9, bottom: -1 };
  for (let i = 0; i < data.length; i += 4) {
    if (data[i] < 200 || data[i + 1] > 80 || data[i + 2] > 80) continue;
    const x = (i / 4) % canvas.width;
    const y = Math.floor(i / 4 / canvas.width);
    box.n += 1;
    box.left = Math.min(box.left, x); box.right = Math.max(box.right, x);
    box.top = Math.min(box.top, y); box.bottom = Math.max(box.bottom, y);
  }
  return box;
})()`;
const kTime = `document.getElementById('player').currentTime`;
const kStarted = `window.vellumoPage && window.vellumoPage.started && window.vellumoPage.page.paints > 0
  && document.getElementById('player').readyState >= 1`;
const text = (id) => `document.getElementById('${id}').textContent`;
// Where the recording's seeks went, from now on: read at the moment of each seek, so that a busy
// machine that reads the time late still sees where it jumped.
const kWatchSeeks = `(() => { const player = document.getElementById('player'); window.seeks = [];
  player.addEventListener('seeking', () => window.seeks.push(player.currentTime)); })()`;

let server;
let browser;
let tabs = [];

async function openPage(options) {
  const tab = await browser.open(server.url, options);
  tabs.push(tab);
  await tab.until(kStarted, 'the demo lesson on the board');
  return tab;
}

before(async () => {
  server = await serve(site);
  browser = Browser.launch();
});

// Each test's tabs close after it: a tab left playing would put the next one in the background.
afterEach(async () => {
  await Promise.all(tabs.map((tab) => tab.close()));
  tabs = [];
});

after(async () => {
  await browser.close();
  await server.close();
  rmSync(work, { recursive: true, force: true });
});

describe('the demo lesson', () => {
  test('plays: the clock advances, the red line moves down the lesson and a click jumps', async () => {
    const tab = await openPage();
    await tab.until(`${kTime} > 1.5`, 'the recording playing');
    const early = await tab.eval(kRedLine);
    assert.ok(early.n > 0, 'a red line on the board');
    await tab.until(`${kTime} > 4.5`, 'the second line');
    const later = await tab.eval(kRedLine);
    assert.ok(later.n > 0);
    assert.notDeepEqual([later.left, later.right, later.n], [early.left, early.right, early.n],
      'another line is red');
    assert.match(await tab.eval(text('playStateLabel')), /播放/);

    // Two lines below the red one: the recording jumps to that line's time.
    const board = await tab.eval(`(() => { const r = document.getElementById('board')
      .getBoundingClientRect(); return { left: r.left, top: r.top }; })()`);
    const before = await tab.eval(kTime);
    const middle = (later.top + later.bottom) / 2;
    await tab.eval(kWatchSeeks);
    await tab.click(board.left + (later.left + later.right) / 2, board.top + middle + 2 * 37);
    await tab.until(`window.seeks.length > 0`, 'the jump to a later line');
    const jumped = await tab.eval('window.seeks[0]');
    assert.ok(jumped > before + 3, `a jump forward (${before} → ${jumped})`);
    assert.ok(kLineTimes.some((time) => Math.abs(jumped - time) < 0.05),
      `the jump lands on a line's start (${jumped})`);

    // The player's own bar pauses it, and the program hears of it.
    await tab.eval(`document.getElementById('barPause').click()`);
    await tab.until(`/暂停/.test(${text('playStateLabel')})`, 'the program told of the pause');
    assert.deepEqual(tab.errors, []);
  });

  test('turns the page at its marker', async () => {
    const tab = await openPage();
    assert.equal(await tab.eval(text('pageCounter')), '1');
    const firstPage = await tab.eval(`document.getElementById('pagePicture').src`);
    await tab.eval(`document.getElementById('player').currentTime = 50.3`);
    await tab.until(`${text('pageCounter')} === '2'`, 'page 2 at 00:50');
    assert.notEqual(await tab.eval(`document.getElementById('pagePicture').src`), firstPage);
  });

  test('answers the learner keys, and keeps their settings over a reload', async () => {
    const tab = await openPage();
    const menu = async () => JSON.parse(await tab.eval('JSON.stringify(window.vellumoPage.menu())'));
    const ticked = async (entry) => {
      const found = (await menu()).find((item) => item?.text.startsWith(entry));
      return found && (found.ticked ? '1' : '0');
    };
    assert.equal(await ticked('点读模式'), '0');
    // In the line of 3.9 s, → starts the line of 9.27 s.
    await tab.eval(`document.getElementById('player').currentTime = 3.5`);
    await tab.until(`${kTime} > 5`, 'the line of 3.9 s');
    await tab.eval(kWatchSeeks);
    await tab.press('ArrowRight', { code: 'ArrowRight', keyCode: 39 });
    await tab.until(`window.seeks.length > 0`, 'the next line');
    assert.ok(Math.abs(await tab.eval('window.seeks[0]') - 9.27) < 0.05);
    await tab.press('s', { code: 'KeyS', keyCode: 83, text: 's' });
    assert.equal(await tab.eval(`document.getElementById('player').playbackRate`), 1);
    await tab.press(']', { code: 'BracketRight', keyCode: 221, text: ']' });
    assert.equal(await ticked('点读模式'), '1');
    await tab.until(`document.getElementById('player').playbackRate > 1`, 'a faster rate');
    const rate = await tab.eval(`document.getElementById('player').playbackRate`);
    assert.equal(await tab.eval(`document.getElementById('player').preservesPitch`), true);

    // The page has the desktop's every tool.
    assert.match(JSON.stringify(await menu()), /跟读.*时间编辑器|时间编辑器.*跟读/);

    // F1 opens the keys' panel, and any key closes it.
    await tab.press('F1', { code: 'F1', keyCode: 112 });
    assert.equal(await tab.eval(`document.getElementById('help').hidden`), false);
    assert.match(await tab.eval(text('help')), /点读模式/);
    await tab.press('x', { code: 'KeyX', keyCode: 88, text: 'x' });
    assert.equal(await tab.eval(`document.getElementById('help').hidden`), true);

    // Letters typed into the lesson list find a lesson there: "tl" is neither the languages key
    // nor repeat.
    const before = JSON.stringify(await menu());
    await tab.eval(`document.getElementById('lessonList').focus()`);
    await tab.press('t', { code: 'KeyT', keyCode: 84, text: 't' });
    await tab.press('l', { code: 'KeyL', keyCode: 76, text: 'l' });
    assert.equal(JSON.stringify(await menu()), before);
    await tab.eval(`document.getElementById('lessonList').blur()`);

    await tab.reload();
    await tab.until(kStarted, 'the page again');
    assert.equal(await ticked('点读模式'), '1');
    assert.equal(await tab.eval(text('lessonList')), 'At the Library.mp3');
    await tab.until(`document.getElementById('player').playbackRate === ${rate}`, 'the rate kept');
  });

  test('takes dictation: F4 veils the lines, a line written right scores 100', async () => {
    const tab = await openPage();
    await tab.press('F4', { code: 'F4', keyCode: 115 });
    await tab.until(`!document.getElementById('dictation').hidden`, 'dictation\'s box');
    assert.equal(await tab.eval('document.activeElement.id'), 'writing');
    assert.match(await tab.eval(text('verdict')), /第 1\/\d+ 句/);
    await tab.send('Input.insertText', { text: 'Hello, Mia. Where are you going?' });
    await tab.press('Enter', { code: 'Enter', keyCode: 13, text: '\r' });
    await tab.until(`/100/.test(${text('verdict')})`, 'the line checked right');
    assert.deepEqual(tab.errors, []);
  });

  test('shows the lesson on the lock screen and keeps the screen awake while it plays', async () => {
    const tab = await openPage({ width: 390, height: 844, mobile: true });
    await tab.until(`navigator.mediaSession.metadata?.title === 'At the Library'`, 'the lesson\'s title');
    // The lock asked of the system, counted: headless chromium has no screen to keep.
    await tab.eval(`window.locks = { asked: 0, held: 0 };
      Object.defineProperty(navigator, 'wakeLock', { configurable: true, value: { request: async () => {
        locks.asked++; locks.held++;
        const lock = new EventTarget();
        lock.release = async () => { locks.held--; };
        return lock; } } })`);
    await tab.eval(`document.getElementById('barPause').click()`);
    await tab.until(`document.getElementById('player').paused`, 'paused');
    await tab.eval(`document.getElementById('barPlay').click()`);
    await tab.until(`locks.asked === 1 && locks.held === 1`, 'the screen kept awake while playing');
    await tab.eval(`document.getElementById('barPause').click()`);
    await tab.until(`locks.held === 0`, 'let go when paused');
    assert.deepEqual(tab.errors, []);
  });

  test('dictation on a phone: the thumb bar gives a hint and replays, the writing box keeps the focus', async () => {
    const tab = await openPage({ width: 390, height: 844, mobile: true });
    await tab.press('F4', { code: 'F4', keyCode: 115 });
    await tab.until(`!document.getElementById('dictation').hidden`, 'dictation\'s box');
    await tab.until(`!document.getElementById('hintThumb').hidden`, 'the hint in the thumb bar');
    assert.equal(await tab.eval(`document.getElementById('pointThumb').hidden`), true);
    const tap = async (id) => {
      const [x, y] = await tab.eval(`(() => { const r = document.getElementById('${id}')
        .getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()`);
      await tab.click(x, y);
    };
    await tap('hintThumb');
    await tab.until(`/^Hello/.test(document.getElementById('writing').value)`, 'the first word given');
    await tab.eval(kWatchSeeks);
    const replay = await tab.eval(`(() => { const t = [...document.querySelectorAll('#thumbs button')]
      .find((b) => b.textContent === '重听'); t.id = 'replayThumb'; return t.id; })()`);
    await tap(replay);
    await tab.until(`seeks.length > 0`, 'the line heard again');
    assert.equal(await tab.eval('document.activeElement.id'), 'writing');
    await tab.press('F4', { code: 'F4', keyCode: 115 });
    await tab.until(`!document.getElementById('pointThumb').hidden`, '点读 back');
    assert.deepEqual(tab.errors, []);
  });

  test('opens from the cache with no network after the first visit', async () => {
    const tab = await openPage();
    await tab.until(`navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller ||
      new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', () => done(true))))`,
    'the service worker');
    await tab.until(`caches.keys().then((names) => names.filter((name) => !name.startsWith('vellumo-speech-')))
      .then((names) => names.length === 1 && caches.open(names[0])).then((c) => c && c.keys()).then((k) => !!k && k.length >= 17)`,
    'everything cached');
    const offline = browser;
    await server.close();
    try {
      await tab.reload();
      await tab.until(kStarted, 'the page from the cache');
      assert.match(await tab.eval(`document.getElementById('lessonList').textContent`), /At the Library/);
    } finally {
      server = await serve(site);
      assert.ok(offline);
    }
  });
});

describe('on a phone', () => {
  // What a finger taps: every control shown, at least 44 px each way.
  const kSmallTargets = `[...document.querySelectorAll(
      'button, input[type=range], .opener, .lists li, #menu button')]
    .filter((e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden')
    .map((e) => [e.id || e.textContent.trim().slice(0, 12), e.getBoundingClientRect()])
    .filter(([, r]) => r.width > 0 && (r.width < 44 || r.height < 44))
    .map(([name, r]) => name + ' ' + Math.round(r.width) + 'x' + Math.round(r.height))`;

  test('点读 on the thumb bar shows whether point reading is on', async () => {
    const tab = await openPage({ width: 390, height: 844, mobile: true });
    const pressed = () => tab.eval(`document.getElementById('pointThumb').getAttribute('aria-pressed')`);
    assert.equal(await pressed(), 'false');
    await tab.eval(`document.getElementById('pointThumb').click()`);
    assert.equal(await pressed(), 'true');
    assert.ok((await tab.eval('vellumoPage.menu()')).find((e) => e?.text.startsWith('点读模式')).ticked);
    await tab.eval(`document.getElementById('pointThumb').click()`);
    assert.equal(await pressed(), 'false');
  });

  test('every control is at least 44 px to tap, the menu\'s too', async () => {
    const tab = await openPage({ width: 390, height: 844, mobile: true });
    assert.deepEqual(await tab.eval(kSmallTargets), []);
    await tab.eval(`document.getElementById('menuButton').click()`);
    await tab.until(`!document.getElementById('menu').hidden`, 'the menu open');
    assert.deepEqual(await tab.eval(kSmallTargets), []);
  });
});

describe('a phone held upright', () => {
  test('a tap shows the page as large as the screen, another takes it away', async () => {
    const tab = await openPage({ width: 390, height: 844, mobile: true });
    const tapOn = async (id) => {
      const [x, y] = await tab.eval(`(() => { const r = document.getElementById('${id}')
        .getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()`);
      await tab.click(x, y);
    };
    // How wide the page is drawn: its picture fitted into its box.
    const drawnWidth = (id) => tab.eval(`(() => { const p = document.getElementById('${id}');
      const r = p.getBoundingClientRect();
      return p.naturalWidth * Math.min(r.width / p.naturalWidth, r.height / p.naturalHeight); })()`);
    const small = await drawnWidth('pagePicture');
    await tapOn('pagePicture');
    await tab.until(`!document.getElementById('pageViewer').hidden`, 'the page enlarged');
    const big = await drawnWidth('pageViewerPicture');
    assert.ok(big >= 380 && big > 2 * small, `enlarged to ${big} from ${small}`);
    assert.equal(await tab.eval(`document.getElementById('pageViewerPicture').src
      === document.getElementById('pagePicture').src`), true);
    await tapOn('pageViewer');
    await tab.until(`document.getElementById('pageViewer').hidden`, 'the page back in its place');
  });

  test('the folders stay in reach: another unit of a pack is chosen from the folder box', async () => {
    const tab = await openPage({ width: 390, height: 844, mobile: true });
    await tab.until(`document.querySelectorAll('#folderBox li').length > 0`, 'the folder box listed');
    const [shown, height] = await tab.eval(`(() => { const r = document.getElementById('folderBox')
      .getBoundingClientRect(); return [r.width > 0, r.height]; })()`);
    assert.ok(shown && height >= 44, `the folder box ${height} px tall`);
  });
});

describe('on the home screen', () => {
  test('the manifest offers icons of 192 and 512 px, and they are those sizes', async () => {
    const tab = await openPage();
    const sizes = await tab.eval(`(async () => {
      const manifest = await (await fetch('manifest.webmanifest')).json();
      return Promise.all(manifest.icons.filter((icon) => icon.type === 'image/png').map(async (icon) => {
        const picture = await createImageBitmap(await (await fetch(icon.src)).blob());
        return [icon.sizes, picture.width + 'x' + picture.height];
      }));
    })()`);
    for (const wanted of ['192x192', '512x512']) {
      assert.ok(sizes.some(([said]) => said === wanted), `an icon of ${wanted}: ${sizes}`);
    }
    for (const [said, real] of sizes) assert.equal(real, said);
  });

  test('installing is offered once: after the learner answers, not again', async () => {
    const tab = await openPage({ width: 390, height: 844, mobile: true });
    // The browser's offer, as chromium makes it when the page can be installed.
    const kOffer = `(() => { const offer = new Event('beforeinstallprompt', { cancelable: true });
      offer.prompt = () => { window.prompted = (window.prompted || 0) + 1; };
      offer.userChoice = Promise.resolve({ outcome: 'dismissed' });
      dispatchEvent(offer); return offer.defaultPrevented; })()`;
    assert.equal(await tab.eval(kOffer), true);
    assert.equal(await tab.eval(`document.getElementById('installButton').hidden`), false);
    await tab.eval(`document.getElementById('installButton').click()`);
    await tab.until(`window.prompted === 1 && document.getElementById('installButton').hidden`,
      'the browser\'s install asked');
    await tab.until(`localStorage.getItem('vellumo-install-offered') === 'dismissed'`, 'the answer kept');
    await tab.reload();
    await tab.until(kStarted, 'the page again');
    assert.equal(await tab.eval(kOffer), false);
    assert.equal(await tab.eval(`document.getElementById('installButton').hidden`), true);
  });
});

describe('lessons the learner gives', () => {
  test('a lesson pack in a zip with GBK names', async () => {
    const zip = join(work, 'pack.zip');
    const made = spawnSync('python3', [join(here, 'make_gbk_zip.py'), zip,
      join(demo, 'At the Library.mp3'), join(demo, 'At the Library', '1.jpg')]);
    assert.equal(made.status, 0, made.stderr?.toString());
    const tab = await openPage();
    await tab.chooseFiles('#filesInput', [zip]);
    await tab.until(`${text('lessonList')} === '第一课.mp3'`, 'the zip\'s lesson listed');
    assert.match(await tab.eval(text('folderBox')), /第一课/);
    await tab.until(`document.querySelector('#lessonList li.selected') !== null`, 'the lesson open');
    await tab.until(`${kTime} > 3`, 'the zip\'s recording playing');
    await tab.until(`${kRedLine}.n > 0`, 'a red line');
    assert.match(await tab.eval(`document.getElementById('pagePicture').src`), /^blob:/);
    // The same pack again is the same lesson, in the same place: what was done in it is found.
    const folders = await tab.eval(text('folderBox'));
    await tab.eval(kWatchSeeks);
    await tab.chooseFiles('#filesInput', [zip]);
    await tab.until(`seeks.length > 0 || ${kTime} < 2`, 'the pack opened again');
    await tab.until(`document.querySelector('#lessonList li.selected') !== null`, 'its lesson open');
    assert.equal(await tab.eval(text('folderBox')), folders);
    // Its recording given alone, as a loose file, is found in the pack's folder too.
    const loose = join(work, '第一课.mp3');
    copyFileSync(join(demo, 'At the Library.mp3'), loose);
    await tab.eval(`document.getElementById('demoButton').click()`);
    await tab.until(`${text('lessonList')} === 'At the Library.mp3'`, 'the demo again');
    await tab.chooseFiles('#filesInput', [loose]);
    await tab.until(`${text('lessonList')} === '第一课.mp3'`, 'the loose recording listed');
    assert.equal(await tab.eval(text('folderBox')), folders);
    assert.deepEqual(tab.errors, []);
  });

  test('files that hold no lesson say so, each time they are chosen, and the lesson playing stays', async () => {
    const picture = join(work, 'page.jpg');
    copyFileSync(join(demo, 'At the Library', '1.jpg'), picture);
    const notZip = join(work, 'broken.zip');
    writeFileSync(notZip, 'PK but not a zip at all');
    const tab = await openPage();
    for (const [file, said] of [[picture, /没有找到录音/], [picture, /没有找到录音/],
      [notZip, /无法打开：不是 zip 文件/]]) {
      await tab.eval(`document.getElementById('notice').hidden = true`);
      await tab.chooseFiles('#filesInput', [file]);
      // Past the word that the files are being read, to what is made of them.
      await tab.until(`!document.getElementById('notice').hidden && ${said}.test(${text('notice')})`,
        `a word on ${file}`);
      assert.equal(await tab.eval(`document.getElementById('filesInput').value`), '');
    }
    assert.equal(await tab.eval(`document.getElementById('player').paused`), false);
    assert.deepEqual(tab.errors, []);
  });

  test('a recording, its text and its pages chosen as files', async () => {
    const chosen = mkdtempSync(join(work, 'chosen-'));
    const files = [['At the Library.mp3', 'Unit 2.mp3'], ['At the Library.lrc', 'Unit 2.lrc'],
      ['At the Library/1.jpg', '1.jpg'], ['At the Library/2.jpg', '2.jpg']].map(([from, to]) => {
      copyFileSync(join(demo, from), join(chosen, to));
      return join(chosen, to);
    });
    const tab = await openPage({ width: 390, height: 844, mobile: true });
    await tab.chooseFiles('#filesInput', files);
    await tab.until(`${text('lessonList')} === 'Unit 2.mp3'`, 'the chosen lesson listed');
    await tab.until(`${kTime} > 1`, 'the chosen recording playing');
    assert.match(await tab.eval(`document.getElementById('pagePicture').src`), /^blob:/);
    // On a phone the board stands over the page.
    const [board, picture] = await tab.eval(`['board', 'pagePicture'].map((id) => {
      const r = document.getElementById(id).getBoundingClientRect(); return [r.top, r.bottom]; })`);
    assert.ok(board[1] <= picture[0] + 2, `board ${board} over picture ${picture}`);
  });
});

describe('lessons kept on the device', () => {
  const givenLesson = () => {
    const chosen = mkdtempSync(join(work, 'kept-'));
    return [['At the Library.mp3', 'Unit 5.mp3'], ['At the Library.lrc', 'Unit 5.lrc']].map(([from, to]) => {
      copyFileSync(join(demo, from), join(chosen, to));
      return join(chosen, to);
    });
  };
  const keptRow = `[...document.querySelectorAll('#folderBox li')].find((li) => li.textContent.startsWith('本机保存的课'))`;
  const unitRow = `[...document.querySelectorAll('#folderBox li')].find((li) => /Unit 5/.test(li.textContent))`;

  test('a lesson opened from files is listed again after a reload and offline, and can be removed', async () => {
    const tab = await openPage();
    await tab.chooseFiles('#filesInput', givenLesson());
    await tab.until(`${text('lessonList')} === 'Unit 5.mp3'`, 'the lesson listed');
    await tab.until(`/本机保存了 \\d+ 课/.test(${text('keptSpace')})`, 'the lesson kept');
    await tab.until(`navigator.serviceWorker.ready.then(() => true)`, 'the service worker');
    await server.close();
    try {
      await tab.reload();
      await tab.until(kStarted, 'the page again, offline');
      await tab.until(`${keptRow} !== undefined`, 'the kept lessons offered in the folder box');
      await tab.eval(`${keptRow}.click()`);
      await tab.until(`${unitRow} !== undefined`, 'the lesson kept, listed');
      await tab.eval(`${unitRow}.click()`);
      await tab.until(`${text('lessonList')} === 'Unit 5.mp3'`, 'its recording listed again');
      // Removed from the kept lessons' folder, a row each.
      await tab.eval(`[...document.querySelectorAll('#folderBox li')].find((li) => li.textContent === '..').click()`);
      await tab.until(`${unitRow}?.querySelector('button.forget') != null`, 'the kept lessons listed');
      await tab.eval(`${unitRow}.querySelector('button.forget').click()`);
      await tab.until(`${unitRow} === undefined`, 'the lesson removed');
      assert.equal(await tab.eval(`VellumoKept.all().then((kept) => kept.some((l) => /Unit 5/.test(l.name)))`), false);
    } finally {
      server = await serve(site);
    }
    assert.deepEqual(tab.errors, []);
  });

  test('a full storage is said plainly, and nothing of the lesson is kept', async () => {
    const tab = await openPage();
    await tab.eval(`FileSystemFileHandle.prototype.createWritable = async function () {
      return { write: async () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); },
        close: async () => {}, abort: async () => {} }; }`);
    await tab.chooseFiles('#filesInput', givenLesson());
    await tab.until(`/存储空间已满/.test(${text('notice')})`, 'the full storage said');
    assert.equal(await tab.eval(`VellumoKept.all().then((kept) => kept.some((l) => /Unit 5/.test(l.name)))`), false);
    // The lesson still plays: only keeping it failed.
    assert.equal(await tab.eval(text('lessonList')), 'Unit 5.mp3');
  });
});

// Every page format the lesson packs use shows as the picture is, smoothly scaled: scanned text
// pages come as two-colour PNGs (palette or grey), greys of every depth, JPEG, BMP, GIF and WebP.
describe('page pictures', () => {
  const blackWhite = [0, 0, 0, 255, 255, 255];
  const whiteBlack = [255, 255, 255, 0, 0, 0];
  // The formats the browser writes itself are drawn on a canvas in the page and encoded there.
  const encodedInThePage = (type) => `(async () => {
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = ${kPageSide};
    const context = canvas.getContext('2d');
    const image = context.createImageData(${kPageSide}, ${kPageSide});
    const ink = ${pageInk.toString().replace(/kPageSide/g, kPageSide)};
    for (let y = 0; y < ${kPageSide}; ++y) {
      for (let x = 0; x < ${kPageSide}; ++x) {
        image.data.fill(ink(x, y) ? 0 : 255, 4 * (y * ${kPageSide} + x), 4 * (y * ${kPageSide} + x) + 3);
        image.data[4 * (y * ${kPageSide} + x) + 3] = 255;
      }
    }
    context.putImageData(image, 0, 0);
    const blob = await new Promise((done) => canvas.toBlob(done, '${type}', 1));
    return [...new Uint8Array(await blob.arrayBuffer())];
  })()`;
  const formats = [
    ['PNG, 1-bit palette', pagePng(3, 1, blackWhite, 0, 1)],
    ['PNG, 1-bit palette, white first', pagePng(3, 1, whiteBlack, 1, 0)],
    ['PNG, 1-bit grey', pagePng(0, 1, null, 0, 1)],
    ['PNG, 2-bit grey', pagePng(0, 2, null, 0, 3)],
    ['PNG, 4-bit palette', pagePng(3, 4, blackWhite, 0, 1)],
    ['PNG, 8-bit grey', pagePng(0, 8, null, 0, 255)],
    ['BMP, 1-bit', pageBmp(1)],
    ['BMP, colour', pageBmp(24)],
    ['GIF, two colours', pageGif()],
    ['JPEG', 'image/jpeg'],
    ['WebP', 'image/webp'],
  ];

  test('every format shows as the picture is, smoothly scaled', async () => {
    const tab = await openPage();
    // Paused, so that no page turn replaces the picture; the picture box 64 pixels square, alone
    // in the screen's corner.
    await tab.eval(`document.getElementById('player').pause()`);
    await tab.until(`document.getElementById('player').paused`, 'the demo paused');
    await tab.eval(`Object.assign(document.getElementById('pagePicture').style, { position: 'fixed',
      left: '0px', top: '0px', width: '64px', height: '64px', paddingBottom: '0px', zIndex: 1000 })`);
    for (const [name, made] of formats) {
      const bytes = typeof made === 'string' ? await tab.eval(encodedInThePage(made)) : [...made];
      await tab.eval(`(async () => {
        const box = document.getElementById('pagePicture');
        window.vellumoPage.page.showPicture('pagePicture', new Uint8Array(${JSON.stringify(bytes)}));
        await box.decode();
      })()`);
      assert.equal(await tab.eval(`document.getElementById('pagePicture').naturalWidth`), kPageSide,
        name);
      const shown = readPng(await tab.screenshot({ x: 0, y: 0, width: 64, height: 64 }));
      for (let y = 4; y < 28; y += 3) {
        for (let x = 4; x < 28; x += 3) {
          assert.ok(shown.grey(x, y) < 40, `${name}: ink at ${x},${y} is ${shown.grey(x, y)}`);
          assert.ok(shown.grey(x + 32, y) > 215,
            `${name}: paper at ${x + 32},${y} is ${shown.grey(x + 32, y)}`);
        }
      }
      // Fine print scaled down is grey, evenly: not speckled black and white.
      for (let y = 36; y < 60; y += 3) {
        for (let x = 4; x < 60; x += 3) {
          assert.ok(Math.abs(shown.grey(x, y) - 128) <= 45,
            `${name}: print at ${x},${y} is ${shown.grey(x, y)}`);
        }
      }
    }
    assert.deepEqual(tab.errors, []);
  });
});
