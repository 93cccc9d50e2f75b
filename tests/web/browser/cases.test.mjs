// The page's own module, in the browser, gives byte for byte the desktop
// core's answers: every command case of the native build's case file (the
// three commands over generated field texts, both marks) is run through
// the module the page loads, and its line written again as the case
// printer writes it. The error's message is compared as its box shows it.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, test } from 'node:test';

import { open, start } from './harness.mjs';

const casesFile = process.env.BRENNOLA_NATIVE_CASES;
const commands = ['BtnMixRechnenClick', 'BtnKostenClick', 'Neu1Click'];
// The controls as the printer lists them (sorted), and what each command
// writes, in order.
const controls = ['CbMix', 'EdtBenzin', 'EdtBenzinpreis', 'EdtOelKosten', 'EdtOelPackungMenge', 'PEuroproliter', 'POelmenge'];

let session;
before(async () => {
    session = await start();
});
after(() => session.close());

test('the page\'s module answers every command case as the native core does', async () => {
    const lines = (await readFile(casesFile, 'latin1')).split('\n')
        .filter((line) => commands.includes(line.split('\t')[1]));
    assert.ok(lines.length > 10000, `${lines.length} command cases`);
    const page = await open(session);
    const results = await page.evaluate(async (lines, controls) => {
        const { default: createBrennolaCore } = await import('./brennola-core.js');
        const core = await createBrennolaCore();
        const unquote = (text) => {
            const bytes = [];
            for (let i = 0; i < text.length; ++i) {
                if (text[i] === '\\') {
                    bytes.push(parseInt(text.slice(i + 2, i + 4), 16));
                    i += 3;
                } else {
                    bytes.push(text.charCodeAt(i));
                }
            }
            return bytes;
        };
        const quote = (bytes) => bytes.map((byte) => (byte >= 0x20 && byte < 0x7f && byte !== 0x5c ?
            String.fromCharCode(byte) : `\\x${byte.toString(16).toUpperCase().padStart(2, '0')}`)).join('');
        const withBytes = (bytes, use) => {
            const pointer = core._malloc(bytes.length + 1);
            core.HEAPU8.set(bytes, pointer);
            core.HEAPU8[pointer + bytes.length] = 0;
            try {
                return use(pointer, bytes.length);
            } finally {
                core._free(pointer);
            }
        };
        const ascii = (text) => [...text].map((c) => c.charCodeAt(0));
        const bytesAt = (pointer, length) => [...core.HEAPU8.subarray(pointer, pointer + length)];
        const text = (control) => withBytes(ascii(control), (name) =>
            bytesAt(core._brennola_text(name), core._brennola_text_length(name)));
        const writes = {
            BtnMixRechnenClick: ['POelmenge'],
            BtnKostenClick: ['POelmenge', 'PEuroproliter'],
            Neu1Click: ['EdtBenzin', 'POelmenge', 'PEuroproliter'],
        };
        return lines.map((line) => {
            const [mark, name, inputs] = line.split('\t');
            withBytes(ascii(mark), (radix) => core._brennola_set_decimal_separator(radix));
            // "CbMix=… EdtBenzin=… … POelmenge=… ": each value runs to the
            // next control's name.
            const given = {};
            let at = 0;
            controls.forEach((control, i) => {
                const start = at + control.length + 1;
                const end = i + 1 < controls.length ? inputs.indexOf(` ${controls[i + 1]}=`, start) : inputs.length - 1;
                given[control] = inputs.slice(start, end);
                at = end + 1;
            });
            for (const control of controls) {
                withBytes(ascii(control), (pointer) =>
                    withBytes(unquote(given[control]), (value, length) => core._brennola_set_text(pointer, value, length)));
            }
            const status = withBytes(ascii(name.replace(/Click$/, '')), (command) => core._brennola_run(command));
            let written = '';
            for (const control of writes[name]) {
                const after = text(control);
                // The panels start as "alt", which no command writes.
                if (control === 'EdtBenzin' || quote(after) !== given[control]) {
                    written += `${control}=${quote(after)} `;
                }
            }
            const error = status === 0 ? '' :
                `!${String.fromCharCode(...bytesAt(core._brennola_error_kind(), 32)).split('\0')[0]} ` +
                quote(bytesAt(core._brennola_error_text(), core._brennola_error_text_length()));
            return `${mark}\t${name}\t${inputs}\t${written}${error}`;
        });
    }, lines, controls);

    // The printer writes the message; the page shows it with the full stop
    // of the box, added when its last byte is above the full stop's. A
    // quoted message ends in a plain character or in an escape \xHH.
    const boxed = (line) => line.replace(/(!\w+ )(.+)$/, (whole, kind, message) => {
        const escape = message.match(/\\x([0-9A-F]{2})$/);
        const last = escape ? parseInt(escape[1], 16) : message.charCodeAt(message.length - 1);
        return kind + message + (last > 0x2e ? '.' : '');
    });
    let differing = 0;
    for (let i = 0; i < lines.length; ++i) {
        if (results[i] !== boxed(lines[i])) {
            if (++differing <= 5) {
                console.log(`expected: ${boxed(lines[i])}\n     got: ${results[i]}`);
            }
        }
    }
    assert.equal(differing, 0, `${differing} of ${lines.length} cases differ`);
    console.log(`${lines.length} command cases agree with ${casesFile}`);
});
