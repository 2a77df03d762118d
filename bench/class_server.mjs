// The class link under a class's load: node bench/class_server.mjs VELLUMO_CLASS DEMO [PUPILS]
// Sixty pupils (by default) each send a 10 s take and its result at the same moment, on loopback;
// prints the answer times (median, 99th percentile, slowest) and checks every take and result is
// stored once. Then every pupil fetches the lesson's recording at once: the answer times, and the
// server's peak memory before and after (a recording sent whole from memory to each would show).
import { randomUUID } from 'node:crypto';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync }
  from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { client as clientOf, hashOf, startServer, takeOf } from '../tests/server/class_client.mjs';

const [program, demo, pupilsText = '60'] = process.argv.slice(2);
const count = Number(pupilsText);
const work = mkdtempSync(join(tmpdir(), 'vellumo-class-bench-'));
const folders = { data: join(work, 'data'), shelf: join(work, 'shelf'), site: join(work, 'site') };
mkdirSync(join(folders.shelf, 'Book'), { recursive: true });
mkdirSync(folders.site);
writeFileSync(join(folders.site, 'index.html'), '<!doctype html><title>Vellumo</title>');
copyFileSync(join(demo, 'At the Library.mp3'), join(folders.shelf, 'Book', 'Unit 1.mp3'));

const server = await startServer(program, folders);
const client = () => clientOf(() => ({ port: server.port, data: folders.data }));
// The server's peak resident memory so far, in MB.
const peakMb = () => Number(/VmHWM:\s+(\d+) kB/.exec(readFileSync(`/proc/${server.child.pid}/status`,
  'utf8'))[1]) / 1024;
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
};
try {
  const teacher = client();
  await teacher.send('POST', '/api/teachers', { email: 'li@school.cn', name: 'Li', password: 'a long password' });
  const { id: classId, code } = (await teacher.send('POST', '/api/classes', { name: '7A' })).json();
  const { id: assignment } = (await teacher.send('POST', `/api/classes/${classId}/assignments`,
    { lesson: 'Book/Unit 1.mp3', practice: 'shadowing', due: '2027-03-01' })).json();
  const pupils = await Promise.all(Array.from({ length: count }, async (_, i) => {
    const pupil = client();
    await pupil.send('POST', '/api/join', { code, name: `Pupil ${i + 1}` });
    return { pupil, take: takeOf(10, 200 + i) };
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
  console.log(`${count} pupils, a 10 s take (${(takeOf(10, 200).length / 1024).toFixed(0)} KB) and ` +
    `a result each at once: all in ${wall.toFixed(0)} ms; answers median ` +
    `${percentile(times, 50).toFixed(0)} ms, 99th percentile ${percentile(times, 99).toFixed(0)} ms, ` +
    `slowest ${Math.max(...times).toFixed(0)} ms; ${stored} results and ${takes} takes stored, ` +
    `${failed} sends refused`);
  if (stored !== count || takes !== count || failed !== 0) process.exitCode = 1;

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
  if (whole !== count) process.exitCode = 1;
} finally {
  server.child.kill('SIGTERM');
  rmSync(work, { recursive: true, force: true });
}
