// The page by keyboard alone: where the focus starts and goes, Enter on a
// button and in a field, the Alt letters, the error box's focus, and the
// ratio field's limit on what is typed or pasted.

import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, test } from 'node:test';

import { open, settled, start } from './harness.mjs';

describe('keyboard', () => {
    let session;
    let page;
    before(async () => {
        session = await start({ language: 'de-DE' });
    });
    beforeEach(async () => {
        await page?.close();
        page = await open(session);
    });
    after(() => session.close());

    const focused = () => page.evaluate(() => document.activeElement?.id || document.activeElement?.dataset.ratio || '');
    // A key, with modifiers held around it: key('KeyA', 'Alt').
    const key = async (name, ...modifiers) => {
        for (const modifier of modifiers) {
            await page.keyboard.down(modifier);
        }
        await page.keyboard.press(name);
        for (const modifier of modifiers.reverse()) {
            await page.keyboard.up(modifier);
        }
        return settled(page);
    };
    const type = async (text) => {
        await page.keyboard.type(text);
        return settled(page);
    };

    test('the focus starts in the petrol field and Tab goes round every control', async () => {
        assert.equal(await focused(), 'EdtBenzin');
        const order = [];
        while (order.length < 13) {
            await key('Tab');
            // Between the last control and the first the browser's own
            // controls may take a turn.
            const id = await focused();
            if (id !== '') {
                order.push(id);
            }
        }
        assert.deepEqual(order, [
            'CbMix', '20', '25', '33', '50', 'BtnMixRechnen', 'EdtBenzinpreis', 'EdtOelKosten',
            'EdtOelPackungMenge', 'BtnKosten', 'Neu1', 'EdtBenzin', 'CbMix',
        ]);
        await key('Tab', 'Shift');
        assert.equal(await focused(), 'EdtBenzin');
    });

    test('typed fields, Tab and Enter on the buttons compute both answers', async () => {
        await type('10');
        await key('Tab');
        // Entering a field by Tab selects its text, so typing replaces it.
        await type('25');
        for (let i = 0; i < 5; ++i) {
            await key('Tab');
        }
        assert.equal(await focused(), 'BtnMixRechnen');
        let shown = await key('Enter');
        assert.equal(shown.oil, '400 ml');
        await key('Tab');
        await type('1,40');
        await key('Tab');
        await type('5');
        await key('Tab');
        await type('1');
        await key('Tab');
        shown = await key('Space');
        assert.deepEqual([shown.oil, shown.price, shown.focus], ['400 ml', '1,538 €', 'BtnKosten']);
    });

    test('Enter in a field presses nothing', async () => {
        await type('10');
        const shown = await key('Enter');
        assert.deepEqual([shown.oil, shown.price, shown.error], ['', '', null]);
    });

    test('Alt with the underlined letter presses its button and the focus stays', async () => {
        await type('10');
        let shown = await key('KeyA', 'Alt');
        assert.deepEqual([shown.oil, shown.focus, shown.petrol], ['200 ml', 'EdtBenzin', '10']);
        await page.focus('#EdtOelKosten');
        await type('5');
        await page.focus('#EdtOelPackungMenge');
        await type('1');
        await page.focus('#EdtBenzinpreis');
        await type('1,40');
        shown = await key('KeyK', 'Alt');
        assert.deepEqual([shown.price, shown.focus], ['1,471 €', 'EdtBenzinpreis']);
        shown = await key('KeyN', 'Alt');
        assert.deepEqual([shown.oil, shown.price, shown.petrol, shown.focus], ['', '', '', 'EdtBenzinpreis']);
        // Without Alt the letter is typed.
        await page.focus('#EdtBenzin');
        shown = await type('a');
        assert.deepEqual([shown.petrol, shown.oil], ['a', '']);
    });

    // An input method's text shows in the field before it is committed, but
    // is not yet the user's: a command waits for it.
    test('text still being composed is not computed from', async () => {
        const cdp = await page.createCDPSession();
        await cdp.send('Input.imeSetComposition', { text: '10', selectionStart: 2, selectionEnd: 2 });
        let shown = await key('KeyA', 'Alt');
        assert.deepEqual([shown.petrol, shown.oil], ['10', '']);
        await cdp.send('Input.insertText', { text: '10' });
        shown = await key('KeyA', 'Alt');
        assert.deepEqual([shown.petrol, shown.oil], ['10', '200 ml']);
        await cdp.detach();
    });

    test('the error box takes the focus on OK, keeps it, and gives it back', async () => {
        await type('abc');
        let shown = await key('KeyA', 'Alt');
        assert.equal(shown.error, "'abc' ist kein gültiger Fließkommawert.");
        assert.equal(shown.focus, 'error-ok');
        const dialog = await page.$eval('#error', (box) => ({
            role: box.getAttribute('role'),
            modal: box.matches(':modal'),
            title: document.getElementById(box.getAttribute('aria-labelledby')).textContent,
            buttons: box.querySelectorAll('button').length,
        }));
        assert.deepEqual(dialog, { role: 'alertdialog', modal: true, title: 'Brennola', buttons: 1 });
        // Tab stays in the box; no command runs while it is up.
        shown = await key('Tab');
        assert.equal(shown.error, "'abc' ist kein gültiger Fließkommawert.");
        await page.focus('#error-ok');
        shown = await key('KeyK', 'Alt');
        assert.equal(shown.price, '');
        shown = await key('Enter');
        assert.deepEqual([shown.error, shown.focus], [null, 'EdtBenzin']);

        // Escape closes it too, the focus back on the button pressed.
        await page.focus('#BtnMixRechnen');
        shown = await key('Enter');
        assert.equal(shown.focus, 'error-ok');
        shown = await key('Escape');
        assert.deepEqual([shown.error, shown.focus], [null, 'BtnMixRechnen']);
    });

    test('the ratio takes at most three typed characters', async () => {
        await page.$eval('#CbMix', (field) => field.select());
        const ratio = () => page.$eval('#CbMix', (field) => field.value);
        await type('1234');
        assert.equal(await ratio(), '123');
        await key('Backspace');
        await type('🔥5');
        assert.equal(await ratio(), '12🔥');
        // A paste over a selection is cut to what fits.
        await page.evaluate(() => {
            const field = document.getElementById('CbMix');
            field.setSelectionRange(1, 2);
            document.execCommand('insertText', false, '99999');
        });
        assert.equal(await ratio(), '19🔥');
        await page.evaluate(() => {
            const field = document.getElementById('CbMix');
            field.select();
            document.execCommand('insertText', false, '2x5y');
        });
        assert.equal(await ratio(), '2x5');
    });
});
