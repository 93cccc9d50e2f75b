// After one visit the page opens and computes with the network cut; it asks
// nothing of any other address, keeps nothing of what was typed, and its
// Content-Security-Policy refuses anything but its own files.

import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { fillAll, open, press, ready, site, start, workerReady } from './harness.mjs';

describe('offline and private', () => {
    let session;
    let page;
    const requests = [];
    before(async () => {
        session = await start({ language: 'de-DE' });
        session.browser.on('targetcreated', async (target) => {
            const created = await target.page();
            created?.on('request', (request) => requests.push(request.url()));
        });
        page = await open(session);
        page.on('request', (request) => requests.push(request.url()));
    });
    after(() => session.close());

    test('the service worker keeps every file of the page', async () => {
        await workerReady(page);
        const kept = await page.evaluate(async () => {
            const names = await caches.keys();
            const cache = await caches.open(names[0]);
            return { names, files: (await cache.keys()).map((request) => new URL(request.url).pathname) };
        });
        assert.equal(kept.names.length, 1);
        assert.match(kept.names[0], /^brennola-/);
        for (const file of ['/', '/index.html', '/brennola.js', '/brennola-core.js', '/brennola-core.wasm',
            '/brennola.css', '/manifest.webmanifest']) {
            assert.ok(kept.files.includes(file), `${file} is kept`);
        }
    });

    test('the browser finds the page installable, with its name and icons', async () => {
        const cdp = await page.createCDPSession();
        const manifest = await cdp.send('Page.getAppManifest');
        assert.deepEqual(manifest.errors, []);
        const parsed = JSON.parse(manifest.data);
        assert.deepEqual([parsed.name, parsed.lang, parsed.display], ['Brennola', 'de', 'standalone']);
        assert.ok(parsed.icons.some((icon) => icon.sizes === '512x512'));
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, []);
        await cdp.detach();
    });

    test('with the network cut the page reloads and computes', async () => {
        // Once controlled by the worker, the page's next load comes from it.
        await page.reload();
        await ready(page);
        assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null));
        await session.cutNetwork();
        await page.setOfflineMode(true);
        await page.reload();
        await ready(page);
        await fillAll(page, { EdtBenzin: '10', CbMix: '50', EdtBenzinpreis: '1,40', EdtOelKosten: '5', EdtOelPackungMenge: '1' });
        const shown = await press(page, 'BtnKosten');
        assert.deepEqual([shown.oil, shown.price], ['200 ml', '1,471 €']);

        // A new tab opens it too.
        const other = await session.browser.newPage();
        await other.setOfflineMode(true);
        await other.goto(session.url);
        await ready(other);
        await fillAll(other, { EdtBenzin: '5', CbMix: '25' });
        assert.equal((await press(other, 'BtnMixRechnen')).oil, '200 ml');
        await other.close();
    });

    test('nothing was asked of any other address', () => {
        const origin = new URL(session.url).origin;
        assert.ok(requests.length > 0);
        assert.deepEqual(requests.filter((url) => new URL(url).origin !== origin), []);
    });

    test('nothing of what was typed is kept', async () => {
        assert.deepEqual(await page.cookies(), []);
        const stored = await page.evaluate(async () => ({
            cookie: document.cookie,
            local: localStorage.length,
            session: sessionStorage.length,
            databases: (await indexedDB.databases()).length,
            caches: await caches.keys(),
        }));
        assert.deepEqual({ ...stored, caches: stored.caches.length },
            { cookie: '', local: 0, session: 0, databases: 0, caches: 1 });
        for (const id of ['EdtBenzin', 'CbMix', 'EdtBenzinpreis', 'EdtOelKosten', 'EdtOelPackungMenge']) {
            assert.equal(await page.$eval(`#${id}`, (field) => field.autocomplete), 'off', id);
        }
    });

    test('the policy refuses an inline script and any other address', async () => {
        const refused = await page.evaluate(async () => {
            const violations = [];
            document.addEventListener('securitypolicyviolation', (event) => violations.push(event.violatedDirective));
            window.injected = false;
            const script = document.createElement('script');
            script.textContent = 'window.injected = true;';
            document.body.append(script);
            let fetched;
            try {
                await fetch('http://192.0.2.1/');
                fetched = true;
            } catch {
                fetched = false;
            }
            const image = new Image();
            image.src = 'http://192.0.2.1/x.png';
            await new Promise((resolve) => setTimeout(resolve, 100));
            return { injected: window.injected, fetched, violations: [...new Set(violations)].sort() };
        });
        assert.deepEqual(refused, {
            injected: false, fetched: false, violations: ['connect-src', 'img-src', 'script-src-elem'],
        });
    });
});

// A new version put up where a phone has the page: the next load brings it,
// and the old copies go. Served from a copy of the site, changed as a new
// build would change it (another file, so another cache name).
describe('a new version', () => {
    let session;
    let folder;
    before(async () => {
        folder = await mkdtemp(path.join(os.tmpdir(), 'brennola-site-'));
        await cp(site, folder, { recursive: true });
        session = await start({ folder });
    });
    after(async () => {
        await session.close();
        await rm(folder, { recursive: true, force: true });
    });

    const caches = async (page) => {
        await workerReady(page);
        return page.evaluate(() => caches.keys());
    };

    test('reaches a phone that has the old one, and the old copies go', async () => {
        const page = await open(session);
        const [old] = await caches(page);
        const index = path.join(folder, 'index.html');
        await writeFile(index, (await readFile(index, 'utf8')).replace('<title>Brennola</title>', '<title>Brennola neu</title>'));
        const worker = path.join(folder, 'sw.js');
        await writeFile(worker, (await readFile(worker, 'utf8')).replace(old, `${old}-neu`));
        // The first load still comes from the old copies and finds the new
        // worker; the next one is the new version's.
        await page.reload();
        await ready(page);
        await page.waitForFunction((old) => caches.keys().then((names) => !names.includes(old)), {}, old);
        await page.reload();
        await ready(page);
        assert.equal(await page.title(), 'Brennola neu');
        assert.deepEqual(await caches(page), [`${old}-neu`]);
        await page.close();
    });
});
