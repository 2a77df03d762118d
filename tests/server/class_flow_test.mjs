// The class link in a real browser: node tests/server/class_flow_test.mjs VELLUMO_CLASS SITE
// vellumo-class on 127.0.0.1 serving the built web page, headless chromium (its certificate is the
// server's own, made on first start, so the browser is told to take it): a teacher signs up on
// the teacher's page, makes a class and two assignments; two pupils join on two browser contexts,
// one shadows with a fake microphone and hands it in, the other takes dictation offline and hands
// it in once back online; the teacher sees both results and the take plays.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Browser } from '../web/browser.mjs';
import { startServer } from './class_client.mjs';

const [program, site] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const work = mkdtempSync(join(tmpdir(), 'vellumo-class-flow-'));
const folders = { data: join(work, 'data'), shelf: join(work, 'shelf'), site };
const take = join(work, 'take.wav');
const kStarted = `window.vellumoPage && window.vellumoPage.started && window.vellumoPage.page.paints > 0`;
const text = (id) => `document.getElementById('${id}').textContent`;

let server;
let browser;
let url;

before(async () => {
  mkdirSync(join(folders.shelf, 'Book 1'), { recursive: true });
  cpSync(join(site, 'demo'), join(folders.shelf, 'Book 1'), { recursive: true });
  const spoken = spawnSync(join(here, '..', '..', 'scripts', 'speak_take.sh'),
    [take, 'festival:cmu_us_slt_arctic_hts', '0', '0.3', 'Hello, Mia. Where are you going?']);
  assert.equal(spoken.status, 0, String(spoken.stderr));
  server = await startServer(program, folders);
  url = `https://127.0.0.1:${server.port}/`;
  browser = Browser.launch(['--ignore-certificate-errors', '--use-fake-device-for-media-stream',
    '--use-fake-ui-for-media-stream', `--use-file-for-fake-audio-capture=${take}`]);
});

after(async () => {
  await browser.close();
  server.child.kill('SIGTERM');
  rmSync(work, { recursive: true, force: true });
});

// Fills the form `form`'s fields and submits it.
const fill = (form, values) => `(() => { const form = document.getElementById('${form}');
  for (const [name, value] of Object.entries(${JSON.stringify(values)})) form.elements[name].value = value;
  form.requestSubmit(); })()`;
const clickText = (selector, wanted) => `(() => { const found = [...document.querySelectorAll('${selector}')]
  .find((element) => element.textContent.includes('${wanted}')); if (found) found.click(); return !!found; })()`;

