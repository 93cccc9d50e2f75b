// The page's layout on a phone and on a desktop, in light and dark, at the
// normal and a doubled text size, from 320 px wide: no control or text cut
// off, none over another, touch targets of at least 48 px, and each control
// drawn in the picture the test takes (kept in BRENNOLA_WEB_OUTPUT).

import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { closeError, desktop, fillAll, open, output, phone, press, start } from './harness.mjs';
import { decodePng } from './png.mjs';

// The parts that must each be seen whole: texts and controls, not the
// boxes around them.
const parts = [
    'h1', 'h2', 'label:not(.visually-hidden)', 'legend', 'input', 'select', 'button', 'output',
    '.result > span', '.with-unit > span', '.pack > span[aria-hidden]',
];

// Runs in the page: what is wrong with the parts' boxes.
function measure(parts) {
    const width = document.documentElement.clientWidth;
    const problems = [];
    if (document.documentElement.scrollWidth > width) {
        problems.push(`the page is ${document.documentElement.scrollWidth} px wide in ${width}`);
    }
    const scope = document.querySelector('dialog[open]') ?? document;
    const elements = [...scope.querySelectorAll(parts.join(','))].filter((element) => {
        const box = element.getBoundingClientRect();
        return box.width > 0 && box.height > 0;
    });
    const name = (element) => element.id || element.textContent.trim().slice(0, 24) || element.tagName;
    const boxes = elements.map((element) => {
        const box = element.getBoundingClientRect();
        return { element, name: name(element), left: box.left, right: box.right, top: box.top + scrollY, bottom: box.bottom + scrollY };
    });
    for (const box of boxes) {
        if (box.left < 0 || box.right > width + 0.5) {
            problems.push(`${box.name} reaches ${Math.round(box.left)}…${Math.round(box.right)} of ${width}`);
        }
        const element = box.element;
        const clipped = element.tagName !== 'INPUT' && element.tagName !== 'SELECT' &&
            (element.scrollWidth > element.clientWidth + 1 || element.scrollHeight > element.clientHeight + 1) &&
            element.clientWidth > 0;
        if (clipped) {
            problems.push(`${box.name} holds more than it shows`);
        }
    }
    for (let i = 0; i < boxes.length; ++i) {
        for (let j = i + 1; j < boxes.length; ++j) {
            const a = boxes[i];
            const b = boxes[j];
            if (a.element.contains(b.element) || b.element.contains(a.element)) {
                continue;
            }
            const across = Math.min(a.right, b.right) - Math.max(a.left, b.left);
            const down = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
            if (across > 0.5 && down > 0.5) {
                problems.push(`${a.name} and ${b.name} overlap`);
            }
        }
    }
    const controls = boxes.filter((box) => ['INPUT', 'SELECT', 'BUTTON'].includes(box.element.tagName));
    for (const box of controls) {
        box.element.scrollIntoView({ block: 'center', inline: 'center' });
        const rect = box.element.getBoundingClientRect();
        const hit = document.elementFromPoint(rect.left + rect.width / 2, rect.top + rect.height / 2);
        if (!box.element.contains(hit) && box.element !== hit) {
            problems.push(`${box.name} lies under ${hit ? name(hit) : 'nothing'}`);
        }
    }
    scrollTo(0, 0);
    return { problems, controls: controls.map((box) => box.name) };
}

const luminance = ([r, g, b]) => 0.2126 * r + 0.7152 * g + 0.0722 * b;

