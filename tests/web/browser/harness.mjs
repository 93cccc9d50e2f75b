// What the browser tests share: the page served on 127.0.0.1, Debian's
// chromium started headless with a profile of its own, and the page's
// fields, answers and error box read the way a user sees them.
//
// BRENNOLA_WEB_SITE names the page's folder, BRENNOLA_CHROMIUM the browser,
// BRENNOLA_WEB_OUTPUT a folder for the pictures.

import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import puppeteer from 'puppeteer-core';

import { startServer } from './serve.mjs';

export const site = process.env.BRENNOLA_WEB_SITE;
export const output = process.env.BRENNOLA_WEB_OUTPUT ?? os.tmpdir();
const chromium = process.env.BRENNOLA_CHROMIUM;
if (!site || !chromium) {
    throw new Error('BRENNOLA_WEB_SITE and BRENNOLA_CHROMIUM must be set');
}

// A server (of the site, or of a copy of it in folder) and a browser for
// one test file; close() ends both.
export async function start({ language = 'de-DE', folder = site } = {}) {
    const served = await startServer(folder);
    const profile = await mkdtemp(path.join(os.tmpdir(), 'brennola-chromium-'));
    const args = [
        '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--disable-default-apps',
        // Containers often give /dev/shm a few megabytes only.
        '--disable-dev-shm-usage',
        `--lang=${language}`, `--accept-lang=${language}`,
    ];
    // Chromium's sandbox does not start as root.
    if (process.getuid?.() === 0) {
        args.push('--no-sandbox');
    }
    const browser = await puppeteer.launch({
        executablePath: chromium,
        headless: true,
        userDataDir: profile,
        args,
    });
    const cut = () => new Promise((resolve) => {
        served.server.closeAllConnections();
        served.server.close(() => resolve());
    });
    return {
        url: served.url,
        sent: served.sent,
        browser,
        // Ends the server: from then on nothing answers on its address.
        cutNetwork: cut,
        async close() {
            await browser.close();
            if (served.server.listening) {
                await cut();
            }
            await rm(profile, { recursive: true, force: true });
        },
    };
}

export const phone = { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
export const desktop = { width: 1280, height: 800, deviceScaleFactor: 1 };

// A new tab on the page, ready to compute. Errors of the page's own
// scripts fail the test that reads pageErrors.
export async function open(session, viewport = desktop) {
    const page = await session.browser.newPage();
    page.pageErrors = [];
    page.on('pageerror', (error) => page.pageErrors.push(error.message));
    await page.setViewport(viewport);
    await page.goto(session.url);
    await ready(page);
    return page;
}

// Waits until the page's service worker is active, or fails after 10 s.
export function workerReady(page) {
    return page.evaluate(() => Promise.race([
        navigator.serviceWorker.ready.then(() => true),
        new Promise((resolve, reject) => setTimeout(() => reject(new Error('no service worker')), 10000)),
    ]));
}

export async function ready(page) {
    await page.waitForSelector('html[data-ready="true"]', { timeout: 10000 });
}

// Sets a field's text the way typing does (select all, then insert), so
// that the page sees its input events.
export async function fill(page, id, text) {
    await page.focus(`#${id}`);
    await page.evaluate((id, text) => {
        const field = document.getElementById(id);
        field.select();
        if (text === '') {
            document.execCommand('delete');
        } else {
            document.execCommand('insertText', false, text);
        }
    }, id, text);
}

export async function fillAll(page, values) {
    for (const [id, text] of Object.entries(values)) {
        await fill(page, id, text);
    }
}

// What the page shows: the two answers, the petrol field, and the error box
// (open, its text, where the focus is).
export async function state(page) {
    return page.evaluate(() => {
        const dialog = document.getElementById('error');
        return {
            oil: document.getElementById('POelmenge').value,
            price: document.getElementById('PEuroproliter').value,
            petrol: document.getElementById('EdtBenzin').value,
            error: dialog.open ? document.getElementById('error-message').textContent : null,
            focus: document.activeElement?.id ?? '',
        };
    });
}

// Presses a button the way a finger does and waits until its command ran:
// an answer written or the error box up.
export async function press(page, id) {
    await page.click(`#${id}`);
    return settled(page);
}

// Waits for the page to answer a command (writes are synchronous after the
// core is loaded, so one animation frame is enough).
export async function settled(page) {
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
    return state(page);
}

export async function closeError(page) {
    await page.click('#error-ok');
    return settled(page);
}
