// Runs one case in DOSBox-X (the WebAssembly build of the npm package
// "emulators", under a Node with JSPI) and writes back what came of it.
//
//   node run.js CASE_DIR
//
// CASE_DIR holds run.json ({machine, steps, timeout}), c/ and d/ (the
// folders mounted as C: and D:, with D:\RUN.BAT the batch file to run). The
// machine boots, mounts both, draws every printable ASCII character so that
// the glyphs can be learnt from the frame, then calls RUN.BAT. The screen is
// read back from the frames: screen-0.txt once the program has drawn its
// first screen, screen-N.txt after the keys of step N (typed one at a time
// on the emulated keyboard), screen-end.txt when RUN.BAT has written
// D:\DONE.TXT. If that has not happened after the last step, the program
// is ended with Ctrl-G, q, yes, Enter. Each screen file has the text rows,
// "--", the reverse-video rows ("R" for a reverse cell, "." otherwise) and
// "cursor COLUMN ROW" (or "cursor hidden"). C: and D: are written back into
// c/ and d/ as the run left them. A byte of a step that no key types (80h
// and above: the bytes of Shift JIS characters) goes straight into the
// BIOS's key buffer, a lead byte together with the byte after it; on the
// PC-98 function-row-N.txt gets text VRAM row 24 after step N (as fkeys /r
// prints it), and attribute-end.txt the console's text attribute at the
// end.
"use strict";
const fs = require("fs");
const path = require("path");

const caseDir = process.argv[2];
const spec = JSON.parse(fs.readFileSync(path.join(caseDir, "run.json"), "utf8"));
const distDir = path.join(process.env.ZO_DOSBOXX_MODULES, "emulators", "dist") + "/";

// screenshot() builds an ImageData, which Node lacks.
global.ImageData = class {
    constructor(data, width, height) {
        this.data = data;
        this.width = width;
        this.height = height;
    }
};
require(distDir + "emulators.js");
const emulators = global.emulators;
emulators.pathPrefix = distDir;

const COLUMNS = 80;
const ROWS = 25;
const POLL_MS = 80;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const log = [];
const note = (text) => log.push(`${Date.now() - started} ms: ${text}`);
const started = Date.now();

// Every printable ASCII character, 0x20 to 0x5F on row 0 and 0x60 to 0x7E
// on row 1.
const GLYPH_ROWS = [[0x20, 0x5f], [0x60, 0x7e]];
// The double-byte characters the cases use, as Shift JIS, on row 2 (the
// PC-98 draws them two cells wide); a screen shows each as one character
// followed by nothing for its right half.
const KANJI = "漢字ソフトース予定表資料感彦熊擦街";
const KANJI_SJIS = "8abf8e9a835c83748367815b8358975c92e8955c8e9197bf8ab495468c468e438a58";
const KANJI_ROW = GLYPH_ROWS.length;
function glyphText() {
    let text = "";
    for (const [first, last] of GLYPH_ROWS) {
        for (let c = first; c <= last; c++) text += String.fromCharCode(c);
        text += "\r\n";
    }
    if (spec.machine === "pc98") text += Buffer.from(KANJI_SJIS, "hex").toString("latin1") + "\r\n";
    return text;
}

// A cell as a string of 0 and 1, one per pixel, lit where the pixel is bright.
function cellMask(frame, cellWidth, cellHeight, column, row) {
    let mask = "";
    for (let y = 0; y < cellHeight; y++) {
        let i = 4 * ((row * cellHeight + y) * frame.width + column * cellWidth);
        for (let x = 0; x < cellWidth; x++, i += 4) {
            mask += frame.data[i] + frame.data[i + 1] + frame.data[i + 2] > 240 ? "1" : "0";
        }
    }
    return mask;
}

const invert = (mask) => mask.replace(/[01]/g, (bit) => (bit === "1" ? "0" : "1"));

