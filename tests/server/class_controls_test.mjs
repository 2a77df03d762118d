// The teacher's controls of a class on the teacher's page, in headless chromium against a real
// vellumo-class: node tests/server/class_controls_test.mjs VELLUMO_CLASS SITE
// A flood of joins is stopped (joining closed, the code renewed so the old one lets no one in),
// the flood's pupils removed at once with those chosen, and the class deleted.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Browser } from '../web/browser.mjs';
import { client as clientOf, startServer } from './class_client.mjs';

const [program, site] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'vellumo-class-controls-'));
const folders = { data: join(work, 'data'), shelf: join(work, 'shelf'), site };
const text = (id) => `document.getElementById('${id}').textContent`;

let server;
let browser;

before(async () => {
  mkdirSync(folders.shelf);
  server = await startServer(program, folders);
  browser = Browser.launch(['--ignore-certificate-errors']);
});

after(async () => {
  await browser.close();
  server.child.kill('SIGTERM');
  rmSync(work, { recursive: true, force: true });
});

const fill = (form, values) => `(() => { const form = document.getElementById('${form}');
  for (const [name, value] of Object.entries(${JSON.stringify(values)})) form.elements[name].value = value;
  form.requestSubmit(); })()`;
const click = (id) => `document.getElementById('${id}').click()`;
const pupilsShown = `document.querySelectorAll('#pupils li').length`;

describe('the teacher\'s controls of a class', () => {
  test('joining closed and the code renewed stop a flood; chosen pupils removed at once; the class deleted', async () => {
    const page = await browser.open(`https://127.0.0.1:${server.port}/class.html`);
    await page.until(`!document.getElementById('signing').hidden`, 'the sign-up form');
    await page.eval(fill('signUpForm', { name: '李老师', email: 'li@school.cn', password: 'a long password' }));
    await page.until(`!document.getElementById('teaching').hidden`, 'signed in');
    // The teacher says yes to every question the page asks before it changes something.
    await page.eval('window.confirm = () => true');
    await page.eval(fill('newClassForm', { name: '七年级一班' }));
    await page.until(`(() => { const b = document.querySelector('#classes button'); if (b) b.click(); return !!b; })()`, 'the class');
    await page.until(`/^[A-Z0-9]{8}$/.test(${text('classCode')})`, 'the class code');
    const code = await page.eval(text('classCode'));
    let joined = 0;
    const join = async (name, withCode = code) => {
      const answer = await clientOf(() => ({ port: server.port, data: folders.data }))
        .send('POST', '/api/join', { code: withCode, name });
      if (answer.status === 201) joined += 1;
      return answer;
    };
    for (let i = 0; i < 12; ++i) assert.equal((await join('Alice')).status, 201);
    assert.equal((await join('Ann')).status, 201);

    assert.equal(await page.eval(`document.getElementById('joiningOpen').checked`), true);
    await page.eval(click('joiningOpen'));
    await page.until(`!document.getElementById('joiningOpen').checked`, 'joining closed');
    for (;;) {
      const status = (await join('Alice')).status;
      if (status === 403) break;
      assert.equal(status, 201, 'refused once joining is closed');
    }
    await page.eval(click('renewCode'));
    await page.until(`${text('classCode')} !== ${JSON.stringify(code)}`, 'a new code');
    const renewed = await page.eval(text('classCode'));
    await page.eval(click('joiningOpen'));
    await page.until(`document.getElementById('joiningOpen').checked`, 'joining open again');
    assert.equal((await join('Alice')).status, 404, 'the old code lets no one in');
    for (;;) {
      const status = (await join('Bo', renewed)).status;
      if (status === 201) break;
      assert.equal(status, 403, 'joining opens again');
    }

    // Every Alice chosen (all, then Ann and Bo left out) and removed in one go.
    await page.eval(`document.querySelector('#classes button').click()`);
    await page.until(`${pupilsShown} === ${joined}`, 'the pupils');
    await page.eval(click('allPupils'));
    await page.eval(`for (const item of document.querySelectorAll('#pupils li')) {
      if (item.querySelector('span').textContent !== 'Alice') item.querySelector('input').checked = false; }`);
    await page.eval(click('removePupils'));
    await page.until(`${pupilsShown} === 2`, 'the Alices removed');
    assert.deepEqual(await page.eval(`[...document.querySelectorAll('#pupils li span')].map((s) => s.textContent)`),
      ['Ann', 'Bo']);

    await page.eval(click('removeClass'));
    await page.until(`document.getElementById('classView').hidden && document.querySelectorAll('#classes button').length === 0`,
      'the class gone');
    assert.equal((await join('Ann', renewed)).status, 404);
  });
});
