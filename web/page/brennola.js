// The page around the core: it hands the fields' texts to the core's
// commands, shows what they write, and shows an error as the desktop
// program's message box does. Nothing is computed while typing; an answer
// stays until a command writes it again or "Neu" clears it.

import createBrennolaCore from './brennola-core.js';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The fields a command may read, and what it may write.
const inputs = ['EdtBenzin', 'CbMix', 'EdtBenzinpreis', 'EdtOelKosten', 'EdtOelPackungMenge'];
const written = ['EdtBenzin', 'POelmenge', 'PEuroproliter'];
// The ratio field takes at most this many typed characters, counted as a
// reader sees them (an emoji or a letter with its accent is one).
const ratioLimit = 3;

const element = (id) => document.getElementById(id);

// The core's C interface: texts go in and out as UTF-8 with their length.
class Core {
    constructor(module) {
        this.module = module;
    }

    // Runs use(pointer, length) over text copied into the module's memory.
    withBytes(text, terminated, use) {
        const bytes = encoder.encode(text);
        const size = bytes.length + (terminated ? 1 : 0);
        const pointer = this.module._malloc(Math.max(size, 1));
        try {
            // After the allocation: a grown memory has a new buffer.
            const heap = this.module.HEAPU8;
            heap.set(bytes, pointer);
            if (terminated) {
                heap[pointer + bytes.length] = 0;
            }
            return use(pointer, bytes.length);
        } finally {
            this.module._free(pointer);
        }
    }

    decode(pointer, length) {
        return decoder.decode(this.module.HEAPU8.subarray(pointer, pointer + length));
    }

    setDecimalSeparator(radix) {
        this.withBytes(radix, true, (pointer) => this.module._brennola_set_decimal_separator(pointer));
    }

    setText(control, text) {
        this.withBytes(control, true, (name) =>
            this.withBytes(text, false, (pointer, length) =>
                this.module._brennola_set_text(name, pointer, length)));
    }

    text(control) {
        return this.withBytes(control, true, (name) =>
            this.decode(this.module._brennola_text(name), this.module._brennola_text_length(name)));
    }

    // 0, or the number of the error kind.
    run(command) {
        return this.withBytes(command, true, (name) => this.module._brennola_run(name));
    }

    errorText() {
        return this.decode(this.module._brennola_error_text(), this.module._brennola_error_text_length());
    }
}

// The decimal mark of the browser's language, as its number format writes
// 1.5 there: German gives ",", English ".". The core takes one byte of it,
// or the full stop.
function radixOfLanguage() {
    try {
        const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
        return parts.find((part) => part.type === 'decimal')?.value ?? '.';
    } catch {
        return '.';
    }
}

// The error box: the message, one OK, and the focus back where it was.
class ErrorBox {
    constructor() {
        this.dialog = element('error');
        this.message = element('error-message');
        this.returnTo = null;
        element('error-ok').addEventListener('click', () => this.dialog.close());
        this.dialog.addEventListener('close', () => {
            const target = this.returnTo;
            this.returnTo = null;
            if (target && target.isConnected) {
                target.focus();
            }
        });
    }

    get open() {
        return this.dialog.open;
    }

    show(text, returnTo) {
        this.message.textContent = text;
        this.returnTo = returnTo;
        this.dialog.showModal();
        element('error-ok').focus();
    }
}

