// The class link under a class's load and under attack:
//   node bench/class_server.mjs VELLUMO_CLASS DEMO SITE [PUPILS]
// Load: PUPILS (300) each send a 10 s take and its result at the same moment, on loopback (the
// answer times; every take and result stored once); every pupil fetches the lesson's recording
// at once (the server's peak memory before and after: a recording sent whole from memory to each
// would show); 60 phones open the page in SITE at once, taking gzip as browsers do (the bytes each
// receives). Attacks, each on a server of its own: slow, idle and silent connections, headers held
// or flooded, large bodies; the server's peak memory under each and, where connections are held,
// a pupil's answer times meanwhile, each on a new connection. Each row with a goal says held or
// broke; any broke exits 1.
import { randomUUID } from 'node:crypto';
import { copyFileSync, cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync,
  rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:https';
import { tmpdir } from 'node:os';
import { Worker } from 'node:worker_threads';
import { join } from 'node:path';
import { client as clientOf, hashOf, startServer, takeOf } from '../tests/server/class_client.mjs';
import { accountAttacks } from './class_attacks_accounts.mjs';
import { opsAttacks } from './class_attacks_ops.mjs';
import { headerFlood, heldHeaders, idleConnections, largeBodies, silentConnections,
  slowConnections } from './class_server_attacks.mjs';

const [program, demo, siteFolder, pupilsText = '300'] = process.argv.slice(2);
const count = Number(pupilsText);
const work = mkdtempSync(join(tmpdir(), 'vellumo-class-bench-'));
const folders = { data: join(work, 'data'), shelf: join(work, 'shelf'), site: join(work, 'site') };
mkdirSync(join(folders.shelf, 'Book'), { recursive: true });
if (existsSync(join(siteFolder, 'index.html'))) {
  cpSync(siteFolder, folders.site, { recursive: true });
} else {
  mkdirSync(folders.site);
  writeFileSync(join(folders.site, 'index.html'), '<!doctype html><title>Vellumo</title>');
}
copyFileSync(join(demo, 'At the Library.mp3'), join(folders.shelf, 'Book', 'Unit 1.mp3'));

let server = await startServer(program, folders);
const client = () => clientOf(() => ({ port: server.port, data: folders.data }));
const status = () => readFileSync(`/proc/${server.child.pid}/status`, 'utf8');
// The server's peak resident memory so far, in MB.
const peakMb = () => Number(/VmHWM:\s+(\d+) kB/.exec(status())[1]) / 1024;
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
};
const ms = (value) => (value === Infinity ? 'none' : `${value.toFixed(0)} ms`);
let broke = 0;
const verdict = (held) => {
  if (!held) broke += 1;
  return held ? 'held' : 'BROKE';
};
const restart = async () => {
  const ended = new Promise((done) => server.child.once('exit', done));
  server.child.kill('SIGKILL');
  await ended;
  server = await startServer(program, folders);
};

// One GET on a connection of its own, its time in ms; Infinity when no answer came within 5 s.
const timedGet = (path, cookies) => new Promise((done) => {
  const started = process.hrtime.bigint();
  const asked = request({ host: '127.0.0.1', port: server.port, path, agent: false,
    ca: readFileSync(join(folders.data, 'certificate.pem')), timeout: 5000,
    headers: { 'X-Vellumo': '1', Cookie: cookies } }, (answer) => {
    answer.resume();
    answer.on('end', () => done(answer.statusCode === 200
      ? Number(process.hrtime.bigint() - started) / 1e6 : Infinity));
  });
  asked.on('timeout', () => { asked.destroy(); done(Infinity); });
  asked.on('error', () => done(Infinity));
  asked.end();
});