class Reader {
    constructor(frame) {
        this.cellWidth = frame.width / COLUMNS;
        this.cellHeight = frame.height / ROWS;
        this.glyphs = new Map();
        GLYPH_ROWS.forEach(([first, last], row) => {
            for (let c = first; c <= last; c++) {
                const mask = cellMask(frame, this.cellWidth, this.cellHeight, c - first, row);
                if (!this.glyphs.has(mask)) this.glyphs.set(mask, String.fromCharCode(c));
            }
        });
        // Both halves of each double-byte character, "left|right".
        this.kanji = new Map();
        if (spec.machine !== "pc98") return;
        [...KANJI].forEach((character, i) => {
            const left = cellMask(frame, this.cellWidth, this.cellHeight, 2 * i, KANJI_ROW);
            const right = cellMask(frame, this.cellWidth, this.cellHeight, 2 * i + 1, KANJI_ROW);
            this.kanji.set(`${left}|${right}`, character);
        });
    }

    // Each cell as [character or null when no glyph matches, reverse, lit
    // pixels]; the right half of a double-byte character is "".
    read(frame) {
        const cells = [];
        for (let row = 0; row < ROWS; row++) {
            for (let column = 0; column < COLUMNS; column++) {
                const mask = cellMask(frame, this.cellWidth, this.cellHeight, column, row);
                const lit = mask.split("1").length - 1;
                if (this.glyphs.has(mask)) {
                    cells.push([this.glyphs.get(mask), false, lit]);
                } else if (this.glyphs.has(invert(mask))) {
                    cells.push([this.glyphs.get(invert(mask)), true, lit]);
                } else {
                    const pair = column + 1 < COLUMNS && this.pairAt(frame, mask, column, row);
                    if (pair) {
                        cells.push([pair[0], pair[1], lit], ["", pair[1], lit]);
                        column++;
                    } else {
                        cells.push([null, false, lit]);
                    }
                }
            }
        }
        return cells;
    }

    // [character, reverse] when the cell with MASK and the one after it
    // show a known double-byte character.
    pairAt(frame, mask, column, row) {
        if (this.kanji.size === 0) return null;
        const right = cellMask(frame, this.cellWidth, this.cellHeight, column + 1, row);
        const normal = this.kanji.get(`${mask}|${right}`);
        if (normal) return [normal, false];
        const reverse = this.kanji.get(`${invert(mask)}|${invert(right)}`);
        return reverse ? [reverse, true] : null;
    }
}

const sameCell = (a, b) => a[0] === b[0] && a[1] === b[1];

// The screen from frames taken while it stood still: a cell that changes
// between them, or that no glyph matches in some of them, holds the blinking
// cursor; its character is the one read where the fewest pixels were lit.
function screenOf(readings) {
    let cursor = -1;
    const cells = readings[0].map((first, i) => {
        const known = readings.map((r) => r[i]).filter((cell) => cell[0] !== null);
        const varies = known.length < readings.length || known.some((cell) => !sameCell(cell, known[0]));
        if (!varies) return first;
        cursor = i;
        if (known.length === 0) return ["?", false, 0];
        return known.reduce((best, cell) => (cell[2] < best[2] ? cell : best));
    });
    let text = "";
    let reverse = "";
    for (let row = 0; row < ROWS; row++) {
        const line = cells.slice(row * COLUMNS, (row + 1) * COLUMNS);
        text += line.map((cell) => cell[0] ?? "?").join("") + "\n";
        reverse += line.map((cell) => (cell[1] ? "R" : ".")).join("") + "\n";
    }
    const where = cursor < 0 ? "hidden" : `${cursor % COLUMNS} ${Math.floor(cursor / COLUMNS)}`;
    return `${text}--\n${reverse}cursor ${where}\n`;
}

