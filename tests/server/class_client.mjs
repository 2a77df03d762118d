// vellumo-class run and spoken to as the page speaks to it, for its tests and its bench: the
// program started on a free port of 127.0.0.1, clients that keep their cookies and send the page's
// header and Origin, trusting the certificate the server made, and takes of a tone.
import { spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { request } from 'node:https';
import { join } from 'node:path';

// Resolves once the server listens: { child, port, said } (what it said by then); `more` are
// options beside the folders and the address.
export function startServer(program, { data, shelf, site }, more = []) {
  const child = spawn(program, ['--data', data, '--shelf', shelf, '--site', site,
    '--address', '127.0.0.1', '--port', '0', ...more], { stdio: ['ignore', 'pipe', 'pipe'] });
  let said = '';
  return new Promise((done, failed) => {
    child.stdout.on('data', (chunk) => {
      said += chunk;
      const listening = /Serving on https:\/\/127\.0\.0\.1:(\d+)\//.exec(said);
      if (listening) done({ child, port: Number(listening[1]), said });
    });
    child.on('exit', (code) => failed(new Error(`vellumo-class ended (${code}): ${said}`)));
  });
}

// One client's cookies and its requests to the server `where()` gives ({ port, data }), sent from
// `localAddress` (another of loopback's, 127.0.0.2 and on, to be another machine to the server).
export function client(where, localAddress = undefined) {
  const cookies = new Map();
  return {
    cookies,
    send(method, path, body = undefined, type = 'application/json', more = {}) {
      const { port, data } = where();
      const bytes = body === undefined ? Buffer.alloc(0)
        : Buffer.isBuffer(body) ? body : Buffer.from(JSON.stringify(body));
      return new Promise((done, failed) => {
        const asked = request({
          host: '127.0.0.1', port, method, localAddress,
          path: path.includes('%') ? path : encodeURI(path),  // one given encoded goes as it is
          ca: readFileSync(join(data, 'certificate.pem')),
          headers: { 'X-Vellumo': '1', Origin: `https://127.0.0.1:${port}`, 'Content-Type': type,
            'Content-Length': bytes.length,
            Cookie: [...cookies].map(([name, value]) => `${name}=${value}`).join('; '), ...more },
        }, (answer) => {
          const chunks = [];
          // A server killed mid-answer ends it short.
          answer.on('error', failed);
          answer.on('aborted', () => failed(new Error('the answer was cut short')));
          answer.on('data', (chunk) => chunks.push(chunk));
          answer.on('end', () => {
            for (const cookie of answer.headers['set-cookie'] || []) {
              const [pair] = cookie.split(';');
              const [name, value] = pair.split('=');
              cookies.set(name, value);
            }
            const text = Buffer.concat(chunks);
            done({ status: answer.statusCode, bytes: text, headers: answer.headers,
              json: () => JSON.parse(text.toString('utf8')) });
          });
        });
        asked.on('error', failed);
        asked.end(bytes);
      });
    },
  };
}

// A take of `seconds` of a tone at `pitch` Hz, as a 16 kHz mono WAV.
export function takeOf(seconds, pitch) {
  const samples = 16000 * seconds;
  const wave = Buffer.alloc(44 + samples * 2);
  wave.write('RIFF', 0); wave.writeUInt32LE(36 + samples * 2, 4); wave.write('WAVEfmt ', 8);
  wave.writeUInt32LE(16, 16); wave.writeUInt16LE(1, 20); wave.writeUInt16LE(1, 22);
  wave.writeUInt32LE(16000, 24); wave.writeUInt32LE(32000, 28); wave.writeUInt16LE(2, 32);
  wave.writeUInt16LE(16, 34); wave.write('data', 36); wave.writeUInt32LE(samples * 2, 40);
  for (let i = 0; i < samples; ++i) {
    wave.writeInt16LE(Math.round(8000 * Math.sin((2 * Math.PI * pitch * i) / 16000)), 44 + i * 2);
  }
  return wave;
}

export const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex');
