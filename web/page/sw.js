'use strict';
// Keeps the page and the demo lesson on the device after the first visit, so that it opens with no
// network. The cache is named after what it holds (the build writes the stamp): a page built anew
// comes with a new worker, which fetches the new files as a whole and drops the old ones. The
// speech model, fetched by the page when it first needs it, is kept as it comes, in a cache of its
// own named after the model.
const kCache = 'vellumo-@STAMP@';
const kSpeechCache = 'vellumo-speech-@SPEECH_STAMP@';
const kFiles = ['./', 'index.html', 'vellumo.css', 'page.js', 'zip.js', 'kept_lessons.js', 'practice.js',
  'audio_timeline.js', 'microphone_worklet.js', 'speech_model.js', 'class_link.js',
  'vellumo.js', 'vellumo.wasm', 'manifest.webmanifest', 'vellumo.svg', 'vellumo.png', 'vellumo-192.png', 'vellumo-512.png',
  'cover.jpg', 'default_page.jpg',
  'demo/At%20the%20Library.mp3', 'demo/At%20the%20Library.lrc', 'demo/At%20the%20Library/1.jpg',
  'demo/At%20the%20Library/2.jpg', 'demo/At%20the%20Library/3.jpg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name !== kCache && name !== kSpeechCache).map((name) => caches.delete(name)))));
  event.waitUntil(self.clients.claim());
});

// The page asks, once it has loaded the speech engine and model, for them to be kept: the first
// visit loads them before this worker takes the page, so they did not come through it.
async function keepSpeech() {
  const cache = await caches.open(kSpeechCache);
  const list = await fetch('speech/files.json');
  const model = (await list.clone().json()).map(({ path }) => `speech/${path}.gz`);
  await cache.put('speech/files.json', list);
  await Promise.all(['speech/vellumo-speech.js', 'speech/vellumo-speech.wasm', ...model]
    .map(async (file) => { if (!(await cache.match(file))) await cache.add(file); }));
}

self.addEventListener('message', (event) => {
  if (event.data === 'keep-speech') event.waitUntil(keepSpeech());
});

const isSpeechModel = (request) => new URL(request.url).pathname.includes('/speech/');

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const cacheName = isSpeechModel(event.request) ? kSpeechCache : kCache;
  event.respondWith(caches.open(cacheName).then(async (cache) => {
    const kept = await cache.match(event.request, { ignoreSearch: true });
    if (kept) return kept;
    const response = await fetch(event.request);
    if (response.ok && cacheName === kSpeechCache) await cache.put(event.request, response.clone());
    return response;
  }));
});
