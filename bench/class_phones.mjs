// Phones opening the page, run in a thread of their own for bench/class_server.mjs, so that
// sixty phones' TLS handshakes are not all made by one client thread (which would measure the
// client, not the server): each phone asks for the page, then what it names six at a time, as a
// browser does, on connections of its own and taking gzip. Started with { port, ca, named, count },
// it waits for 'go' and answers [{ ms, bytes }] (ms Infinity for a phone that failed).
import { Agent, request } from 'node:https';
import { parentPort, workerData } from 'node:worker_threads';

const { port, ca, named, count } = workerData;
const getAll = (agent, paths) => Promise.all(paths.map((path) => new Promise((done, failed) => {
  request({ host: '127.0.0.1', port, path, agent, ca,
    headers: { 'Accept-Encoding': 'gzip, deflate, br' } }, (answer) => {
    let received = 0;
    answer.on('data', (chunk) => { received += chunk.length; });
    answer.on('end', () => (answer.statusCode === 200 ? done(received) : failed(new Error(path))));
  }).on('error', failed).end();
}))).then((sizes) => sizes.reduce((sum, size) => sum + size, 0));

const openPage = async () => {
  const agent = new Agent({ keepAlive: true, maxSockets: 6 });
  const at = process.hrtime.bigint();
  try {
    const bytes = (await getAll(agent, ['/'])) + (await getAll(agent, named));
    return { ms: Number(process.hrtime.bigint() - at) / 1e6, bytes };
  } catch {
    return { ms: Infinity, bytes: 0 };
  } finally {
    agent.destroy();
  }
};

parentPort.once('message', async () => {
  parentPort.postMessage(await Promise.all(Array.from({ length: count }, openPage)));
});
parentPort.postMessage('ready');
