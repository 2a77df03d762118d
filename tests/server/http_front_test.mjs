// vellumo-class's HTTP front as a device on the network meets it, over real connections to the
// real program: node tests/server/http_front_test.mjs VELLUMO_CLASS DEMO
// Ranges of a lesson's recording, the page's files gzipped to a browser that takes gzip, the
// security headers on every kind of answer, headers past their bounds answered rather than
// dropped, plain HTTP sent to the HTTPS page, and TLS suites that are not offered.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { connect as tcpConnect } from 'node:net';
import { connect as tlsConnect } from 'node:tls';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { client as clientOf, startServer } from './class_client.mjs';

const [program, demo] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'vellumo-front-'));
const folders = { data: join(work, 'data'), shelf: join(work, 'shelf'), site: join(work, 'site') };
const kInlineScript = "\n  window.started = Date.now();\n";
let server;
let recording;
// A script of the page's kind: lines much alike, as code is.
const script = Buffer.from(Array.from({ length: 400 }, (_, i) =>
  `export const line${i} = (word) => word.padStart(${i % 40}, ' ');\n`).join(''));
const teacher = clientOf(() => ({ port: server.port, data: folders.data }));

before(async () => {
  mkdirSync(join(folders.shelf, 'Book'), { recursive: true });
  copyFileSync(join(demo, 'At the Library.mp3'), join(folders.shelf, 'Book', 'Unit 1.mp3'));
  recording = readFileSync(join(folders.shelf, 'Book', 'Unit 1.mp3'));
  mkdirSync(folders.site);
  writeFileSync(join(folders.site, 'index.html'),
    `<!doctype html><title>Vellumo</title><script>${kInlineScript}</script>`);
  writeFileSync(join(folders.site, 'page.js'), script);
  server = await startServer(program, folders);
  await teacher.send('POST', '/api/teachers', { email: 'li@school.cn', name: 'Li', password: 'a long password' });
});

after(() => {
  server.child.kill('SIGKILL');
  rmSync(work, { recursive: true, force: true });
});

// What the server says to `bytes` sent whole on a TLS connection of their own, up to its close.
const saidTo = (bytes, options = {}) => new Promise((done, failed) => {
  const socket = tlsConnect({ host: '127.0.0.1', port: server.port, rejectUnauthorized: false,
    ...options }, () => socket.end(bytes));
  let said = '';
  socket.on('data', (chunk) => { said += chunk; });
  socket.on('close', () => done(said));
  socket.on('error', failed);
});

