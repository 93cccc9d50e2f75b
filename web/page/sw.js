// Keeps the page's own files, so that after one visit it opens and computes
// with no network. The list and the cache's name are filled in when the page
// is put together; the name changes with any file, and the page's old
// caches go when the new one is complete (other caches of the same site
// stay). The files come through the browser's own cache, so that what the
// page has just loaded is not sent twice. Nothing else is ever stored.
const cacheName = '@BRENNOLA_CACHE@';
const files = [@BRENNOLA_FILES@];

self.addEventListener('install', (event) => {
    event.waitUntil(
        caches.open(cacheName)
            .then((cache) => cache.addAll(files))
            .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        caches.keys()
            .then((names) => Promise.all(names
                .filter((name) => name.startsWith('brennola-') && name !== cacheName)
                .map((name) => caches.delete(name))))
            .then(() => self.clients.claim()));
});

// The page's own files from the cache, anything else from the network as
// the browser would fetch it.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
        return;
    }
    event.respondWith(
        caches.open(cacheName)
            .then((cache) => cache.match(request, { ignoreSearch: true }))
            .then((cached) => cached ?? fetch(request)));
});