// Frames until no key waits, the screen has stood still (cells that differ
// all in one place, the cursor) for `quiet` frames and either the cursor has
// blinked or a whole blink has passed; or until `limit` ms have passed. With
// `drawn`, frames of a blank screen (but for the last row) do not count.
// The cursor blinks about every 110 ms on the PC and 570 ms on the PC-98,
// where it is a cell in reverse video.
const BLINK_MS = spec.machine === "pc98" ? 1300 : 350;
async function settle(ci, reader, memory, { quiet = 4, limit = 8000, until = () => false, drawn = false } = {}) {
    await sleep(150);  // the last key's echo
    const begin = Date.now();
    let readings = [];
    let still = Date.now();
    while (Date.now() - begin < limit) {
        const reading = reader.read(await ci.screenshot());
        readings.push(reading);
        const changed = new Set();
        for (const r of readings) r.forEach((cell, i) => sameCell(cell, reading[i]) || changed.add(i));
        // The PC-98's function-key row stays when the screen is cleared.
        const blank = drawn && reading.slice(0, (ROWS - 1) * COLUMNS).every((cell) => cell[0] === " " && !cell[1]);
        if (changed.size > 1 || blank || memory.keysWaiting()) {
            readings = [reading];
            still = Date.now();
        }
        const blinked = changed.size === 1 || reading.some((cell) => cell[0] === null);
        if (readings.length >= quiet && (blinked || Date.now() - still >= BLINK_MS)) break;
        if (until() && readings.length >= 2) break;
        await sleep(POLL_MS);
    }
    return screenOf(readings);
}

// The emulated machine's memory inside the emulator's own, found by what
// this DOSBox-X's ROM holds at F000:FFF0 (the jump at the reset vector, on
// the PC with the BIOS date after it). Keys wait in the BIOS's buffer until
// a program reads them: on the PC between the head and tail at 041Ah and
// 041Ch, on the PC-98 between those at 0524h and 0526h, as many as the
// count at 0528h says. Without the
// memory, the screen alone decides when a step is over.
const RESET_VECTOR = { pc98: "eadb1180fd", svga_s3: "ea5be000f030312f30312f3932" };
class Memory {
    constructor(module, machine) {
        this.module = module;
        this.pc98 = machine === "pc98";
        this.base = -1;
        this.waits = 0;  // frames taken while keys waited
        const signature = Buffer.from(RESET_VECTOR[machine] || "", "hex");
        if (signature.length === 0) return;
        const heap = this.heap();
        const at = heap.indexOf(signature);
        if (at >= 0 && heap.indexOf(signature, at + 1) < 0) this.base = at - 0xffff0;
    }

    heap() {
        return Buffer.from(this.module.HEAPU8.buffer);
    }

    // Where the next key goes in the BIOS's buffer: it moves on with each
    // key taken in; null without the memory.
    keyTail() {
        if (this.base < 0) return null;
        return this.heap().readUInt16LE(this.base + (this.pc98 ? 0x526 : 0x41c));
    }

    // Puts BYTE into the BIOS's buffer as an input method does with the
    // bytes of a character the keyboard has no key for (no scan code).
    // False while the buffer is full.
    putKey(byte) {
        const heap = this.heap();
        const at = (offset) => this.base + offset;
        if (this.pc98) {
            if (heap[at(0x528)] >= 16) return false;
            const tail = heap.readUInt16LE(at(0x526));
            heap[at(tail)] = byte;
            heap[at(tail + 1)] = 0;
            heap.writeUInt16LE(tail + 2 >= 0x522 ? 0x502 : tail + 2, at(0x526));
            heap[at(0x528)]++;
            return true;
        }
        const start = heap.readUInt16LE(at(0x480));
        const end = heap.readUInt16LE(at(0x482));
        const tail = heap.readUInt16LE(at(0x41c));
        const next = tail + 2 >= end ? start : tail + 2;
        if (next === heap.readUInt16LE(at(0x41a))) return false;
        heap[at(0x400 + tail)] = byte;
        heap[at(0x400 + tail + 1)] = 0;
        heap.writeUInt16LE(next, at(0x41c));
        return true;
    }

