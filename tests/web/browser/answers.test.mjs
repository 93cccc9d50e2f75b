// The page's answers through its fields and buttons: the oil and the price
// for typical inputs, every error kind's message in the error box, the
// decimal mark of the browser's language, answers that stay.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { closeError, fillAll, open, press, start, state } from './harness.mjs';

describe('German browser', () => {
    let session;
    let page;
    before(async () => {
        session = await start({ language: 'de-DE' });
        page = await open(session);
    });
    after(() => session.close());

    const answers = [
        { name: 'typical', petrol: '10', ratio: '50', prices: ['1,40', '5', '1'], oil: '200 ml', price: '1,471 €' },
        { name: 'ratio 33', petrol: '10', ratio: '33', prices: ['1,40', '5', '1'], oil: '303 ml', price: '1,506 €' },
        { name: 'half-litre pack', petrol: '5', ratio: '25', prices: ['1,459', '8,99', '0,5'], oil: '200 ml', price: '2,094 €' },
        { name: 'trailing zeros', petrol: '20', ratio: '40', prices: ['1,699', '9,95', '1'], oil: '500 ml', price: '1,9 €' },
        { name: 'fraction of a litre', petrol: '1,5', ratio: '50', prices: ['1,40', '5', '1'], oil: '30 ml', price: '1,471 €' },
    ];
    for (const row of answers) {
        test(`oil and price: ${row.name}`, async () => {
            const [EdtBenzinpreis, EdtOelKosten, EdtOelPackungMenge] = row.prices;
            await fillAll(page, { EdtBenzin: row.petrol, CbMix: row.ratio, EdtBenzinpreis, EdtOelKosten, EdtOelPackungMenge });
            await press(page, 'Neu1');
            await fillAll(page, { EdtBenzin: row.petrol });
            let shown = await press(page, 'BtnMixRechnen');
            assert.equal(shown.oil, row.oil);
            assert.equal(shown.price, '');
            shown = await press(page, 'BtnKosten');
            assert.deepEqual([shown.oil, shown.price, shown.error], [row.oil, row.price, null]);
        });
    }

    // Each kind the commands raise, with the text of the desktop program's
    // box; the price's errors leave the oil amount written.
    const errors = [
        { name: 'no decimal number', button: 'BtnMixRechnen', petrol: 'abc', ratio: '50', message: "'abc' ist kein gültiger Fließkommawert.", oil: '' },
        { name: 'no whole number', button: 'BtnMixRechnen', petrol: '10', ratio: 'x', message: "'x' ist kein gültiger Integerwert.", oil: '' },
        { name: 'ratio 0', button: 'BtnMixRechnen', petrol: '10', ratio: '0', message: 'Division durch Null.', oil: '' },
        { name: 'integer overflow', button: 'BtnMixRechnen', petrol: '-2147483,648', ratio: '-1', message: 'Integer-Überlauf.', oil: '' },
        { name: 'beyond 32 bits', button: 'BtnMixRechnen', petrol: '3000000', ratio: '50', message: 'Fehler bei Fließkommaoperation.', oil: '' },
        { name: 'beyond the extended range', button: 'BtnMixRechnen', petrol: '1,2E4929', ratio: '50', message: 'Überlauf bei Fließkommaoperation.', oil: '' },
        { name: 'pack of 0 litres', button: 'BtnKosten', petrol: '10', ratio: '50', size: '0', message: 'Fließkommadivision durch Null.', oil: '200 ml' },
        { name: 'petrol price too large', button: 'BtnKosten', petrol: '10', ratio: '50', petrolPrice: '1E39', message: 'Überlauf bei Fließkommaoperation.', oil: '200 ml' },
        { name: 'full stop in German', button: 'BtnKosten', petrol: '10', ratio: '50', petrolPrice: '1.40', message: "'1.40' ist kein gültiger Fließkommawert.", oil: '200 ml' },
    ];
    for (const row of errors) {
        test(`error box: ${row.name}`, async () => {
            await press(page, 'Neu1');
            await fillAll(page, {
                EdtBenzin: row.petrol, CbMix: row.ratio, EdtBenzinpreis: row.petrolPrice ?? '1,40',
                EdtOelKosten: '5', EdtOelPackungMenge: row.size ?? '1',
            });
            const shown = await press(page, row.button);
            assert.equal(shown.error, row.message);
            assert.equal(shown.focus, 'error-ok');
            assert.equal(shown.oil, row.oil);
            assert.equal(shown.price, '');
            const closed = await closeError(page);
            assert.equal(closed.error, null);
            assert.equal(closed.focus, row.button);
        });
    }

    test('an answer stays until a command writes it again or Neu clears it', async () => {
        await fillAll(page, { EdtBenzin: '10', CbMix: '50', EdtBenzinpreis: '1,40', EdtOelKosten: '5', EdtOelPackungMenge: '1' });
        await press(page, 'BtnKosten');
        await fillAll(page, { EdtBenzin: '20', CbMix: '25' });
        assert.deepEqual(await state(page), { oil: '200 ml', price: '1,471 €', petrol: '20', error: null, focus: 'CbMix' });
        await fillAll(page, { EdtBenzin: 'zwanzig' });
        const failed = await press(page, 'BtnMixRechnen');
        assert.equal(failed.error, "'zwanzig' ist kein gültiger Fließkommawert.");
        await closeError(page);
        assert.deepEqual([failed.oil, failed.price], ['200 ml', '1,471 €']);
        const cleared = await press(page, 'Neu1');
        assert.deepEqual([cleared.oil, cleared.price, cleared.petrol], ['', '', '']);
        const kept = await page.$$eval('#CbMix, #EdtBenzinpreis, #EdtOelKosten, #EdtOelPackungMenge', (fields) => fields.map((field) => field.value));
        assert.deepEqual(kept, ['25', '1,40', '5', '1']);
    });

    test('a text is quoted whole in its message', async () => {
        const text = '  1 0\u00a0🔥ü <b>';
        await fillAll(page, { EdtBenzin: text });
        const shown = await press(page, 'BtnMixRechnen');
        assert.equal(shown.error, `'${text}' ist kein gültiger Fließkommawert.`);
        assert.equal(await page.$eval('#error-message', (message) => message.children.length), 0);
        await closeError(page);
    });

    test('a suggested ratio is the text the command reads', async () => {
        await fillAll(page, { EdtBenzin: '10' });
        await page.click('[data-ratio="33"]');
        assert.equal(await page.$eval('#CbMix', (field) => field.value), '33');
        assert.equal(await page.$eval('[data-ratio="33"]', (choice) => choice.getAttribute('aria-pressed')), 'true');
        const shown = await press(page, 'BtnMixRechnen');
        assert.equal(shown.oil, '303 ml');
    });

    // What a screen reader says for each field is the caption beside it
    // (the pack's two fields, which stand between "€ für" and "Liter", as
    // the window names them), through a label bound to the field.
    test('every field has its label bound to it', async () => {
        const names = {
            EdtBenzin: 'Benzinmenge (in Litern):',
            CbMix: 'Mischungsverhältnis:',
            EdtBenzinpreis: 'Spritpreis (in Euro pro Liter):',
            CbBenzin: 'Kraftstoffqualität:',
            EdtOelKosten: 'Preis einer Packung in Euro',
            EdtOelPackungMenge: 'Inhalt einer Packung in Litern',
        };
        for (const [id, name] of Object.entries(names)) {
            const field = await page.$(`#${id}`);
            const labels = await field.evaluate((element) => [...element.labels].map((label) => label.textContent));
            assert.deepEqual(labels, [name], id);
            const node = await page.accessibility.snapshot({ root: field });
            assert.equal(node.name, name, id);
        }
        const fields = await page.$$eval('input, select', (elements) => elements.map((element) => element.id));
        assert.deepEqual(fields.sort(), Object.keys(names).sort());
    });

    test('the page ran without a script error', () => {
        assert.deepEqual(page.pageErrors, []);
    });
});

describe('English browser', () => {
    let session;
    let page;
    before(async () => {
        session = await start({ language: 'en-US' });
        page = await open(session);
    });
    after(() => session.close());

    test('reads and writes the full stop', async () => {
        await fillAll(page, { EdtBenzin: '1.5', CbMix: '50', EdtBenzinpreis: '1.40', EdtOelKosten: '5', EdtOelPackungMenge: '1' });
        const shown = await press(page, 'BtnKosten');
        assert.deepEqual([shown.oil, shown.price, shown.error], ['30 ml', '1.471 €', null]);
    });

    test('refuses the comma', async () => {
        await fillAll(page, { EdtBenzin: '1,5' });
        const shown = await press(page, 'BtnMixRechnen');
        assert.equal(shown.error, "'1,5' ist kein gültiger Fließkommawert.");
        assert.equal(shown.oil, '30 ml');
        await closeError(page);
    });
});