try {
  const teacher = client();
  await teacher.send('POST', '/api/teachers', { email: 'li@school.cn', name: 'Li', password: 'a long password' });
  const { id: classId, code } = (await teacher.send('POST', '/api/classes', { name: '7A' })).json();
  const { id: assignment } = (await teacher.send('POST', `/api/classes/${classId}/assignments`,
    { lesson: 'Book/Unit 1.mp3', practice: 'shadowing', due: '2027-03-01' })).json();
  const pupils = await Promise.all(Array.from({ length: count }, async (_, i) => {
    const pupil = client();
    await pupil.send('POST', '/api/join', { code, name: `Pupil ${i + 1}` });
    return { pupil, take: takeOf(10, 200 + (i % 600)) };
  }));
  let times = [];
  const timed = async (sending) => {
    const started = process.hrtime.bigint();
    const answer = await sending;
    times.push(Number(process.hrtime.bigint() - started) / 1e6);
    return answer;
  };
  const started = process.hrtime.bigint();
  const answers = await Promise.all(pupils.map(async ({ pupil, take }) => {
    const kept = await timed(pupil.send('PUT', `/api/takes/${hashOf(take)}`, take, 'audio/wav'));
    const sent = await timed(pupil.send('POST', '/api/results',
      { id: randomUUID(), assignment, score: 80, seconds: 10, take: hashOf(take) }));
    return [kept.status, sent.status];
  }));
  const wall = Number(process.hrtime.bigint() - started) / 1e6;
  const report = (await teacher.send('GET', `/api/classes/${classId}/results`)).json();
  const stored = report.assignments[0].done.length;
  const takes = readdirSync(join(folders.data, 'takes')).length;
  const failed = answers.filter(([kept, sent]) => kept !== 201 || sent !== 201).length;
  const handIn = percentile(times, 99);
  console.log(`${count} pupils, a 10 s take (${(takeOf(10, 200).length / 1024).toFixed(0)} KB) and ` +
    `a result each at once: all in ${wall.toFixed(0)} ms; answers median ` +
    `${percentile(times, 50).toFixed(0)} ms, 99th percentile ${handIn.toFixed(0)} ms, ` +
    `slowest ${Math.max(...times).toFixed(0)} ms; ${stored} results and ${takes} takes stored, ` +
    `${failed} sends refused: ` +
    verdict(handIn < 500 && stored === count && takes === count && failed === 0));

  const recording = readFileSync(join(folders.shelf, 'Book', 'Unit 1.mp3'));
  const before = peakMb();
  times = [];
  const fetchedAt = process.hrtime.bigint();
  const fetched = await Promise.all(pupils.map(({ pupil }) =>
    timed(pupil.send('GET', '/shelf/Book/Unit 1.mp3'))));
  const fetchWall = Number(process.hrtime.bigint() - fetchedAt) / 1e6;
  const whole = fetched.filter((answer) => answer.status === 200 && answer.bytes.equals(recording)).length;
  console.log(`${count} pupils fetch the lesson's recording (${(recording.length / 1024).toFixed(0)} KB) ` +
    `at once: all in ${fetchWall.toFixed(0)} ms; answers median ${percentile(times, 50).toFixed(0)} ms, ` +
    `99th percentile ${percentile(times, 99).toFixed(0)} ms; ${whole} whole; server's peak memory ` +
    `${before.toFixed(0)} MB before, ${peakMb().toFixed(0)} MB after`);
  if (whole !== count) broke += 1;

  // A phone opening the page: the page, then what it names (six at a time, as a browser does),
  // each phone on connections of its own and taking gzip, as every browser does; the bytes of the
  // answers' bodies it receives, as sent.
  const index = readFileSync(join(folders.site, 'index.html'), 'utf8');
  const named = [...index.matchAll(/(?:src|href)="([^":]+)"/g)].map((found) => `/${found[1]}`)
    .concat(index.includes("'vellumo.wasm'") ? ['/vellumo.wasm'] : [])
    .filter((path) => existsSync(join(folders.site, path)));
  // Six threads of ten phones, started together once all are ready.
  const ca = readFileSync(join(folders.data, 'certificate.pem'));
  const threads = Array.from({ length: 6 }, () => new Worker(new URL('./class_phones.mjs', import.meta.url),
    { workerData: { port: server.port, ca, named, count: 10 } }));
  await Promise.all(threads.map((thread) => new Promise((ready) => thread.once('message', ready))));
  const opened = (await Promise.all(threads.map((thread) => new Promise((done) => {
    thread.once('message', done);
    thread.postMessage('go');
  })))).flat();
  await Promise.all(threads.map((thread) => thread.terminate()));
  const phones = opened.map((phone) => phone.ms);
  const received = opened.map((phone) => phone.bytes);
  const pageBytes = ['index.html', ...named.map((path) => path.slice(1))]
    .reduce((sum, file) => sum + readFileSync(join(folders.site, file)).length, 0);
  console.log(`60 phones open the page (${named.length + 1} files, ${(pageBytes / 1024).toFixed(0)} KB; ` +
    `${(Math.max(0, ...received) / 1024).toFixed(0)} KB received by each) at once: median ` +
    `${ms(percentile(phones, 50))}, slowest ${ms(Math.max(...phones))}: ` +
    verdict(percentile(phones, 50) < 1000));

  // A pupil's answers, each on a new connection, while an attack holds its connections.
  const pupilCookies = [...pupils[0].pupil.cookies].map(([name, value]) => `${name}=${value}`)
    .join('; ');
  const pupilP99 = async () => {
    const answered = [];
    // Three unanswered are enough to know the pupil is shut out.
    for (let i = 0; i < 100 && answered.filter((time) => time === Infinity).length < 3; ++i) {
      answered.push(await timedGet('/api/assignments', pupilCookies));
    }
    return answered.length < 100 ? Infinity : percentile(answered, 99);
  };
  const attacks = [
    ['1,000 connections sending a header byte every 3 s', (port) => slowConnections(port, 1000)],
    ['1,000 idle TLS connections', (port) => idleConnections(port, 1000)],
    ['1,000 connections that never start TLS', (port) => silentConnections(port, 1000)],
    ['1,000 connections each holding 8 KB of small header fields',
      (port) => heldHeaders(port, 1000, 8000)],
  ];
  for (const [name, attack] of attacks) {
    await restart();
    const openedAt = Date.now();
    const end = await attack(server.port);
    const p99 = await pupilP99();
    // Then long enough for a server that lets such connections go to have let them go.
    await new Promise((done) => setTimeout(done, Math.max(0, openedAt + 25000 - Date.now())));
    const memory = peakMb();
    const { open, closed } = end();
    console.log(`${name} (${open} opened, ${closed} let go by the server within 25 s): a pupil's ` +
      `99th percentile ${ms(p99)}, server's peak memory ${memory.toFixed(0)} MB: ` +
      verdict(p99 < 200 && memory < 300));
  }
  await restart();
  const taken = await headerFlood(server.port, 8, 100);
  const floodP99 = await pupilP99();
  const floodMemory = peakMb();
  console.log(`8 connections each sending 100 MB of small header fields: ${taken.toFixed(0)} MB ` +
    `sent before each was closed; a pupil's 99th percentile after ${ms(floodP99)}, server's peak ` +
    `memory ${floodMemory.toFixed(0)} MB: ${verdict(floodMemory < 300 && floodP99 < 200)}`);
  await restart();
  const statuses = await largeBodies(server.port, 64, 16);
  const bodiesMemory = peakMb();
  console.log(`64 connections each sending a 16 MB body at once: answered ${JSON.stringify(statuses)}, ` +
    `server's peak memory ${bodiesMemory.toFixed(0)} MB: ${verdict(bodiesMemory < 300)}`);
} finally {
  server.child.kill('SIGTERM');
  rmSync(work, { recursive: true, force: true });
}
// Guessing, classes and takes, each on a server of its own; then what IT and a shelf may do.
if (!(await accountAttacks(program, demo))) broke += 1;
for (const { attack, held, saw } of await opsAttacks(program)) {
  console.log(`${held ? 'held' : 'BROKE'}  ${attack}: ${saw}`);
  if (!held) broke += 1;
}
if (broke > 0) process.exitCode = 1;
