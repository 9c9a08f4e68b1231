// Keeps the page's files for play without a network. Each build has a cache of its own, named by its
// contents; the page starts a new build at the next visit and the old cache goes.
'use strict';

const BUILD = '@BUILD@';
const FILES = [] /* @FILES@ */;
const CACHE = 'luckyreels-' + BUILD;
const PREFIX = 'luckyreels-';

const scope = new URL(self.registration.scope);
const kept = new Set(FILES.map(function (file) { return new URL(file, scope).pathname; }));

self.addEventListener('install', function (event) {
  // The browser's own cache answers for what the page has just downloaded, when the server lets it check.
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (file) { return new Request(new URL(file, scope), { cache: 'no-cache' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.startsWith(PREFIX) && name !== CACHE; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'build' && event.source)
    event.source.postMessage({ build: BUILD });
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET')
    return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin)
    return;
  let path = url.pathname;
  // The page under any query: index.html?script=NAME is the same page.
  if (request.mode === 'navigate' && (path === scope.pathname || path === scope.pathname + 'index.html'))
    path = scope.pathname + 'index.html';
  // Everything else (the scripts, above all) goes to the network as if there were no worker.
  if (!kept.has(path))
    return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(path, { ignoreSearch: true });
  }).then(function (response) {
    return response || fetch(request);
  }));
});
