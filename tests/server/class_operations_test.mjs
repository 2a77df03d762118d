// vellumo-class as the school's IT runs it, a real process on 127.0.0.1:
//   node tests/server/class_operations_test.mjs VELLUMO_CLASS
// The log in the journal's form, with each sign-in, change, refusal and error and no secret; a
// backup restored over a store whose log holds later results; restores and backups refused where
// they would do harm; a store that cannot be written, or is damaged, said and not served; a
// removed pupil's results gone from the store's file and its log.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { randomUUID } from 'node:crypto';
import { chmodSync, closeSync, copyFileSync, existsSync, fstatSync, mkdirSync, mkdtempSync, openSync,
  readFileSync, rmSync, statSync, writeFileSync, writeSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { client as clientOf, hashOf, startServer as startProgram, takeOf } from './class_client.mjs';

const [program] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'vellumo-class-ops-'));
const data = join(work, 'data');
const shelf = join(work, 'shelf');
const site = join(work, 'site');
const kLesson = 'Unit 1/lesson.mp3';
const logFile = join(work, 'journal.log');

let server;
const client = () => clientOf(() => ({ port: server.port, data }));
const run = (...args) => spawnSync(program, args, { encoding: 'utf8' });
const countOf = (store, table) => Number(spawnSync('python3', ['-c',
  `import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute('SELECT COUNT(*) FROM ${table}').fetchone()[0])`,
  store], { encoding: 'utf8' }).stdout.trim());
const ended = (child) => new Promise((done) => {
  if (child.exitCode !== null || child.signalCode !== null) done();
  else child.on('exit', done);
});

// The server with its standard output in a file that stands for the journal: systemd names the
// stream in JOURNAL_STREAM.
async function startInJournal() {
  const out = openSync(logFile, 'a');
  const { dev, ino, size: before } = fstatSync(out);
  const child = spawn(program, ['--data', data, '--shelf', shelf, '--site', site, '--address',
    '127.0.0.1', '--port', '0'], { stdio: ['ignore', out, 'pipe'],
    env: { ...process.env, JOURNAL_STREAM: `${dev}:${ino}` } });
  closeSync(out);
  for (;;) {
    const said = readFileSync(logFile).subarray(before).toString();
    const listening = /Serving on https:\/\/127\.0\.0\.1:(\d+)\//.exec(said);
    if (listening) return { child, port: Number(listening[1]) };
    if (child.exitCode !== null) throw new Error(`vellumo-class ended: ${said}`);
    await new Promise((done) => setTimeout(done, 20));
  }
}

const teacher = client();
const pupil = client();
let classId;
let assignment;
const handIn = (who, score, words = []) => who.send('POST', '/api/results',
  { id: randomUUID(), assignment, score, seconds: 30, words });

before(async () => {
  mkdirSync(join(shelf, 'Unit 1'), { recursive: true });
  writeFileSync(join(shelf, kLesson), 'ID3 a recording');
  mkdirSync(site);
  server = await startInJournal();
});

after(() => {
  server.child.kill('SIGKILL');
  rmSync(work, { recursive: true, force: true });
});

