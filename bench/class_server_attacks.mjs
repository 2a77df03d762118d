// What a hostile or careless device on a school's network does to vellumo-class, for
// bench/class_server.mjs: each attack opens its connections to 127.0.0.1:PORT and gives back a
// function that ends them, with what the server did to them.
import { connect as tlsConnect } from 'node:tls';
import { connect as tcpConnect } from 'node:net';

const kRequestLine = 'GET /api/assignments HTTP/1.1\r\nHost: 127.0.0.1\r\n';

// Opens `count` connections `open(done)` makes, at most 100 being opened at a time; resolves with
// the sockets once all are open (or failed).
async function openMany(count, open) {
  const sockets = [];
  for (let first = 0; first < count; first += 100) {
    await Promise.all(Array.from({ length: Math.min(100, count - first) }, () =>
      new Promise((done) => {
        const socket = open(() => done());
        socket.on('error', () => done());
        socket.closedByServer = false;
        socket.on('close', () => { socket.closedByServer = !socket.endedHere; done(); });
        sockets.push(socket);
      })));
  }
  return sockets;
}

const tlsTo = (port, done) => tlsConnect({ host: '127.0.0.1', port, rejectUnauthorized: false },
  done);

function ender(sockets, timers = []) {
  return () => {
    for (const timer of timers) clearInterval(timer);
    const closed = sockets.filter((socket) => socket.closedByServer).length;
    for (const socket of sockets) { socket.endedHere = true; socket.destroy(); }
    return { open: sockets.length, closed };
  };
}

// Connections that speak TLS, then send a request's headers one byte every 3 s.
export async function slowConnections(port, count) {
  const sockets = await openMany(count, (done) => tlsTo(port, done));
  let sent = 0;
  const trickle = setInterval(() => {
    const byte = kRequestLine[sent++ % kRequestLine.length];
    for (const socket of sockets) if (!socket.destroyed) socket.write(byte);
  }, 3000);
  for (const socket of sockets) if (!socket.destroyed) socket.write(kRequestLine[0]);
  return ender(sockets, [trickle]);
}

// Connections that speak TLS and then send nothing.
export async function idleConnections(port, count) {
  return ender(await openMany(count, (done) => tlsTo(port, done)));
}

// Connections that never start TLS.
export async function silentConnections(port, count) {
  return ender(await openMany(count, (done) => tcpConnect({ host: '127.0.0.1', port }, done)));
}

// Connections each sending one request's headers of `fieldBytes` small fields, then nothing.
export async function heldHeaders(port, count, fieldBytes) {
  const fields = 'X-a: b\r\n'.repeat(Math.floor(fieldBytes / 8));
  const sockets = await openMany(count, (done) => tlsTo(port, done));
  for (const socket of sockets) if (!socket.destroyed) socket.write(kRequestLine + fields);
  return ender(sockets);
}

// Connections each sending `megabytes` of small header fields as fast as the server takes them;
// resolves once each has sent them all or been closed, with the megabytes the server took.
export async function headerFlood(port, count, megabytes) {
  const piece = Buffer.from('X-a: b\r\n'.repeat(8192));
  const sockets = await openMany(count, (done) => tlsTo(port, done));
  const taken = await Promise.all(sockets.map((socket) => new Promise((done) => {
    let sent = 0;
    const finish = () => done(sent);
    socket.on('close', finish);
    socket.on('error', finish);
    const more = () => {
      while (!socket.destroyed && sent < megabytes * 1024 * 1024) {
        sent += piece.length;
        if (!socket.write(piece)) return void socket.once('drain', more);
      }
      socket.end();
    };
    socket.write(kRequestLine);
    more();
  })));
  ender(sockets)();
  return taken.reduce((sum, bytes) => sum + bytes, 0) / (1024 * 1024);
}

// Connections each sending a take's PUT of `megabytes` as fast as the server takes it; resolves
// once each is answered or closed, with the answers' statuses counted.
export async function largeBodies(port, count, megabytes) {
  const body = Buffer.alloc(megabytes * 1024 * 1024, 1);
  const sockets = await openMany(count, (done) => tlsTo(port, done));
  const statuses = await Promise.all(sockets.map((socket) => new Promise((done) => {
    let said = '';
    socket.on('data', (chunk) => { said += chunk; });
    const finish = () => done(/^HTTP\/1\.1 (\d+)/.exec(said)?.[1] ?? 'closed');
    socket.on('close', finish);
    socket.on('error', finish);
    socket.write(`PUT /api/takes/${'0'.repeat(64)} HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Vellumo: 1\r\n` +
      `Content-Type: audio/wav\r\nContent-Length: ${body.length}\r\nConnection: close\r\n\r\n`);
    socket.write(body);
  })));
  ender(sockets)();
  const counted = {};
  for (const status of statuses) counted[status] = (counted[status] ?? 0) + 1;
  return counted;
}