// The ratio field takes typed, pasted and dropped text only up to the
// limit, without a message, as the window's field does: a character beyond
// it is refused, a longer insertion is cut to what fits. A text the page
// sets (a suggested ratio) is never longer.
function limitRatio(field, onChange) {
    const segmenter = new Intl.Segmenter('de', { granularity: 'grapheme' });
    const characters = (text) => [...segmenter.segment(text)].map((part) => part.segment);
    const isHighSurrogate = (text, index) => /[\uD800-\uDBFF]/.test(text[index - 1] ?? '');
    let accepted = field.value;
    // What an edit put in: the new text less the part it shares with the
    // last accepted text at either end.
    const check = () => {
        const value = field.value;
        if (characters(value).length > ratioLimit) {
            let start = 0;
            while (start < accepted.length && start < value.length && accepted[start] === value[start]) {
                ++start;
            }
            if (isHighSurrogate(value, start)) {
                --start;
            }
            let end = 0;
            while (end < accepted.length - start && end < value.length - start &&
                   accepted[accepted.length - 1 - end] === value[value.length - 1 - end]) {
                ++end;
            }
            const head = value.slice(0, start);
            const tail = value.slice(value.length - end);
            const room = ratioLimit - characters(head + tail).length;
            const kept = characters(value.slice(start, value.length - end)).slice(0, Math.max(room, 0)).join('');
            field.value = head + kept + tail;
            field.setSelectionRange(head.length + kept.length, head.length + kept.length);
        }
        accepted = field.value;
        onChange();
    };
    field.addEventListener('input', (event) => {
        // A composition is checked once it is committed.
        if (!event.isComposing) {
            check();
        }
    });
    field.addEventListener('compositionend', check);
    return (value) => {
        field.value = value;
        accepted = value;
        onChange();
    };
}

async function start() {
    const corePromise = createBrennolaCore().then((module) => new Core(module));
    const errorBox = new ErrorBox();

    const ratio = element('CbMix');
    const choices = [...document.querySelectorAll('[data-ratio]')];
    const markChoice = () => {
        for (const choice of choices) {
            choice.setAttribute('aria-pressed', String(choice.dataset.ratio === ratio.value));
        }
    };
    const setRatio = limitRatio(ratio, markChoice);
    for (const choice of choices) {
        choice.addEventListener('click', () => setRatio(choice.dataset.ratio));
    }
    markChoice();

    // A command reads the fields as they stand when it runs, and writes only
    // what it computed; a failed one shows its error after its writes.
    let busy = false;
    const command = async (name) => {
        if (busy || errorBox.open) {
            return;
        }
        busy = true;
        const returnTo = document.activeElement;
        try {
            // A core that failed to load has said so on the page.
            const core = await corePromise.catch(() => null);
            if (!core) {
                return;
            }
            // The language's mark as it is now: the browser may have changed it.
            core.setDecimalSeparator(radixOfLanguage());
            for (const id of inputs) {
                core.setText(id, element(id).value);
            }
            const status = core.run(name);
            for (const id of written) {
                const text = core.text(id);
                const target = element(id);
                if (target.value !== text) {
                    target.value = text;
                }
            }
            if (status !== 0) {
                errorBox.show(core.errorText(), returnTo);
            }
        } finally {
            busy = false;
        }
    };

    element('BtnMixRechnen').addEventListener('click', () => command('BtnMixRechnen'));
    element('BtnKosten').addEventListener('click', () => command('BtnKosten'));
    element('Neu1').addEventListener('click', () => command('Neu1'));

    // Alt with the underlined letter presses its button wherever the focus
    // is, and the focus stays there.
    const shortcuts = { KeyA: 'BtnMixRechnen', KeyK: 'BtnKosten', KeyN: 'Neu1' };
    document.addEventListener('keydown', (event) => {
        const target = shortcuts[event.code];
        // Not while a composition is open: its text is not yet the field's.
        if (target && event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey &&
            !event.isComposing && !errorBox.open) {
            event.preventDefault();
            command(target);
        }
    });

    try {
        await corePromise;
        document.documentElement.dataset.ready = 'true';
    } catch (error) {
        const failure = element('failure');
        failure.textContent = 'Brennola konnte nicht geladen werden: ' + error.message;
        failure.hidden = false;
    }
}

if ('serviceWorker' in navigator) {
    // Keeps the page's own files, so that it opens without a network.
    navigator.serviceWorker.register('sw.js').catch(() => {});
}

start();