describe('the HTTP front', () => {
  test('a range of a lesson is answered with those bytes; one starting at or past the end with 416', async () => {
    const size = recording.length;
    const kCases = [
      { range: 'bytes=100000-100099', status: 206, from: 100000, to: 100099 },
      { range: `bytes=${size - 10}-`, status: 206, from: size - 10, to: size - 1 },
      { range: 'bytes=-100', status: 206, from: size - 100, to: size - 1 },
      { range: `bytes=${size - 1}-${size + 500}`, status: 206, from: size - 1, to: size - 1 },
      { range: `bytes=${size}-`, status: 416 },
      { range: `bytes=${size + 26000}-`, status: 416 },
      { range: 'bytes=0-9,20-29', status: 200, from: 0, to: size - 1 },
    ];
    for (const { range, status, from, to } of kCases) {
      const answer = await teacher.send('GET', '/shelf/Book/Unit 1.mp3', undefined, undefined,
        { Range: range });
      assert.equal(answer.status, status, range);
      if (status === 416) {
        assert.equal(answer.headers['content-range'], `bytes */${size}`, range);
        continue;
      }
      assert.equal(Number(answer.headers['content-length']), to - from + 1, range);
      assert.ok(answer.bytes.equals(recording.subarray(from, to + 1)), range);
      if (status === 206) {
        assert.equal(answer.headers['content-range'], `bytes ${from}-${to}/${size}`, range);
      }
    }
  });

  test('a page file comes gzipped to a request that takes gzip, as it is otherwise; a lesson never', async () => {
    const gzip = { 'Accept-Encoding': 'gzip, deflate, br' };
    const zipped = await teacher.send('GET', '/page.js', undefined, undefined, gzip);
    assert.equal(zipped.status, 200);
    assert.equal(zipped.headers['content-encoding'], 'gzip');
    assert.match(zipped.headers.vary ?? '', /Accept-Encoding/);
    assert.equal(Number(zipped.headers['content-length']), zipped.bytes.length);
    assert.ok(zipped.bytes.length < script.length / 4, `${zipped.bytes.length} bytes`);
    assert.ok(gunzipSync(zipped.bytes).equals(script));
    // Asked again, the same bytes: kept, not made anew.
    assert.ok((await teacher.send('GET', '/page.js', undefined, undefined, gzip)).bytes
      .equals(zipped.bytes));

    const head = await teacher.send('HEAD', '/page.js', undefined, undefined, gzip);
    assert.equal(head.headers['content-encoding'], 'gzip');
    assert.equal(Number(head.headers['content-length']), zipped.bytes.length);
    assert.equal(head.bytes.length, 0);

    for (const more of [{}, { 'Accept-Encoding': 'gzip;q=0, br' }]) {
      const plain = await teacher.send('GET', '/page.js', undefined, undefined, more);
      assert.equal(plain.status, 200, JSON.stringify(more));
      assert.equal(plain.headers['content-encoding'], undefined, JSON.stringify(more));
      assert.match(plain.headers.vary ?? '', /Accept-Encoding/, JSON.stringify(more));
      assert.ok(plain.bytes.equals(script), JSON.stringify(more));
    }

    const part = await teacher.send('GET', '/page.js', undefined, undefined,
      { ...gzip, Range: 'bytes=1000-1999' });
    assert.equal(part.status, 206);
    assert.equal(part.headers['content-encoding'], undefined);
    assert.equal(part.headers['content-range'], `bytes 1000-1999/${script.length}`);
    assert.ok(part.bytes.equals(script.subarray(1000, 2000)));

    const lesson = await teacher.send('GET', '/shelf/Book/Unit 1.mp3', undefined, undefined, gzip);
    assert.equal(lesson.headers['content-encoding'], undefined);
    assert.ok(lesson.bytes.equals(recording));
  });

  test('every kind of answer carries the security headers; the page runs only its own scripts', async () => {
    const inline = createHash('sha256').update(kInlineScript).digest('base64');
    const stranger = clientOf(() => ({ port: server.port, data: folders.data }));
    for (const [who, path, status] of [[teacher, '/', 200], [teacher, '/api/me', 200],
      [stranger, '/api/assignments', 401], [stranger, '/shelf/Book/Unit 1.mp3', 401],
      [teacher, '/no such page', 404], [teacher, '/shelf/Book/Unit 9.mp3', 404]]) {
      const { headers, status: given } = await who.send('GET', path);
      assert.equal(given, status, path);
      const policy = headers['content-security-policy'] ?? '';
      assert.match(policy, /default-src 'self'/, path);
      assert.match(policy, /frame-ancestors 'none'/, path);
      assert.ok(policy.includes(`'sha256-${inline}'`), `${path}: ${policy}`);
      assert.doesNotMatch(policy, /unsafe-inline/, path);
      assert.match(headers['strict-transport-security'] ?? '', /max-age=\d{7,}/, path);
      assert.equal(headers['x-content-type-options'], 'nosniff', path);
      assert.equal(headers['x-frame-options'], 'DENY', path);
    }
  });

  test('headers past their bounds are answered 431, a body without its length 411, not dropped', async () => {
    const line = 'GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n';
    const kCases = [
      { why: 'too many fields', request: `${line}${'X-a: b\r\n'.repeat(101)}\r\n`, status: 431 },
      { why: 'too many bytes', request: `${line}X-a: ${'b'.repeat(9000)}\r\n\r\n`, status: 431 },
      { why: 'a hundred fields', request: `${line}${'X-a: b\r\n'.repeat(98)}\r\n`, status: 200 },
      { why: 'chunked', request: `POST /api/join HTTP/1.1\r\nHost: 127.0.0.1\r\n` +
        'Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n', status: 411 },
    ];
    for (const { why, request, status } of kCases) {
      const said = await saidTo(request);
      assert.match(said, new RegExp(`^HTTP/1\\.1 ${status} `), why);
    }
  });

  test('plain HTTP to the port is sent to the HTTPS page, not given an empty reply', async () => {
    const said = await new Promise((done, failed) => {
      const socket = tcpConnect({ host: '127.0.0.1', port: server.port }, () =>
        socket.end(`GET /class.html?x=1 HTTP/1.1\r\nHost: school.lan:${server.port}\r\n\r\n`));
      let text = '';
      socket.on('data', (chunk) => { text += chunk; });
      socket.on('close', () => done(text));
      socket.on('error', failed);
    });
    assert.match(said, /^HTTP\/1\.1 301 /);
    assert.match(said, new RegExp(`\r\nLocation: https://school\\.lan:${server.port}/class\\.html\\?x=1\r\n`));
  });

  test('TLS is 1.2 or 1.3 with forward-secret AEAD suites alone', async () => {
    const request = 'GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n';
    const kCases = [
      { options: { maxVersion: 'TLSv1.2', ciphers: 'ECDHE-ECDSA-AES128-GCM-SHA256' }, speaks: true },
      { options: { maxVersion: 'TLSv1.2', ciphers: 'ECDHE-ECDSA-CHACHA20-POLY1305' }, speaks: true },
      { options: { minVersion: 'TLSv1.3' }, speaks: true },
      { options: { maxVersion: 'TLSv1.2', ciphers: 'ECDHE-ECDSA-AES128-SHA' }, speaks: false },
      { options: { maxVersion: 'TLSv1.2', ciphers: 'ECDHE-ECDSA-AES256-SHA384' }, speaks: false },
      { options: { minVersion: 'TLSv1.1', maxVersion: 'TLSv1.1', ciphers: 'DEFAULT@SECLEVEL=0' },
        speaks: false },
    ];
    for (const { options, speaks } of kCases) {
      const said = await saidTo(request, options).catch(() => '');
      assert.equal(/^HTTP\/1\.1 200 /.test(said), speaks, JSON.stringify(options));
    }
  });
});