    // Room for COUNT more keys in the BIOS's buffer.
    hasRoom(count) {
        const heap = this.heap();
        const at = (offset) => this.base + offset;
        if (this.pc98) return heap[at(0x528)] + count <= 16;
        const start = heap.readUInt16LE(at(0x480));
        const end = heap.readUInt16LE(at(0x482));
        const used = (heap.readUInt16LE(at(0x41c)) - heap.readUInt16LE(at(0x41a)) + end - start) % (end - start);
        return used / 2 + count < (end - start) / 2;
    }

    // Where the emulator keeps the PC-98's text VRAM (A000h: a word a cell,
    // the character), found by the glyph frame's first two rows, 20h to
    // 5Fh and 60h to 7Eh; -1 when it is not found.
    findTextVram() {
        const heap = this.heap();
        const words = (first, last) => {
            const buffer = Buffer.alloc(2 * (last - first + 1));
            for (let c = first; c <= last; c++) buffer.writeUInt16LE(c, 2 * (c - first));
            return buffer;
        };
        const row0 = words(0x20, 0x5f);
        const row1 = words(0x60, 0x7e);
        for (let at = heap.indexOf(row0); at >= 0; at = heap.indexOf(row0, at + 1)) {
            if (heap.subarray(at + 160, at + 160 + row1.length).equals(row1)) return at;
        }
        return -1;
    }

    keysWaiting() {
        if (this.base < 0) return false;
        const heap = this.heap();
        const waiting = this.pc98 ? heap[this.base + 0x528] !== 0
            : heap.readUInt16LE(this.base + 0x41a) !== heap.readUInt16LE(this.base + 0x41c);
        if (waiting) this.waits++;
        return waiting;
    }
}

// Host key codes (as the emulator numbers them) for each ASCII byte.
const KEY = { enter: 257, esc: 256, tab: 258, backspace: 259, shift: 340, ctrl: 341 };
const SHIFTED = { "!": "1", "@": "2", "#": "3", $: "4", "%": "5", "^": "6", "&": "7", "*": "8",
    "(": "9", ")": "0", _: "-", "+": "=", "{": "[", "}": "]", "|": "\\", ":": ";", '"': "'",
    "<": ",", ">": ".", "?": "/", "~": "`" };
function keyFor(byte) {
    const c = String.fromCharCode(byte);
    if (byte === 0x0d) return [KEY.enter];
    if (byte === 0x1b) return [KEY.esc];
    if (byte === 0x09) return [KEY.tab];
    if (byte === 0x08) return [KEY.backspace];
    if (byte >= 0x01 && byte <= 0x1a) return [KEY.ctrl, 0x40 + byte];
    if (c >= "a" && c <= "z") return [c.toUpperCase().charCodeAt(0)];
    if (c >= "A" && c <= "Z") return [KEY.shift, byte];
    if (SHIFTED[c]) return [KEY.shift, SHIFTED[c].charCodeAt(0)];
    if (byte >= 0x20 && byte < 0x7f) return [byte];
    throw new Error(`no key types the byte ${byte}`);
}

// The keys that send no byte of their own, written in a step as the PC
// sends them: 00h and the scan code. The same host key is typed on either
// machine; DOSBox-X gives the PC-98 its counterpart (Page Up its ROLL
// DOWN, Page Down its ROLL UP, Home its HOME/CLR).
const EXTENDED = { 0x48: 265, 0x50: 264, 0x4b: 263, 0x4d: 262, 0x47: 268, 0x4f: 269,
    0x49: 266, 0x51: 267, 0x52: 260, 0x53: 261 };
