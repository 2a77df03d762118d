'use strict';
// Keeps the page and the demo lesson on the device after the first visit, so that it opens with no
// network. The cache is named after what it holds (the build writes the stamp): a page built anew
// comes with a new worker, which fetches the new files as a whole and drops the old ones.
const kCache = 'vellumo-@STAMP@';
const kFiles = ['./', 'index.html', 'vellumo.css', 'page.js', 'zip.js', 'kept_lessons.js', 'practice.js',
  'microphone_worklet.js',
  'vellumo.js', 'vellumo.wasm', 'manifest.webmanifest', 'vellumo.svg', 'vellumo.png', 'vellumo-192.png', 'vellumo-512.png',
  'cover.jpg', 'default_page.jpg',
  'demo/At%20the%20Library.mp3', 'demo/At%20the%20Library.lrc', 'demo/At%20the%20Library/1.jpg',
  'demo/At%20the%20Library/2.jpg', 'demo/At%20the%20Library/3.jpg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name !== kCache).map((name) => caches.delete(name)))));
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