// Looks at the pictures: each control, taken on its own, shows more than
// one colour (its frame or text on its ground), and the page's ground in
// the whole picture is light or dark as the scheme asks (under an error
// box's backdrop, only the box is looked at).
async function lookAt(page, picture, scheme) {
    const problems = [];
    const ground = luminance(picture.at(1, picture.height - 2));
    const boxUp = await page.$eval('#error', (box) => box.open);
    if (!boxUp && (scheme === 'light' ? ground < 180 : ground > 70)) {
        problems.push(`the ${scheme} page's ground has a luminance of ${Math.round(ground)}`);
    }
    const scope = (await page.$('dialog[open]')) ?? page;
    for (const control of await scope.$$('input, select, button')) {
        if (!(await control.boundingBox())) {
            continue;
        }
        const name = await control.evaluate((element) => element.id || element.textContent);
        const shot = decodePng(await control.screenshot({ scrollIntoView: true }));
        const colours = new Set();
        for (let y = 0; y < shot.height; ++y) {
            for (let x = 0; x < shot.width; ++x) {
                colours.add(shot.at(x, y).join());
            }
        }
        if (colours.size < 2) {
            problems.push(`${name} is not drawn in the picture`);
        }
    }
    await page.evaluate(() => scrollTo(0, 0));
    return problems;
}

describe('layout', () => {
    let session;
    before(async () => {
        session = await start({ language: 'de-DE' });
    });
    after(() => session.close());

    const views = [
        { name: 'phone-360x740', viewport: phone, scheme: 'light', text: 16 },
        { name: 'desktop-1280x800', viewport: desktop, scheme: 'light', text: 16 },
        { name: 'phone-320x640-dark', viewport: { ...phone, width: 320, height: 640 }, scheme: 'dark', text: 16 },
        { name: 'phone-320x640-large-text', viewport: { ...phone, width: 320, height: 640 }, scheme: 'light', text: 32 },
        { name: 'desktop-1280x800-dark-large-text', viewport: desktop, scheme: 'dark', text: 32 },
    ];
    for (const view of views) {
        test(view.name, async () => {
            const page = await session.browser.newPage();
            await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: view.scheme }]);
            const cdp = await page.createCDPSession();
            await cdp.send('Page.enable');
            await cdp.send('Page.setFontSizes', { fontSizes: { standard: view.text } });
            await page.close();
            const shown = await open(session, view.viewport);
            await shown.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: view.scheme }]);
            const shownCdp = await shown.createCDPSession();
            await shownCdp.send('Page.setFontSizes', { fontSizes: { standard: view.text } });
            assert.equal(await shown.evaluate(() => getComputedStyle(document.documentElement).fontSize), `${view.text}px`);

            await fillAll(shown, { EdtBenzin: '10', CbMix: '50', EdtBenzinpreis: '1,40', EdtOelKosten: '5', EdtOelPackungMenge: '1' });
            await press(shown, 'BtnKosten');
            await shown.evaluate(() => document.activeElement.blur());
            const layout = await shown.evaluate(measure, parts);
            assert.deepEqual(layout.problems, []);
            const picture = await shown.screenshot();
            await writeFile(path.join(output, `${view.name}.png`), picture);
            const decoded = decodePng(picture);
            const scale = view.viewport.deviceScaleFactor;
            assert.deepEqual([decoded.width, decoded.height], [view.viewport.width * scale, view.viewport.height * scale]);
            assert.deepEqual(await lookAt(shown, decoded, view.scheme), []);

            // The error box with a long text fits as well, its OK in reach.
            await fillAll(shown, { EdtBenzin: 'Zweitaktgemisch '.repeat(40) });
            await press(shown, 'BtnMixRechnen');
            const box = await shown.evaluate(measure, parts);
            assert.deepEqual(box.problems, []);
            assert.deepEqual(box.controls, ['error-ok']);
            const boxPicture = await shown.screenshot();
            await writeFile(path.join(output, `${view.name}-error.png`), boxPicture);
            assert.deepEqual(await lookAt(shown, decodePng(boxPicture), view.scheme), []);
            await closeError(shown);
            await shown.close();
        });
    }

    test('touch targets are 48 px at least on a phone', async () => {
        const page = await open(session, phone);
        const small = await page.$$eval('button, input, select', (controls) => controls
            .map((control) => ({ id: control.id || control.textContent, box: control.getBoundingClientRect() }))
            .filter(({ box }) => box.width > 0 && (box.width < 48 || box.height < 48))
            .map(({ id, box }) => `${id}: ${box.width}×${box.height}`));
        assert.deepEqual(small, []);
        await page.close();
    });
});