for (let f = 0; f < 10; f++) EXTENDED[0x3b + f] = 290 + f;
function* strokes(bytes) {
    const all = Buffer.from(bytes, "latin1");
    for (let i = 0; i < all.length; i++) {
        if (all[i] >= 0x80) {
            // A byte from 80h up has no key: it goes into the key buffer,
            // a Shift JIS lead byte together with the byte after it, as an
            // input method hands over the bytes of a character at once.
            const lead = (all[i] >= 0x81 && all[i] <= 0x9f) || (all[i] >= 0xe0 && all[i] <= 0xfc);
            const count = lead && i + 1 < all.length ? 2 : 1;
            yield [[...all.subarray(i, i + count)], null];
            i += count - 1;
            continue;
        }
        if (all[i] !== 0) {
            yield [all[i], keyFor(all[i])];
            continue;
        }
        const scan = all[++i];
        if (EXTENDED[scan] === undefined) throw new Error(`no key has the scan code ${scan}`);
        yield [`00h ${scan}`, [EXTENDED[scan]]];
    }
}

// One key at a time: the next is pressed once the BIOS has taken this one
// into its buffer (keys that reach the emulator together may be lost).
const KEY_MS = 3000;
async function type(ci, memory, bytes) {
    for (const [byte, keys] of strokes(bytes)) {
        if (keys === null) {
            await putBytes(memory, byte);
            continue;
        }
        const key = keys.pop();
        const tail = memory.keyTail();
        for (const modifier of keys) ci.sendKeyEvent(modifier, true);
        if (keys.length) await sleep(20);
        ci.sendKeyEvent(key, true);
        await sleep(20);
        ci.sendKeyEvent(key, false);
        for (const modifier of keys) ci.sendKeyEvent(modifier, false);
        if (tail === null) {
            await sleep(30);
            continue;
        }
        const begin = Date.now();
        while (memory.keyTail() === tail) {
            if (Date.now() - begin > KEY_MS) throw new Error(`the key ${byte} never reached the BIOS`);
            await sleep(10);
        }
    }
}

// Text VRAM row 24, the PC-98's function-key row, as fkeys /r prints it:
// "row" and each cell's word in hexadecimal.
function functionRow(memory, textVram) {
    const row = memory.heap().subarray(textVram + 24 * 160, textVram + 25 * 160);
    let text = "row ";
    for (let cell = 0; cell < 80; cell++) text += row.readUInt16LE(2 * cell).toString(16).toUpperCase().padStart(4, "0");
    return text + "\n";
}

// Bytes no key types, straight into the BIOS's buffer, all at once, once
// it has room for them.
async function putBytes(memory, bytes) {
    if (memory.base < 0) throw new Error(`no key types the bytes ${bytes}, and the machine's memory is not found`);
    const begin = Date.now();
    while (!memory.hasRoom(bytes.length)) {
        if (Date.now() - begin > KEY_MS) throw new Error(`the BIOS's buffer never had room for the bytes ${bytes}`);
        await sleep(10);
    }
    for (const byte of bytes) memory.putKey(byte);
    await sleep(30);
}

// The host folder DIR into the emulator's file system at TARGET, with the
// files' times (DOS lists them).
function putTree(FS, dir, target) {
    FS.mkdir(target);
    for (const name of fs.readdirSync(dir)) {
        const from = path.join(dir, name);
        const to = `${target}/${name}`;
        const stat = fs.statSync(from);
        if (stat.isDirectory()) putTree(FS, from, to);
        else FS.writeFile(to, new Uint8Array(fs.readFileSync(from)));
        FS.utime(to, stat.mtimeMs, stat.mtimeMs);
    }
}

function getTree(FS, source, dir) {
    fs.rmSync(dir, { recursive: true, force: true });
    fs.mkdirSync(dir);
    for (const name of FS.readdir(source)) {
        if (name === "." || name === "..") continue;
        const from = `${source}/${name}`;
        const to = path.join(dir, name);
        const stat = FS.stat(from);
        if (FS.isDir(stat.mode)) getTree(FS, from, to);
        else fs.writeFileSync(to, FS.readFile(from));
        fs.utimesSync(to, stat.mtime, stat.mtime);
    }
}

const exists = (FS, file) => FS.analyzePath(file).exists;

