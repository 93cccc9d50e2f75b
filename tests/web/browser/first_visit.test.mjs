// The first visit, as a phone on a new profile makes it: how many bytes the
// page takes over the wire (as served here, and gzipped as most web servers
// would send it) and how long it is from asking for the page to the first
// answer on screen. Printed for the record; the test holds only that the
// answer is right and that everything came from the page's own address.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { gzipSync } from 'node:zlib';

import { fillAll, phone, press, ready, site, start, workerReady } from './harness.mjs';

let session;
before(async () => {
    session = await start({ language: 'de-DE' });
});
after(() => session.close());

test('first visit: bytes over the wire and time to the first answer', async () => {
    const page = await session.browser.newPage();
    await page.setViewport(phone);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    const urls = new Map();
    let bytes = 0;
    cdp.on('Network.requestWillBeSent', (event) => urls.set(event.requestId, event.request.url));
    cdp.on('Network.loadingFinished', (event) => {
        bytes += event.encodedDataLength;
    });

    const started = performance.now();
    await page.goto(session.url);
    await ready(page);
    await fillAll(page, { EdtBenzin: '10', CbMix: '50' });
    const shown = await press(page, 'BtnMixRechnen');
    const answered = performance.now() - started;
    assert.equal(shown.oil, '200 ml');
    await workerReady(page);
    const served = session.sent();

    const origin = new URL(session.url).origin;
    const files = [...new Set(urls.values())];
    assert.deepEqual(files.filter((url) => new URL(url).origin !== origin), []);
    let gzipped = 0;
    for (const url of files) {
        const pathname = new URL(url).pathname;
        const file = path.join(site, pathname.endsWith('/') ? `${pathname}index.html` : pathname);
        gzipped += gzipSync(await readFile(file), { level: 9 }).length;
    }
    console.log(`first visit: the page asked for ${files.length} files, ${bytes} bytes over the wire ` +
        `(${gzipped} gzipped); with the service worker's copies the server sent ` +
        `${served.bytes} bytes of files in ${served.requests} answers; first answer after ` +
        `${Math.round(answered)} ms (typing and the press included)`);
    await page.close();
});
