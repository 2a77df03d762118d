// vellumo-class as a real process on 127.0.0.1 with a real SQLite file, over HTTPS, trusting the
// certificate it made on first start: node tests/server/class_server_test.mjs VELLUMO_CLASS DEMO
// The whole flow through the API; the server killed (SIGKILL) in the middle of sixty uploads and
// started again, the pupils' sends repeated: every result stored once, none lost, no half take.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { X509Certificate, randomUUID } from 'node:crypto';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync }
  from 'node:fs';
import { hostname, tmpdir } from 'node:os';
import { join } from 'node:path';
import { client as clientOf, hashOf, startServer as startProgram, takeOf } from './class_client.mjs';

const [program, demo] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'vellumo-class-'));
const site = join(work, 'site');
const data = join(work, 'data');
const shelf = join(work, 'shelf');
const kLesson = 'Book 1/Unit 1.mp3';

let server;
const folders = { data, shelf, site };
const where = () => ({ port: server.port, data });
const startServer = () => startProgram(program, folders);
const client = () => clientOf(where);

before(async () => {
  mkdirSync(join(shelf, 'Book 1'), { recursive: true });
  copyFileSync(join(demo, 'At the Library.mp3'), join(shelf, kLesson));
  mkdirSync(site);
  writeFileSync(join(site, 'index.html'), '<!doctype html><title>Vellumo</title>');
  server = await startServer();
});

after(() => {
  server.child.kill('SIGKILL');
  rmSync(work, { recursive: true, force: true });
});

