// The page's service worker: it keeps the page's files in the browser's cache, so
// that after one visit the page opens and runs with the network off. It answers
// only requests for the page's own files; nothing else is asked for or sent.
//
// scripts/web.sh writes the page's version (a hash of its files) in place of
// @PAGE_VERSION@: a page with other files is another worker, which fetches them
// whole before it takes over and then drops the older version's cache.
'use strict';

const kVersion = '@PAGE_VERSION@';
const kFiles = ['./', 'index.html', 'qtloader.js', 'woelbkraft.js', 'woelbkraft.wasm', 'icon.png'];
// One cache per page (its folder) and version: pages in other folders of the same
// server keep theirs.
const kPrefix = `woelbkraft ${self.registration.scope} `;
const kCache = kPrefix + kVersion;

self.addEventListener('install', (event) => {
    // Past the browser's own cache: the files of this version, not what it kept of another.
    event.waitUntil(caches.open(kCache)
        .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, { cache: 'reload' }))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith(kPrefix) && name !== kCache)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The page's own files from the cache, whatever query the address has (it holds
// the program's options); anything else as the browser would fetch it.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin)
        return;
    event.respondWith(caches.open(kCache)
        .then((cache) => cache.match(request, { ignoreSearch: true }))
        .then((kept) => kept || fetch(request)));
});
