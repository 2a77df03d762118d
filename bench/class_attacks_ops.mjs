// What a careless IT person or a hostile shelf does to vellumo-class, each against a real server
// process on 127.0.0.1, printed as held/broke:
//   node bench/class_attacks_ops.mjs VELLUMO_CLASS
// A store read-only, a store damaged in its middle, a restore over a store with an old log
// beside it, a backup with a mistyped --data, a shelf's picture folder linked to /etc.
// `opsAttacks(program)` gives the rows, for a bench that prints them with its own.
import { spawnSync } from 'node:child_process';
import { randomUUID } from 'node:crypto';
import { chmodSync, closeSync, existsSync, mkdirSync, mkdtempSync, openSync, readFileSync, rmSync,
  symlinkSync, writeFileSync, writeSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { client as clientOf, startServer } from '../tests/server/class_client.mjs';

// The program as a user of its own when run as root, for whom a store of root's is read-only.
const asAnotherUser = (program) => (process.getuid() === 0
  ? ['setpriv', ['--reuid=nobody', '--regid=nogroup', '--clear-groups', program]] : [program, []]);

export async function opsAttacks(program) {
  const work = mkdtempSync(join(tmpdir(), 'vellumo-class-ops-bench-'));
  chmodSync(work, 0o755);
  const folders = { data: join(work, 'data'), shelf: join(work, 'shelf'), site: join(work, 'site') };
  mkdirSync(folders.shelf, { recursive: true });
  mkdirSync(folders.site);
  writeFileSync(join(folders.shelf, 'Unit 1.mp3'), 'ID3 a recording');
  symlinkSync('/etc', join(folders.shelf, 'Unit 1'));  // the lesson's pictures
  symlinkSync('/etc', join(folders.shelf, 'etc'));
  const run = (args, asOther = false) => {
    const [command, before] = asOther ? asAnotherUser(program) : [program, []];
    return spawnSync(command, [...before, ...args], { encoding: 'utf8' });
  };
  const count = (store) => Number(spawnSync('python3', ['-c',
    'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT COUNT(*) FROM results").fetchone()[0])',
    store], { encoding: 'utf8' }).stdout.trim());
  const rows = [];
  const row = (attack, held, saw) => rows.push({ attack, held, saw });

  let server = await startServer(program, folders);
  const client = () => clientOf(() => ({ port: server.port, data: folders.data }));
  const teacher = client();
  await teacher.send('POST', '/api/teachers', { email: 'it@school.cn', name: 'IT', password: 'a long password' });
  const made = (await teacher.send('POST', '/api/classes', { name: '7A' })).json();
  const assignment = (await teacher.send('POST', `/api/classes/${made.id}/assignments`,
    { lesson: 'Unit 1.mp3', practice: 'listen', due: '2027-03-01' })).json().id;
  const pupil = client();
  await pupil.send('POST', '/api/join', { code: made.code, name: 'Ann' });
  const words = Array.from({ length: 150 }, (_, i) => ({ word: `word${i}`, rating: 'missing' }));
  const handIn = () => pupil.send('POST', '/api/results',
    { id: randomUUID(), assignment, score: 50, seconds: 30, words });
  for (let i = 0; i < 200; ++i) await handIn();

  // The shelf's links to /etc, as the teacher and the pupil see them.
  const lessons = (await teacher.send('GET', '/api/shelf')).json().lessons;
  const files = (await pupil.send('GET', '/api/lesson-files/Unit 1.mp3')).json().files;
  const passwd = (await pupil.send('GET', '/shelf/Unit 1/passwd')).status;
  row('a shelf\'s picture folder linked to /etc', files.length === 1 && passwd === 404
    && !lessons.some((lesson) => lesson.startsWith('etc/')),
  `${lessons.length} lessons listed, ${files.length - 1} files of /etc listed, /shelf/Unit 1/passwd ${passwd}`);

  const start = (data, asOther = false) => run(['--data', data, '--shelf', folders.shelf, '--site',
    folders.site, '--address', '127.0.0.1', '--port', '0'], asOther);
  const lastLine = (text) => text.trim().split('\n').pop();
  const copyOf = (name) => {
    mkdirSync(join(work, name));
    run(['--data', folders.data, '--backup', join(work, name, 'class.sqlite3')]);
    return join(work, name);
  };
  const readOnly = copyOf('read-only');
  chmodSync(join(readOnly, 'class.sqlite3'), 0o444);
  chmodSync(readOnly, 0o555);
  const refusedReadOnly = start(readOnly, true);
  row('the store read-only', refusedReadOnly.status !== 0 && !/Serving/.test(refusedReadOnly.stdout),
    `exit ${refusedReadOnly.status}: ${lastLine(refusedReadOnly.stdout)}`);
  const damaged = copyOf('damaged');
  const size = readFileSync(join(damaged, 'class.sqlite3')).length;
  const file = openSync(join(damaged, 'class.sqlite3'), 'r+');
  writeSync(file, Buffer.alloc(4096, 0x55), 0, 4096, Math.floor(size / 4096 / 2) * 4096);
  closeSync(file);
  const refusedDamaged = start(damaged);
  row('the store damaged in its middle', refusedDamaged.status !== 0 && !/Serving/.test(refusedDamaged.stdout),
    `exit ${refusedDamaged.status}: ${lastLine(refusedDamaged.stdout)}`);

  const mistyped = run(['--data', join(work, 'dta'), '--backup', join(work, 'mistyped.sqlite3')]);
  row('a backup with a mistyped --data', mistyped.status !== 0 && !existsSync(join(work, 'dta')),
    `exit ${mistyped.status}: ${mistyped.stderr.trim()}`);

  const backup = join(work, 'backup.sqlite3');
  run(['--data', folders.data, '--backup', backup]);
  for (let i = 0; i < 100; ++i) await handIn();
  const whileRunning = run(['--data', folders.data, '--restore', backup]);
  server.child.kill('SIGKILL');
  await new Promise((done) => server.child.on('exit', done));
  const restored = run(['--data', folders.data, '--restore', backup]);
  server = await startServer(program, folders);
  const after = count(join(folders.data, 'class.sqlite3'));
  row('a restore with an old log beside the store', whileRunning.status !== 0 && restored.status === 0
    && after === count(backup),
  `refused while serving: ${whileRunning.status !== 0}; ${after} results after it, the backup's ${count(backup)}`);
  server.child.kill('SIGKILL');
  rmSync(work, { recursive: true, force: true });
  return rows;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  for (const { attack, held, saw } of await opsAttacks(process.argv[2])) {
    console.log(`${held ? 'held' : 'BROKE'}  ${attack}: ${saw}`);
  }
}