describe('the class link in a browser', () => {
  test('a teacher, two pupils (one offline), both results seen and a take played', async () => {
    const teacher = await browser.open(`${url}class.html`);
    await teacher.until(`!document.getElementById('signing').hidden`, 'the sign-up form');
    assert.equal(await teacher.eval(`document.getElementById('invitationField').hidden`), true);
    await teacher.eval(fill('signUpForm', { name: '李老师', email: 'li@school.cn', password: 'a long password' }));
    await teacher.until(`!document.getElementById('teaching').hidden`, 'signed in');
    // The first teacher needed no invitation; the page shows the one for colleagues.
    await teacher.until(`/^[A-Z0-9]{12}$/.test(${text('invitation')})`, 'the invitation for colleagues');
    await teacher.eval(fill('newClassForm', { name: '七年级一班' }));
    await teacher.until(`${clickText('#classes button', '七年级一班')}`, 'the class');
    await teacher.until(`/^[A-Z0-9]{8}$/.test(${text('classCode')})`, 'the class code');
    const code = await teacher.eval(text('classCode'));
    await teacher.until(`document.getElementById('lessonChoice').options.length > 0`, 'the shelf');
    const practices = ['shadowing', 'dictation', 'listen'];
    for (const [index, practice] of practices.entries()) {
      await teacher.eval(fill('newAssignmentForm', { lesson: 'Book 1/At the Library.mp3', practice, due: '2027-03-01' }));
      await teacher.until(`document.querySelectorAll('#assignments section').length === ${index + 1}`,
        `the ${practice} assignment`);
    }

    // Ann shadows the first line and hands it in, and with it what she has heard of the lesson.
    const ann = await browser.open(url, { width: 390, height: 844, mobile: true });
    await ann.until(kStarted, 'the page');
    await ann.until(`!document.getElementById('classButton').hidden`, 'the class button');
    await ann.eval(`document.getElementById('classButton').click()`);
    await ann.eval(fill('classJoin', { code, name: 'Ann' }));
    await ann.until(`document.querySelectorAll('#classAssignments li').length === 3`, 'her assignments');
    await ann.eval(clickText('#classAssignments li:first-child button', '打开'));
    await ann.until(`/At the Library/.test(${text('lessonList')}) && !document.getElementById('shadowing').hidden`,
      'the lesson open, shadowing', 20000);
    await ann.until(`(window.vellumoPage.page.practice.drawn.shadowing || []).some((step) => /得分/.test(step.text || ''))`,
      'a take scored', 30000);
    await ann.eval(clickText('#classAssignments li:first-child button', '交作业'));
    await ann.until(`/作业已交上/.test(${text('notice')})`, 'handed in');
    // Handed in again: the teacher sees where she stands, not one row a try.
    await ann.eval(`document.getElementById('notice').textContent = ''`);
    await ann.eval(clickText('#classAssignments li:first-child button', '交作业'));
    await ann.until(`/作业已交上/.test(${text('notice')})`, 'handed in again');
    // With another lesson open since (a recording of her own), its practice is not handed in as
    // the assignment's.
    await ann.chooseFiles('#filesInput', [take]);
    await ann.until(`/take/.test(${text('lessonList')})`, 'her own recording open', 20000);
    await ann.eval(clickText('#classAssignments li:last-child button', '交作业'));
    await ann.until(`/先点「打开」这一课/.test(${text('notice')})`, 'the assignment\'s lesson asked for');
    // Opened again, what she heard of it before counts.
    await ann.eval(clickText('#classAssignments li:last-child button', '打开'));
    await ann.until(`/At the Library/.test(${text('lessonList')})`, 'the lesson open again', 20000);
    await ann.eval(`document.getElementById('classButton').click(); document.getElementById('classButton').click()`);
    await ann.until(`/听读 · 截止 2027-03-01 · 已听 [1-9]\\d*\\/\\d+ 句/.test(${text('classAssignments')})`,
      'what she has heard, before she hands it in');
    await ann.eval(`document.getElementById('notice').textContent = ''`);
    await ann.eval(clickText('#classAssignments li:last-child button', '交作业'));
    await ann.until(`/作业已交上/.test(${text('notice')})`, 'listening handed in');

    // Bo takes dictation with no network, hands it in, and it goes once he is back online.
    const bo = await browser.open(url);
    await bo.until(kStarted, 'the page');
    await bo.until(`!document.getElementById('classButton').hidden`, 'the class button');
    await bo.eval(`document.getElementById('classButton').click()`);
    await bo.eval(fill('classJoin', { code, name: 'Bo' }));
    await bo.until(`document.querySelectorAll('#classAssignments li').length === 3`, 'his assignments');
    await bo.eval(clickText('#classAssignments li:nth-child(2) button', '打开'));
    await bo.until(`/At the Library/.test(${text('lessonList')}) && !document.getElementById('dictation').hidden`,
      'the lesson open, dictating', 20000);
    await bo.send('Network.enable');
    await bo.send('Network.emulateNetworkConditions',
      { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await bo.send('Input.insertText', { text: 'Hello, Mia. Where is you going?' });
    for (let i = 0; i < 3; ++i) await bo.press('Enter', { code: 'Enter', keyCode: 13, text: '\r' });
    await bo.eval(clickText('#classAssignments li:nth-child(2) button', '交作业'));
    await bo.until(`/保存在本机/.test(${text('notice')})`, 'kept on the device while offline');
    // Offline, the class's assignments are still there, as last seen.
    await bo.eval(`document.getElementById('classButton').click(); document.getElementById('classButton').click()`);
    await bo.until(`document.querySelectorAll('#classAssignments li').length === 3 &&
      /待发送/.test(${text('classAssignments')})`, 'the assignments offline, one waiting to be sent');
    // Back online, the network fails his first send, as one just back often does: it is tried
    // again soon, not a minute later.
    await bo.send('Fetch.enable', { patterns: [{ urlPattern: '*/api/results' }] });
    let failed = 0;
    browser.listeners.push((message) => {
      if (message.sessionId !== bo.sessionId || message.method !== 'Fetch.requestPaused') return;
      const { requestId, request } = message.params;
      if (request.method === 'POST' && failed++ === 0) {
        bo.send('Fetch.failRequest', { requestId, errorReason: 'ConnectionReset' });
      } else {
        bo.send('Fetch.continueRequest', { requestId });
      }
    });
    await bo.send('Network.emulateNetworkConditions',
      { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await bo.eval(`dispatchEvent(new Event('online'))`);
    await bo.until(`localStorage.getItem('vellumo-class-outbox') === '[]'`, 'sent once online', 20000);
    assert.ok(failed >= 2, 'the first send failed and the next went');
    await bo.send('Fetch.disable');
    await bo.until(`/听写 · 截止 2027-03-01 · 已交 \\d+ 分/.test(${text('classAssignments')})`, 'handed in, with its score');

    // The teacher sees them all, and Ann's take plays.
    await teacher.eval(`document.querySelector('#classes button').click()`);
    await teacher.until(`document.querySelectorAll('#assignments tr').length === 6`, 'the three results', 20000);
    const table = await teacher.eval(text('assignments'));
    assert.match(table, /Ann/);
    assert.match(table, /Bo/);
    assert.match(table, /全班最常错的词：are/);
    assert.match(table, /听完 %/);
    assert.match(table, /交了 2 次/);
    await teacher.until(`(() => { const audio = document.querySelector('#assignments audio');
      if (!audio) return false; audio.preload = 'auto'; audio.load(); return true; })()`, 'a take');
    await teacher.until(`document.querySelector('#assignments audio').readyState >= 1`, 'the take loaded', 20000);
    // Beside it, the line it shadows: the demo's first line, from 0.6 s, its path encoded.
    assert.match(await teacher.eval(`document.querySelectorAll('#assignments audio')[1].getAttribute('src')`),
      /^\/shelf\/Book%201\/At%20the%20Library\.mp3#t=0\.6,3\.9$/);
    // She changes her password, knowing the one before, and stays signed in.
    await teacher.eval(fill('passwordForm', { password: 'a wrong one', newPassword: 'another long one' }));
    await teacher.until(`/现在的密码不对/.test(${text('notice')})`, 'the password before is asked');
    await teacher.eval(fill('passwordForm', { password: 'a long password', newPassword: 'another long one' }));
    await teacher.until(`/密码已修改/.test(${text('notice')})`, 'the password changed');
    await teacher.eval(`document.querySelector('#classes button').click()`);
    await teacher.until(`document.querySelectorAll('#assignments tr').length === 6`, 'still signed in');
    for (const tab of [teacher, ann, bo]) assert.deepEqual(tab.errors, []);
  });
});