describe('the class server for IT', () => {
  test('the log says each sign-in, change, refusal and error, with the address and no secret', async () => {
    assert.equal((await teacher.send('POST', '/api/teachers',
      { email: 'li@school.cn', name: 'Li', password: 'first secret 1' })).status, 201);
    const other = client();
    assert.equal((await other.send('POST', '/api/sessions',
      { email: 'li@school.cn', password: 'wrong guess 22' })).status, 401);
    assert.equal((await other.send('POST', '/api/sessions',
      { email: 'li@school.cn', password: 'first secret 1' })).status, 200);
    classId = (await teacher.send('POST', '/api/classes', { name: '7A' })).json().id;
    const { code } = (await teacher.send('GET', '/api/classes')).json()[0];
    assignment = (await teacher.send('POST', `/api/classes/${classId}/assignments`,
      { lesson: kLesson, practice: 'dictation', due: '2027-03-01' })).json().id;
    assert.equal((await pupil.send('POST', '/api/join', { code, name: 'Ann' })).status, 201);
    const take = takeOf(1, 440);
    assert.equal((await pupil.send('PUT', `/api/takes/${hashOf(take)}`, take, 'audio/wav')).status, 201);
    assert.equal((await pupil.send('POST', '/api/results', { id: randomUUID(), assignment, score: 82,
      seconds: 30, take: hashOf(take) })).status, 201);
    assert.equal((await pupil.send('POST', '/api/results', { id: 'x', assignment })).status, 400);

    const lines = readFileSync(logFile, 'utf8').trim().split('\n');
    for (const line of lines.filter((one) => !one.startsWith('Certificate'))) {
      assert.match(line, /^<[346]>/, 'each event with its priority for the journal');
    }
    for (const expected of [
      /^<6>start: Serving on https:\/\/127\.0\.0\.1:\d+\/ \(data .*, shelf .*\)$/,
      /^<6>sign-up: li@school\.cn from 127\.0\.0\.1$/,
      /^<4>sign-in failed \(401\): that email and password do not match, for li@school\.cn from 127\.0\.0\.1$/,
      /^<6>sign-in: li@school\.cn from 127\.0\.0\.1$/,
      new RegExp(`^<6>assignment: ${assignment} for class ${classId}: Unit 1/lesson\\.mp3, dictation, due 2027-03-01 from 127\\.0\\.0\\.1$`),
      /^<6>join: pupil \d+ in 7A from 127\.0\.0\.1$/,
      /^<6>take: \d+ bytes from 127\.0\.0\.1$/,
      new RegExp(`^<6>hand-in: result [0-9a-f-]+ for assignment ${assignment}, score 82 from 127\\.0\\.0\\.1$`),
      /^<4>hand-in refused \(400\): id is 8 to 64 letters, digits and - from 127\.0\.0\.1$/,
    ]) {
      assert.ok(lines.some((line) => expected.test(line)), `${expected} in\n${lines.join('\n')}`);
    }
    const secrets = ['first secret 1', 'wrong guess 22', hashOf(take), code,
      ...[teacher, other, pupil].flatMap((one) => [...one.cookies.values()])];
    for (const secret of secrets) {
      assert.ok(!lines.some((line) => line.includes(secret)), `${secret} is in the log`);
    }
    assert.ok(!lines.some((line) => line.includes('Ann')), 'no pupil is named');
  });

  test('a restore over a store whose log holds later results brings back the backup alone; refused while the server runs', async () => {
    const backup = join(work, 'backup.sqlite3');
    const made = run('--data', data, '--backup', backup);
    assert.equal(made.status, 0, made.stderr);
    assert.match(made.stdout, /^The store is copied to .*: 1 teachers, 1 classes, 1 pupils, 1 results$/m);
    for (let i = 0; i < 10; ++i) assert.equal((await handIn(pupil, i)).status, 201);
    const running = run('--data', data, '--restore', backup);
    assert.equal(running.status, 1);
    assert.match(running.stderr, /a server is running on .*: stop it first/);
    server.child.kill('SIGKILL');
    await ended(server.child);
    assert.ok(statSync(join(data, 'class.sqlite3-wal')).size > 0, 'the later results are in the log');
    const restored = run('--data', data, '--restore', backup);
    assert.equal(restored.status, 0, restored.stderr);
    assert.match(restored.stdout, /is restored from .*: 1 teachers, 1 classes, 1 pupils, 1 results$/m);
    assert.equal(countOf(join(data, 'class.sqlite3'), 'results'), 1);
    server = await startInJournal();
    assert.equal((await teacher.send('GET', '/api/me')).status, 200, 'the backup\'s sessions go on');
    assert.equal(countOf(join(data, 'class.sqlite3'), 'results'), 1);
  });

  test('a restore from what is no whole class store is refused, and the store stays', () => {
    const damaged = join(work, 'damaged-copy.sqlite3');
    assert.equal(run('--data', data, '--backup', damaged).status, 0);
    const bytes = readFileSync(damaged);
    bytes.fill(0x55, 4096, bytes.length);
    writeFileSync(damaged, bytes);
    for (const [file, why] of [[join(data, 'certificate.pem'), /cannot open|not a database/],
      [damaged, /is damaged|malformed/], [join(work, 'no such file'), /is not a file/]]) {
      server.child.kill('SIGKILL');
      const refused = run('--data', data, '--restore', file);
      assert.equal(refused.status, 1, file);
      assert.match(refused.stderr, why);
    }
    assert.equal(countOf(join(data, 'class.sqlite3'), 'results'), 1);
  });

  test('a backup of a folder with no store is refused, and makes nothing there', () => {
    const mistyped = join(work, 'dta');
    const refused = run('--data', mistyped, '--backup', join(work, 'mistyped.sqlite3'));
    assert.equal(refused.status, 1);
    assert.match(refused.stderr, /there is no store in .*dta .*is --data the server's data folder\?/);
    assert.ok(!existsSync(mistyped) && !existsSync(join(work, 'mistyped.sqlite3')));
  });

  // The server run as a user of its own, for whom the store is another's and read-only.
  const asAnotherUser = (args) => (process.getuid() === 0
    ? spawnSync('setpriv', ['--reuid=nobody', '--regid=nogroup', '--clear-groups', program, ...args],
      { encoding: 'utf8' })
    : spawnSync(program, args, { encoding: 'utf8' }));

  test('a store that cannot be written, or is damaged in its middle, is said plainly and not served', async () => {
    server = await startInJournal();
    const words = Array.from({ length: 150 }, (_, i) => ({ word: `word${i}`, rating: 'missing' }));
    for (let i = 0; i < 100; ++i) assert.equal((await handIn(pupil, i, words)).status, 201);
    const readOnly = join(work, 'read-only');
    const damaged = join(work, 'damaged');
    for (const folder of [readOnly, damaged]) {
      mkdirSync(folder);
      assert.equal(run('--data', data, '--backup', join(folder, 'class.sqlite3')).status, 0);
    }
    chmodSync(work, 0o755);
    chmodSync(join(readOnly, 'class.sqlite3'), 0o444);
    chmodSync(readOnly, 0o555);
    const store = readFileSync(join(damaged, 'class.sqlite3'));
    const middle = Math.floor(store.length / 4096 / 2) * 4096;
    const file = openSync(join(damaged, 'class.sqlite3'), 'r+');
    writeSync(file, Buffer.alloc(4096, 0x55), 0, 4096, middle);
    closeSync(file);
    for (const [folder, said, start] of [
      [readOnly, /start refused: the store .*class\.sqlite3 cannot be written \(.*\): .*make it and its folder writable/, asAnotherUser],
      [damaged, /start refused: the store .*class\.sqlite3 is damaged \(.*\): restore the last backup with vellumo-class --data .* --restore FILE/, (args) => run(...args)]]) {
      const started = start(['--data', folder, '--shelf', shelf, '--site', site, '--address',
        '127.0.0.1', '--port', '0']);
      assert.equal(started.status, 1, started.stdout + started.stderr);
      assert.match(started.stdout, said);
      assert.doesNotMatch(started.stdout, /Serving/);
    }
  });

  test('a removed pupil\'s results are gone from the store\'s file and its log', async () => {
    const { code } = (await teacher.send('GET', '/api/classes')).json()[0];
    const zed = client();
    const joined = await zed.send('POST', '/api/join', { code, name: 'Zebulon Quist' });
    assert.equal((await handIn(zed, 50, [{ word: 'xylophonists', rating: 'missing' }])).status, 201);
    const store = () => Buffer.concat([join(data, 'class.sqlite3'), join(data, 'class.sqlite3-wal')]
      .filter(existsSync).map((path) => readFileSync(path)));
    assert.ok(store().includes('xylophonists'), 'the result is kept');
    assert.equal((await teacher.send('DELETE', `/api/pupils/${joined.json().pupil.id}`)).status, 200);
    for (const gone of ['xylophonists', 'Zebulon Quist']) assert.ok(!store().includes(gone), gone);
  });

  test('a lesson with # and ? in its path opens for a pupil, its path encoded part by part as the page does', async () => {
    const lesson = 'Unit #2?/lesson 50%.mp3';
    mkdirSync(join(shelf, 'Unit #2?'));
    writeFileSync(join(shelf, lesson), 'ID3 another recording');
    assert.equal((await teacher.send('POST', `/api/classes/${classId}/assignments`,
      { lesson, practice: 'listen', due: '2027-03-01' })).status, 201);
    const inUrl = (path) => path.split('/').map(encodeURIComponent).join('/');
    const listed = await pupil.send('GET', `/api/lesson-files/${inUrl(lesson)}`);
    assert.equal(listed.status, 200, listed.bytes.toString());
    assert.deepEqual(listed.json().files, [lesson]);
    const fetched = await pupil.send('GET', `/shelf/${inUrl(lesson)}`);
    assert.equal(fetched.bytes.toString(), 'ID3 another recording');
  });
});