async function main() {
    const conf = [
        "[dosbox]", `machine=${spec.machine}`, "memsize=16",
        "[cpu]", "core=normal", "cycles=max",
        "[mixer]", "nosound=true",
        "[autoexec]",
        "@echo off",
        "mount g . >nul",
        "g:",
        "cls",
        "type glyphs.txt",
        "pause >nul",
        "mount c c >nul",
        "mount d d >nul",
        "c:",
        "call d:\\run.bat",
    ].join("\n") + "\n";
    const ci = await emulators.dosboxXJspiDirect([
        { path: "glyphs.txt", contents: new Uint8Array(Buffer.from(glyphText(), "latin1")) },
        { dosboxConf: conf, jsdosConf: { version: "8" } },
    ]);
    const FS = ci.transport.module.FS;
    const root = FS.cwd();
    const deadline = started + 1000 * (spec.timeout || 60);
    const done = () => exists(FS, `${root}/d/DONE.TXT`);

    // The glyph frame: both rows drawn, the screen still.
    let frame;
    let lastCount = -1;
    for (;;) {
        if (Date.now() > deadline) throw new Error("the glyph frame never showed");
        await sleep(POLL_MS);
        frame = await ci.screenshot();
        const probe = new Reader(frame);
        if (probe.glyphs.size === 95 && probe.glyphs.size === lastCount) break;
        lastCount = probe.glyphs.size;
    }
    const reader = new Reader(frame);
    const memory = new Memory(ci.transport.module, spec.machine);
    const textVram = memory.pc98 ? memory.findTextVram() : -1;
    note(`glyphs learnt from a ${frame.width}x${frame.height} frame; ` +
        (memory.base < 0 ? "the machine's memory not found" : `its memory at ${memory.base}`));

    putTree(FS, path.join(caseDir, "c"), `${root}/c`);
    putTree(FS, path.join(caseDir, "d"), `${root}/d`);
    await type(ci, memory, " ");

    const write = (name, screen) => fs.writeFileSync(path.join(caseDir, name), screen);
    write("screen-0.txt", await settle(ci, reader, memory, { quiet: 8, until: done, drawn: true }));
    note("first screen");
    for (let i = 0; i < spec.steps.length; i++) {
        await type(ci, memory, spec.steps[i]);
        write(`screen-${i + 1}.txt`, await settle(ci, reader, memory, { until: done }));
        if (textVram >= 0) write(`function-row-${i + 1}.txt`, functionRow(memory, textVram));
        note(`step ${i + 1}`);
    }
    if (!done()) {
        await type(ci, memory, "\x07qyes\r");
        note("ended with Ctrl-G, q, yes");
    }
    while (!done()) {
        if (Date.now() > deadline) {
            write("screen-end.txt", await settle(ci, reader, memory, { quiet: 3 }));
            throw new Error(`timed out after ${spec.timeout || 60} s`);
        }
        await sleep(POLL_MS);
    }
    write("screen-end.txt", await settle(ci, reader, memory, { quiet: 3 }));
    // The PC-98 console's text attribute as RUN.BAT left it (0060:011Dh).
    if (memory.pc98 && memory.base >= 0) {
        write("attribute-end.txt", memory.heap()[memory.base + 0x60 * 16 + 0x11d].toString(16).toUpperCase() + "\n");
    }
    getTree(FS, `${root}/c`, path.join(caseDir, "c"));
    getTree(FS, `${root}/d`, path.join(caseDir, "d"));
    note(`done; ${memory.waits} frames taken while keys waited`);
}

main().then(
    () => {
        fs.writeFileSync(path.join(caseDir, "runner.log"), log.join("\n") + "\n");
        process.exit(0);
    },
    (error) => {
        log.push(String(error && error.stack ? error.stack : error));
        fs.writeFileSync(path.join(caseDir, "runner.log"), log.join("\n") + "\n");
        process.exit(2);
    });