describe('the class link', () => {
  let classId;
  let code;
  let assignment;
  const teacher = client();

  test('a teacher signs up, makes a class and an assignment; two pupils join and send; the teacher sees both and plays a take', async () => {
    const page = await client().send('GET', '/');
    assert.equal(page.status, 200, 'the web page is served');
    assert.match(page.bytes.toString(), /Vellumo/);
    assert.equal((await teacher.send('POST', '/api/teachers',
      { email: 'li@school.cn', name: '李老师', password: 'a long password' })).status, 201);
    const made = await teacher.send('POST', '/api/classes', { name: '七年级一班' });
    assert.equal(made.status, 201);
    ({ id: classId, code } = made.json());
    const shelfAnswer = (await teacher.send('GET', '/api/shelf')).json();
    assert.deepEqual(shelfAnswer.lessons, [kLesson]);
    // The shelf's files are for the school's teachers and pupils, and only inside it.
    const recording = readFileSync(join(shelf, kLesson));
    assert.ok((await teacher.send('GET', `/shelf/${kLesson}`)).bytes.equals(recording));
    // A player seeks in it: a range is answered with those bytes alone.
    const part = await teacher.send('GET', `/shelf/${kLesson}`, undefined, undefined,
      { Range: 'bytes=100000-100099' });
    assert.equal(part.status, 206);
    assert.equal(part.headers['content-range'], `bytes 100000-100099/${recording.length}`);
    assert.ok(part.bytes.equals(recording.subarray(100000, 100100)));
    assert.equal((await client().send('GET', `/shelf/${kLesson}`)).status, 401);
    for (const path of ['/shelf/../data/class.sqlite3', '/shelf/Book 1/../../data/class.sqlite3',
      '/shelf/%2e%2e/data/class.sqlite3', '/shelf/Book%201/..%2F..%2Fdata%2Fclass.sqlite3']) {
      const asked = await teacher.send('GET', path);
      assert.ok(asked.status === 404 || asked.status === 400, `${path}: ${asked.status}`);
      assert.ok(!asked.bytes.includes(Buffer.from('SQLite format')), path);
    }
    const assigned = await teacher.send('POST', `/api/classes/${classId}/assignments`,
      { lesson: kLesson, practice: 'shadowing', due: '2027-03-01' });
    assert.equal(assigned.status, 201);
    assignment = assigned.json().id;

    const ann = client();
    const bo = client();
    assert.equal((await ann.send('POST', '/api/join', { code: code.toLowerCase(), name: 'Ann' })).status, 201);
    assert.equal((await bo.send('POST', '/api/join', { code, name: 'Bo' })).status, 201);
    assert.deepEqual((await ann.send('GET', '/api/assignments')).json().map((a) => a.lesson), [kLesson]);
    const take = takeOf(2, 440);
    assert.equal((await ann.send('PUT', `/api/takes/${hashOf(take)}`, take, 'audio/wav')).status, 201);
    assert.equal((await ann.send('POST', '/api/results', { id: randomUUID(), assignment, score: 82,
      seconds: 95, take: hashOf(take), words: [{ word: 'library', rating: 'missing' }] })).status, 201);
    // Bo worked offline: his result comes later, and twice (the first answer was lost).
    const later = { id: randomUUID(), assignment, score: 64, seconds: 120,
      words: [{ word: 'library', rating: 'missing' }, { word: 'going', rating: 'missing' }] };
    assert.equal((await bo.send('POST', '/api/results', later)).status, 201);
    assert.equal((await bo.send('POST', '/api/results', later)).status, 200);

    const report = (await teacher.send('GET', `/api/classes/${classId}/results`)).json();
    const done = report.assignments[0].done;
    assert.deepEqual(done.map((r) => [r.name, r.score]).sort(), [['Ann', 82], ['Bo', 64]]);
    assert.deepEqual(report.assignments[0].missed[0], { word: 'library', count: 2 });
    const played = await teacher.send('GET', `/api/takes/${done.find((r) => r.name === 'Ann').take}`);
    assert.equal(played.status, 200);
    assert.ok(played.bytes.equals(take), 'the take as the pupil sent it');
    const csv = (await teacher.send('GET', `/api/classes/${classId}/results.csv`)).bytes.toString();
    assert.equal(csv.trim().split('\r\n').length, 3);
    // Bo reaches neither Ann's take nor the teacher's pages.
    assert.equal((await bo.send('GET', `/api/takes/${hashOf(take)}`)).status, 404);
    assert.equal((await bo.send('GET', `/api/classes/${classId}/results`)).status, 404);
  });

  test('killed in the middle of sixty uploads and started again, the repeated sends store every result once', async () => {
    const pupils = await Promise.all(Array.from({ length: 60 }, async (_, i) => {
      const pupil = client();
      await pupil.send('POST', '/api/join', { code, name: `Pupil ${i + 1}` });
      const take = takeOf(10, 200 + i);
      return { pupil, take, result: { id: randomUUID(), assignment, score: i, seconds: 10,
        take: hashOf(take) } };
    }));
    const sendAll = ({ pupil, take, result }) => pupil.send('PUT', `/api/takes/${result.take}`, take, 'audio/wav')
      .then(() => pupil.send('POST', '/api/results', result));
    // The pupils send one after another, 30 ms apart; the server is killed once a few results
    // are in, with uploads under way and others still to come.
    const pause = (ms) => new Promise((done) => setTimeout(done, ms));
    const sending = pupils.map((one, i) => pause(i * 30).then(() => sendAll(one)).catch(() => null));
    for (;;) {
      const report = (await teacher.send('GET', `/api/classes/${classId}/results`)).json();
      if (report.assignments[0].done.filter((r) => r.name.startsWith('Pupil')).length >= 5) break;
    }
    server.child.kill('SIGKILL');
    await Promise.all(sending);
    server = await startServer();
    assert.deepEqual(readdirSync(join(data, 'takes')).filter((name) => name.endsWith('.part')), [],
      'no half-written take is kept');
    // Each pupil sends again what it could not be sure was kept.
    const answers = await Promise.all(pupils.map(sendAll));
    assert.ok(answers.every((answer) => answer.status === 200 || answer.status === 201),
      `answered ${answers.map((answer) => `${answer.status} ${answer.bytes}`).join('; ')}`);
    const storedBefore = answers.filter((answer) => answer.status === 200).length;
    assert.ok(storedBefore >= 5 && storedBefore < 60, `${storedBefore} of 60 stored before the kill`);
    const report = (await teacher.send('GET', `/api/classes/${classId}/results`)).json();
    const done = report.assignments[0].done.filter((r) => r.name.startsWith('Pupil'));
    assert.equal(done.length, 60, 'every result once');
    for (const { take } of pupils) {
      assert.ok(readFileSync(join(data, 'takes', hashOf(take))).equals(take), 'every take whole');
    }
  });

  test('a backup made while the server runs is a whole store with every result', async () => {
    const copy = join(work, 'backup.sqlite3');
    const made = spawnSync(program, ['--data', data, '--backup', copy]);
    assert.equal(made.status, 0, String(made.stderr));
    const read = spawnSync('python3', ['-c', `import sqlite3, sys
store = sqlite3.connect(sys.argv[1])
print(store.execute('PRAGMA integrity_check').fetchone()[0], store.execute('SELECT COUNT(*) FROM results').fetchone()[0])`, copy]);
    assert.equal(read.status, 0, String(read.stderr));
    assert.equal(read.stdout.toString().trim(), 'ok 62');
    assert.equal((await teacher.send('GET', '/api/me')).status, 200, 'the server goes on');
  });

  test('the certificate made on first start is for the machine\'s names, and says which it lacks later', async () => {
    const made = new X509Certificate(readFileSync(join(data, 'certificate.pem')));
    for (const name of ['DNS:localhost', 'IP Address:127.0.0.1', `DNS:${hostname()}`]) {
      assert.ok(made.subjectAltName.split(', ').includes(name), `${name} in ${made.subjectAltName}`);
    }
    const named = await startProgram(program, folders, ['--name', 'vellumo.school.lan']);
    named.child.kill('SIGKILL');
    assert.match(named.said, /not for vellumo\.school\.lan: devices that reach the server by these warn/);
    assert.equal(new X509Certificate(readFileSync(join(data, 'certificate.pem'))).fingerprint256,
      made.fingerprint256, 'the certificate devices trust is kept');
  });

  test('a teacher who forgot their password is given a new one on the server, while it runs', async () => {
    const given = spawnSync(program, ['--data', data, '--new-password', 'li@school.cn']);
    assert.equal(given.status, 0, String(given.stderr));
    const password = /: ([A-Z0-9]{12})$/m.exec(given.stdout.toString())?.[1];
    assert.ok(password, given.stdout.toString());
    assert.equal((await teacher.send('GET', '/api/me')).status, 401, 'the old sessions end');
    assert.equal((await teacher.send('POST', '/api/sessions', { email: 'li@school.cn', password })).status, 200);
    const nobody = spawnSync(program, ['--data', data, '--new-password', 'no@school.cn']);
    assert.equal(nobody.status, 1);
    assert.match(String(nobody.stderr), /no teacher has the email/);
  });
});
