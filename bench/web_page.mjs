// The web page's costs in headless chromium: node bench/web_page.mjs SITE RUNS PLAY_SECONDS
// Prints its size compressed (the demo lesson aside, the speech engine apart), the time from
// navigation to the demo lesson's board drawn (first visit, fresh profile; again from the service
// worker's cache; and with the CPU slowed 4x), when the speech engine came and found the demo's
// words with the page's longest task until then, and the browser's CPU while the demo plays.
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync }
  from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';
import { Browser, serve } from '../tests/web/browser.mjs';

const [site, runsText = '7', secondsText = '20'] = process.argv.slice(2);
const runs = Number(runsText);
const seconds = Number(secondsText);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

function files(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

// Sizes as a server compressing with gzip -9 sends them (the model's files come gzipped already).
function sizes(paths) {
  let raw = 0;
  let packed = 0;
  for (const path of paths) {
    const bytes = readFileSync(path);
    raw += bytes.length;
    packed += path.endsWith('.gz') ? bytes.length : gzipSync(bytes, { level: 9 }).length;
  }
  return `${paths.length} files, ${(raw / 1024).toFixed(0)} KB, ${(packed / 1024).toFixed(0)} KB gzip -9`;
}
const all = files(site).map((path) => ({ path, name: relative(site, path) }));
const code = all.filter(({ name }) => !name.includes('/') && /\.(js|wasm|html|css|webmanifest)$/.test(name));
console.log(`the page's code: ${sizes(code.map(({ path }) => path))}`);
console.log(`page size: ${sizes(all.filter(({ name }) => !/^(demo|speech)\//.test(name))
  .map(({ path }) => path))} (demo lesson aside); the speech engine and its model, fetched once ` +
  `the lesson is shown: ${sizes(all.filter(({ name }) => name.startsWith('speech/')).map(({ path }) => path))}`);

// CPU seconds of a process and its children's threads, from /proc.
function cpuSeconds(pids) {
  let ticks = 0;
  for (const pid of pids) {
    try {
      const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch { /* gone */ }
  }
  return ticks / 100;
}

function browserProcesses(root) {
  const found = [root];
  for (let i = 0; i < found.length; ++i) {
    try {
      const children = readFileSync(`/proc/${found[i]}/task/${found[i]}/children`, 'utf8').trim();
      if (children) found.push(...children.split(' ').map(Number));
    } catch { /* gone */ }
  }
  return found;
}

// The reference: a page with nothing but an <audio> of the same recording and a line of text.
const bare = mkdtempSync(join(tmpdir(), 'vellumo-bare-page-'));
copyFileSync(join(site, 'demo', 'At the Library.mp3'), join(bare, 'lesson.mp3'));
writeFileSync(join(bare, 'index.html'), '<!doctype html><meta charset="utf-8"><p>At the Library 图书馆</p>' +
  '<audio id="player" src="lesson.mp3" controls autoplay></audio>');
const bareServer = await serve(bare);

const server = await serve(site);
const firstVisit = [];
const cachedVisit = [];
const bareVisit = [];
const slowVisit = [];
const slowBare = [];
const speechLoaded = [];
const longestTask = [];
const wordsFound = [];
const kFirstPaint = `performance.getEntriesByType('paint').find((p) => p.name === 'first-contentful-paint')?.startTime`;
const kBoard = 'window.vellumoPage && window.vellumoPage.page.firstBoardAt';
// The longest task the page's thread ran, as the browser reports tasks over 50 ms; and when the
// lesson's words were found (the caption that says they are being found gives way).
const kWatchTasks = `window.vellumoLongestTask = 0;
  new PerformanceObserver((list) => { for (const task of list.getEntries()) {
    window.vellumoLongestTask = Math.max(window.vellumoLongestTask, task.duration); } })
    .observe({ type: 'longtask', buffered: true });
  let finding = false;
  new MutationObserver(() => {
    const caption = document.getElementById('readingWindowCaption');
    if (!caption) return;
    const now = /正在找出/.test(caption.textContent);
    if (finding && !now) window.vellumoWordsFoundAt = performance.now();
    finding = now;
  }).observe(document, { subtree: true, childList: true, characterData: true });`;
for (let i = 0; i < runs; ++i) {
  const browser = Browser.launch();
  try {
    const tab = await browser.open('about:blank');
    await tab.send('Page.addScriptToEvaluateOnNewDocument', { source: kWatchTasks });
    await tab.navigate(server.url);
    await tab.until(kBoard, 'the board');
    firstVisit.push(await tab.eval(kBoard));
    await tab.until('navigator.serviceWorker.controller !== null', 'the service worker');
    await tab.reload();
    await tab.until(kBoard, 'the board again');
    cachedVisit.push(await tab.eval(kBoard));
    // The speech engine and model after the board, and the page's longest task while the
    // lesson's words are found with them.
    await tab.until('window.vellumoPage.page.speechAt > 0', 'the speech engine', 60000);
    speechLoaded.push(await tab.eval('window.vellumoPage.page.speechAt'));
    await tab.until('window.vellumoWordsFoundAt > 0', 'the words found', 60000);
    wordsFound.push(await tab.eval('window.vellumoWordsFoundAt'));
    longestTask.push(await tab.eval('window.vellumoLongestTask'));
    const reference = await browser.open(bareServer.url);
    await reference.until(kFirstPaint, 'the bare page painted');
    bareVisit.push(await reference.eval(kFirstPaint));
  } finally {
    await browser.close();
  }
  // With the CPU slowed 4×, as on a mid-range phone; a fresh profile, so a first visit.
  const slow = Browser.launch();
  try {
    const tab = await slow.open('about:blank');
    await tab.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await tab.navigate(server.url);
    await tab.until(kBoard, 'the board, slowed', 30000);
    slowVisit.push(await tab.eval(kBoard));
    const reference = await slow.open('about:blank');
    await reference.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await reference.navigate(bareServer.url);
    await reference.until(kFirstPaint, 'the bare page painted, slowed');
    slowBare.push(await reference.eval(kFirstPaint));
  } finally {
    await slow.close();
  }
}
console.log(`with the CPU slowed 4× (median of ${runs}): the demo's board ${median(slowVisit).toFixed(0)} ms ` +
  `(all: ${slowVisit.map(Math.round)}), a bare page's first paint ${median(slowBare).toFixed(0)} ms`);
console.log(`the speech engine and model loaded at ${median(speechLoaded).toFixed(0)} ms from navigation, ` +
  `the demo's words (2 min 14 s) found at ${median(wordsFound).toFixed(0)} ms; the page's longest task ` +
  `until then: ${median(longestTask).toFixed(0)} ms (all: ${longestTask.map(Math.round)})`);
console.log(`navigation to the demo's board drawn (median of ${runs}): first visit ` +
  `${median(firstVisit).toFixed(0)} ms, from the cache ${median(cachedVisit).toFixed(0)} ms ` +
  `(all: ${firstVisit.map(Math.round)} / ${cachedVisit.map(Math.round)}); a bare page's first ` +
  `paint ${median(bareVisit).toFixed(0)} ms (ratio ${(median(firstVisit) / median(bareVisit)).toFixed(2)})`);

// CPU while `url` plays for the bench's seconds, once `playing` holds in the page.
async function playingCpu(url, playing) {
  const browser = Browser.launch();
  try {
    const tab = await browser.open(url);
    await tab.until(playing, 'playing');
    const processes = browserProcesses(browser.child.pid);
    const before = cpuSeconds(processes);
    await new Promise((done) => setTimeout(done, seconds * 1000));
    return Math.round((cpuSeconds(processes) - before) * 1000);
  } finally {
    await browser.close();
  }
}

try {
  // Once the speech engine has come and found the lesson's words: what playing costs from then on.
  const page = await playingCpu(server.url, `document.getElementById('player').currentTime > 1 &&
    window.vellumoPage.page.speechAt > 0 && !/正在找出/.test(document.getElementById('readingWindowCaption').textContent)`);
  const reference = await playingCpu(bareServer.url,
    `document.getElementById('player').currentTime > 1`);
  console.log(`playing ${seconds} s in chromium: Vellumo's page cpu_ms=${page}, ` +
    `the bare page cpu_ms=${reference} (ratio ${(page / reference).toFixed(2)})`);
} finally {
  await server.close();
  await bareServer.close();
  rmSync(bare, { recursive: true, force: true });
}
