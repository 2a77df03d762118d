// The class link's accounts and classes attacked, against a real vellumo-class on loopback: each
// row prints held or broke, what it measured, and the server's memory (now, and its peak so far).
//   node bench/class_attacks_accounts.mjs VELLUMO_CLASS DEMO
// or, from another bench: `await accountAttacks(program, demo)`; true when every row held.
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync,
  copyFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { randomUUID } from 'node:crypto';
import { client as clientOf, hashOf, startServer } from '../tests/server/class_client.mjs';

const kFreeTries = 3;             // wrong tries an address or browser makes before it waits
const kMostUnclaimed = 32 << 20;  // bytes of takes a device holds before their results come
const kLargestTake = 16 << 20;

export async function accountAttacks(program, demo) {
  const work = mkdtempSync(join(tmpdir(), 'vellumo-class-attacks-'));
  const folders = { data: join(work, 'data'), shelf: join(work, 'shelf'), site: join(work, 'site') };
  mkdirSync(join(folders.shelf, 'Book'), { recursive: true });
  mkdirSync(folders.site);
  writeFileSync(join(folders.site, 'index.html'), '<!doctype html><title>Vellumo</title>');
  copyFileSync(join(demo, 'At the Library.mp3'), join(folders.shelf, 'Book', 'Unit 1.mp3'));
  const server = await startServer(program, folders);
  const where = () => ({ port: server.port, data: folders.data });
  // Another machine on the school's network: an address of loopback's of its own.
  let machines = 1;
  const machine = () => { machines += 1; return `127.0.${machines >> 8}.${machines & 255}`; };
  const client = (address = undefined) => clientOf(where, address);
  const memory = () => {
    const status = readFileSync(`/proc/${server.child.pid}/status`, 'utf8');
    const mb = (name) => (Number(new RegExp(`${name}:\\s+(\\d+) kB`).exec(status)[1]) / 1024).toFixed(0);
    return `server ${mb('VmRSS')} MB now, ${mb('VmHWM')} MB at most`;
  };
  let allHeld = true;
  const row = (name, held, measured) => {
    allHeld &&= held;
    console.log(`${held ? 'held' : 'broke'}  ${name}: ${measured}; ${memory()}`);
  };
  const signIn = (who, email, password) => who.send('POST', '/api/sessions', { email, password });
  const count = (answers, status) => answers.filter((answer) => answer.status === status).length;
  try {
    const teacher = client();
    await teacher.send('POST', '/api/teachers', { email: 'li@school.cn', name: 'Li', password: 'a long password' });
    const { invitation } = (await teacher.send('GET', '/api/invitation')).json();
    const signUp = (email) => client().send('POST', '/api/teachers',
      { email, name: 'T', password: 'a long password', invitation });

    {
      await signUp('guessed@school.cn');
      const guesser = client(machine());
      const answers = await Promise.all(Array.from({ length: 60 }, (_, i) =>
        signIn(guesser, 'guessed@school.cn', i === 30 ? 'a long password' : `guess ${i}`)));
      const checked = count(answers, 401) + count(answers, 200);
      row('60 guesses at once from one address', checked <= kFreeTries,
        `${checked} checked, ${count(answers, 200)} signed in, ${count(answers, 429)} told to wait`);
    }
    {
      // Each at an email of its own, so that no address's or account's bound stops it before the
      // hashing does.
      const started = process.hrtime.bigint();
      const answers = await Promise.all(Array.from({ length: 96 }, (_, i) =>
        signIn(client(machine()), `nobody${i}@school.cn`, 'a wrong password')));
      const ms = Number(process.hrtime.bigint() - started) / 1e6;
      const peak = Number(/VmHWM:\s+(\d+) kB/.exec(readFileSync(`/proc/${server.child.pid}/status`,
        'utf8'))[1]) / 1024;
      row('96 wrong sign-ins at once from 96 addresses', peak < 300,
        `${count(answers, 401)} checked in turn in ${ms.toFixed(0)} ms, ${count(answers, 503)} told ` +
        `the server is busy, ${count(answers, 429)} to wait`);
    }
    {
      const her = client();
      await signIn(her, 'li@school.cn', 'a long password');  // her browser, known from before
      const stranger = client(machine());
      let attacking = true;
      const attacks = [stranger, client()].map(async (attacker) => {
        let sent = 0;
        while (attacking) {
          await signIn(attacker, 'li@school.cn', 'a guess');
          sent += 1;
          await new Promise((done) => setTimeout(done, 200));
        }
        return sent;
      });
      const hers = [];
      for (let i = 0; i < 18; ++i) {
        await new Promise((done) => setTimeout(done, 500));
        hers.push((await signIn(her, 'li@school.cn', 'a long password')).status);
      }
      attacking = false;
      const sent = (await Promise.all(attacks)).reduce((a, b) => a + b, 0);
      row('a teacher\'s email guessed every 0.2 s from her address and another',
        hers.every((status) => status === 200),
        `${sent} guesses; her right password from her browser ${hers.filter((s) => s === 200).length} ` +
        `times in ${hers.length} signed in`);
    }
    {
      const { id, code } = (await teacher.send('POST', '/api/classes', { name: '7A' })).json();
      const flooder = client(machine());
      const started = process.hrtime.bigint();
      const joins = await Promise.all(Array.from({ length: 500 }, () =>
        flooder.send('POST', '/api/join', { code, name: 'Alice' })));
      const floodMs = Number(process.hrtime.bigint() - started) / 1e6;
      const closed = await teacher.send('POST', `/api/classes/${id}/joining`, { open: false });
      const whileClosed = await client().send('POST', '/api/join', { code, name: 'Alice' });
      const renewed = await teacher.send('POST', `/api/classes/${id}/code`);
      await teacher.send('POST', `/api/classes/${id}/joining`, { open: true });
      const withOld = await client().send('POST', '/api/join', { code, name: 'Alice' });
      const pupils = (await teacher.send('GET', `/api/classes/${id}/results`)).json().pupils;
      const removedAt = process.hrtime.bigint();
      const removed = await teacher.send('POST', `/api/classes/${id}/remove-pupils`,
        { pupils: pupils.map((pupil) => pupil.id) });
      const removeMs = Number(process.hrtime.bigint() - removedAt) / 1e6;
      const left = (await teacher.send('GET', `/api/classes/${id}/results`)).json().pupils.length;
      row('500 joins from one address, then stopped by the teacher',
        closed.status === 200 && whileClosed.status === 403 && renewed.json().code !== code &&
          withOld.status === 404 && removed.status === 200 && left === 0,
        `${count(joins, 201)} joined in ${floodMs.toFixed(0)} ms; joining closed (${whileClosed.status}), ` +
        `the old code after renewal ${withOld.status}, ${pupils.length} removed in one request in ` +
        `${removeMs.toFixed(0)} ms, ${left} left`);
      await teacher.send('DELETE', `/api/classes/${id}`);
    }
    {
      const { code } = (await teacher.send('POST', '/api/classes', { name: '7B' })).json();
      const pupil = client();
      await pupil.send('POST', '/api/join', { code, name: 'Filler' });
      const statuses = [];
      const started = process.hrtime.bigint();
      // Four at a time: the bytes a device keeps are measured, not how the front takes bodies.
      for (let i = 0; i < 96; i += 4) {
        statuses.push(...await Promise.all([0, 1, 2, 3].map((j) => {
          const take = Buffer.alloc(kLargestTake, i + j);
          return pupil.send('PUT', `/api/takes/${hashOf(take)}`, take, 'audio/wav');
        })));
      }
      const ms = Number(process.hrtime.bigint() - started) / 1e6;
      const takes = join(folders.data, 'takes');
      const kept = readdirSync(takes).reduce((sum, name) => sum + statSync(join(takes, name)).size, 0);
      row('one device sends 96 takes of 16 MB no result names', kept <= kMostUnclaimed,
        `${count(statuses, 201)} kept, ${count(statuses, 429)} refused in ${ms.toFixed(0)} ms; ` +
        `${(kept / 2 ** 20).toFixed(0)} MB on disk`);
    }
    {
      const { id, code } = (await teacher.send('POST', '/api/classes', { name: '7C' })).json();
      const { id: assignment } = (await teacher.send('POST', `/api/classes/${id}/assignments`,
        { lesson: 'Book/Unit 1.mp3', practice: 'shadowing', due: '2027-03-01' })).json();
      const ann = client();
      const bo = client();
      await ann.send('POST', '/api/join', { code, name: 'Ann' });
      await bo.send('POST', '/api/join', { code, name: 'Bo' });
      const take = Buffer.from(`Ann's take ${randomUUID()}`);
      await ann.send('PUT', `/api/takes/${hashOf(take)}`, take, 'audio/wav');
      const claimed = await bo.send('POST', '/api/results',
        { id: randomUUID(), assignment, score: 90, seconds: 10, take: hashOf(take) });
      const fetched = await bo.send('GET', `/api/takes/${hashOf(take)}`);
      await ann.send('POST', '/api/results',
        { id: randomUUID(), assignment, score: 80, seconds: 10, take: hashOf(take) });
      const annId = (await ann.send('GET', '/api/me')).json().pupil.id;
      await teacher.send('DELETE', `/api/pupils/${annId}`);
      const outlived = readdirSync(join(folders.data, 'takes')).includes(hashOf(take));
      row('a pupil names another\'s take in her result',
        claimed.status === 409 && fetched.status === 404 && !outlived,
        `her result ${claimed.status}, her fetch ${fetched.status}, the take after its owner's ` +
        `removal ${outlived ? 'kept' : 'gone'}`);
    }
  } finally {
    server.child.kill('SIGTERM');
    rmSync(work, { recursive: true, force: true });
  }
  return allHeld;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [program, demo] = process.argv.slice(2);
  if (!(await accountAttacks(program, demo))) process.exitCode = 1;
}
