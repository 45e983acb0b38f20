// The browser build in Debian's Chromium (headless, software WebGL), used as a
// learner uses it: with the keyboard and the mouse on the page.
//
//   node web/browsertest.js <address> <reference folder>
//
// The reference folder holds the desktop build's --export pictures of the same
// steps (initial.png, total.png). Checks, in order: the page starts the program,
// leaving no WebGL context of its own to the garbage collector, and the about
// box shows and closes; "Ausgangszustand" and "Gesamtkraft" draw what the
// desktop draws; "Bild speichern …" gives a download; the window of "Kräfte und
// Maße" stays in front of the main window; a figure is dragged with the mouse;
// "Bogen vorführen" closes the arch and the status says so; a preference stays
// in the browser's storage for the next visit; ?lang=en gives English where
// ?lang=de gave German (without either, the browser's language is the
// program's), and "Quit" leaves the page saying that the program has ended. The
// program's status and the dialog in front are read from the page's live regions
// (startup/pagelink.h). Prints what it measured; exit status 1 on the first failure,
// with the page's console.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { PNG } = require('pngjs');
const { launch, openProgram } = require('./chromium');

const [address, references] = process.argv.slice(2);
if (!address || !references) {
    console.error('usage: node web/browsertest.js <address> <reference folder>');
    process.exit(2);
}

// What may differ from the desktop's picture. The photograph is scaled smoothly,
// and Qt has processor-specific code for that on the desktop, plain code in the
// browser: each colour of its pixels within kPhotoLevels levels.
// Any other pixel that differs counts as text (the labels F1 ... are drawn from
// the same font files, but may be anti-aliased otherwise): at most this share of
// the drawing's pixels.
const kTextTolerance = 0.002;
const kPhotoLevels = 2;
// The bridge photograph's place in the drawing (drawing pixels).
const kPhoto = { left: 16, top: 60, right: 497, bottom: 415 };

const log = [];
const check = (condition, what) => {
    if (!condition)
        throw new Error(what);
};

const open = (browser, query) => openProgram(browser, address + query, log);

const pause = (ms) => new Promise((done) => setTimeout(done, ms));

const pageText = (page, id) => page.evaluate((element) => document.getElementById(element).textContent, id);

async function waitForText(page, id, test, what, timeout = 30000) {
    try {
        await page.waitForFunction((element, source) => new RegExp(source).test(document.getElementById(element).textContent),
            { timeout, polling: 20 }, id, test.source);
    } catch (error) {
        throw new Error(`${what}: "${await pageText(page, id)}" after ${timeout} ms`);
    }
}

// The page as pixels, once the browser has painted the program's last frame.
async function shot(page) {
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    return PNG.sync.read(await page.screenshot({ type: 'png' }));
}

const pixel = (image, x, y) => image.data.readUInt32BE((y * image.width + x) * 4);

const close = (a, b) => [24, 16, 8].every((shift) => Math.abs(((a >>> shift) & 255) - ((b >>> shift) & 255)) <= kPhotoLevels);

// How many pixels differ between two pictures of the page, within `area` (all of
// it by default).
function changedPixels(a, b, area = { x: 0, y: 0, width: a.width, height: a.height }) {
    let changed = 0;
    for (let y = area.y; y < area.y + area.height; ++y)
        for (let x = area.x; x < area.x + area.width; ++x)
            changed += pixel(a, x, y) !== pixel(b, x, y);
    return changed;
}

// Where the reference's drawing lies on the page: the place where a block of the
// bridge photograph's trees (many colours) appears nearly unchanged.
function locate(reference, page) {
    const bx = 40, by = 360, size = 24;
    for (let y = 0; y + reference.height <= page.height; ++y)
        for (let x = 0; x + reference.width <= page.width; ++x) {
            let same = true;
            for (let j = 0; j < size && same; j += 3)
                for (let i = 0; i < size && same; i += 3)
                    same = close(pixel(page, x + bx + i, y + by + j), pixel(reference, bx + i, by + j));
            if (same)
                return { x, y };
        }
    return null;
}

// Pixels that differ slightly inside the photograph (its scaling), and all
// others that differ (text, or a fault).
function differing(reference, page, at) {
    const result = { photo: 0, other: 0 };
    for (let y = 0; y < reference.height; ++y)
        for (let x = 0; x < reference.width; ++x) {
            const mine = pixel(page, at.x + x, at.y + y), theirs = pixel(reference, x, y);
            if (mine === theirs)
                continue;
            const inPhoto = x >= kPhoto.left && x < kPhoto.right && y >= kPhoto.top && y < kPhoto.bottom;
            if (inPhoto && close(mine, theirs))
                ++result.photo;
            else
                ++result.other;
        }
    return result;
}

// How long an animation took, in milliseconds on the page's clock: from the
// click's release or the key's press that chose it to the status that ends it.
function animationTook(page, endStatus) {
    return page.evaluate((source) => {
        const end = woelbkraftRecord.changes.filter((change) => new RegExp(source).test(change.text)).at(-1).at;
        return Math.round(end - woelbkraftRecord.releases.filter((at) => at < end).at(-1));
    }, endStatus.source);
}

async function compareWithDesktop(page, file, what) {
    const reference = PNG.sync.read(fs.readFileSync(path.join(references, file)));
    const image = await shot(page);
    const at = locate(reference, image);
    check(at, `${what}: the desktop's drawing is not on the page`);
    const counts = differing(reference, image, at);
    const all = reference.width * reference.height;
    console.log(`${what}: drawing at (${at.x}, ${at.y}) on the page; of its ${all} pixels, ${counts.photo} of the `
        + `photograph differ from the desktop's by at most ${kPhotoLevels} levels, ${counts.other} others differ `
        + `(${(counts.other / all * 100).toFixed(3)} %)`);
    check(counts.other / all <= kTextTolerance, `${what}: more pixels differ than text can account for`);
    return at;
}

// The menu bar's entries: the middle of each title, in CSS pixels from the page's
// left edge (the program's own fonts, the same on every machine). Clicked rather
// than reached by their Alt mnemonics, which differ between the languages.
const kMenuBar = {
    de: { Ausgangszustand: 215, Gesamtkraft: 303, 'Teilkräfte': 369, 'Kräfteparallelogramme': 461,
          'Kräfte verschieben': 577, Extras: 719 },
    en: { Extras: 640, Quit: 680 },
};

// A command of the menu bar, clicked with the mouse; in a menu that it opens,
// the entry `down` places below the top is chosen with the keyboard.
async function command(page, language, title, down = 0) {
    await page.mouse.click(kMenuBar[language][title], 8);
    if (!down)
        return;
    await pause(200);
    for (let k = 0; k < down; ++k)
        await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
}

// "Kräfte und Maße", the third entry of "Extras", opens a window of its own,
// which stays in front of the main window when that is pressed (the page raises
// the window pressed). Told by what changes on the page: showing the window
// changes its area; a press on the main window beside the drawing may change the
// window's title bar (no longer active), not the window.
async function valuesWindowStaysInFront(page) {
    const before = await shot(page);
    await command(page, 'de', 'Extras', 3);
    await pause(300);
    const shown = await shot(page);
    await page.mouse.click(40, 400);
    await pause(300);
    const pressed = await shot(page);
    const window = changedPixels(before, shown), hidden = changedPixels(shown, pressed);
    console.log(`"Kräfte und Maße": its window changed ${window} pixels of the page; `
        + `a press on the main window then changed ${hidden}`);
    check(window > 20000, '"Kräfte und Maße" showed no window');
    check(hidden < window / 4, '"Kräfte und Maße" went behind the main window when that was pressed');
    await command(page, 'de', 'Extras', 3);
}

async function germanLesson(browser) {
    const { page, start } = await open(browser, '?lang=de');
    await waitForText(page, 'programDialog', /^Info$/, 'the about box at start');
    const shown = await page.evaluate(() => woelbkraftRecord.changes.find((change) => change.text === 'Info').at);
    console.log(`about box shown ${Math.round(shown)} ms after the page began loading `
        + `(${Date.now() - start} ms here, with the commands to the browser)`);
    // A WebGL context left to the garbage collector is torn down whenever it
    // collects, and holds the page up then, perhaps in the middle of an animation.
    const probes = await page.evaluate(() => woelbkraftRecord.probes.map((context) => context.isContextLost()));
    console.log(`WebGL contexts opened outside the page while loading: ${probes.length}, `
        + `${probes.filter(Boolean).length} of them given up at once`);
    check(probes.every(Boolean), 'a WebGL context opened while loading is left to the garbage collector');
    await page.keyboard.press('Enter');
    await waitForText(page, 'programDialog', /^$/, 'the about box closes on Return');

    // The keyboard reaches the main window at once: Alt+A is "&Ausgangszustand".
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyA');
    await page.keyboard.up('Alt');
    await waitForText(page, 'programStatus', /./, '"Ausgangszustand" by its mnemonic right after the about box');
    const at = await compareWithDesktop(page, 'initial.png', 'Ausgangszustand');

    await command(page, 'de', 'Gesamtkraft');
    await waitForText(page, 'programStatus', /Teilkräfte/, '"Gesamtkraft" ends with the next step in the status');
    console.log(`Gesamtkraft took ${await animationTook(page, /Teilkräfte/)} ms in the browser`);
    await compareWithDesktop(page, 'total.png', 'Gesamtkraft');

    // "Bild speichern …" (Ctrl+S): the small dialog, Return, and the picture
    // arrives as the browser's download.
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'woelbkraft-downloads-'));
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyS');
    await page.keyboard.up('Control');
    await waitForText(page, 'programDialog', /^Bild speichern$/, '"Bild speichern …" asks for the kind of picture');
    await page.keyboard.press('Enter');
    const file = path.join(downloads, 'woelbkraft.png');
    for (let waited = 0; !fs.existsSync(file) && waited < 10000; waited += 100)
        await pause(100);
    check(fs.existsSync(file), '"Bild speichern …" gave no download');
    const saved = PNG.sync.read(fs.readFileSync(file));
    console.log(`"Bild speichern …" downloaded woelbkraft.png, ${saved.width} x ${saved.height} pixels`);
    check(saved.width === 792 && saved.height === 537, 'the downloaded picture is not the drawing');
    fs.rmSync(downloads, { recursive: true, force: true });

    await valuesWindowStaysInFront(page);

    // The figures at home, then one of them dragged towards the deck.
    await command(page, 'de', 'Teilkräfte');
    await command(page, 'de', 'Kräfteparallelogramme');
    await waitForText(page, 'programStatus', /Brücke schieben/, '"Kräfteparallelogramme" ends', 60000);
    console.log(`Kräfteparallelogramme took ${await animationTook(page, /Brücke schieben/)} ms in the browser`);
    await command(page, 'de', 'Kräfte verschieben');
    await pause(300);
    // The button "F3" brings load 3's figure to the front at home; it is grabbed
    // by its load, at image pixel (65, 201) of 7 loads' figures.
    await page.mouse.click(at.x + 760, at.y + 296);
    await pause(200);
    const before = await shot(page);
    const from = { x: at.x + 530 + 65, y: at.y + 13 + 201 };
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    for (let k = 1; k <= 20; ++k)
        await page.mouse.move(from.x - 12 * k, from.y + 8 * k);
    await page.mouse.up();
    const after = await shot(page);
    const moved = changedPixels(before, after, { x: at.x, y: at.y, width: 792, height: 537 });
    console.log(`dragging a figure changed ${moved} pixels of the drawing`);
    check(moved > 200, 'the dragged figure did not move');

    await command(page, 'de', 'Extras', 1);
    await waitForText(page, 'programStatus', /Der Bogen ist geschlossen/, '"Bogen vorführen" closes the arch', 60000);
    console.log(`Bogen vorführen: "${await pageText(page, 'programStatus')}", `
        + `took ${await animationTook(page, /Der Bogen ist geschlossen/)} ms in the browser`);

    // A preference: "Rückmeldung beim Verschieben", the second entry of "Extras",
    // lands in the browser's storage.
    await command(page, 'de', 'Extras', 2);
    await page.waitForFunction(() => Object.keys(localStorage).some((key) => key.endsWith('-feedback')), { timeout: 10000 })
        .catch(() => { throw new Error('"Rückmeldung beim Verschieben" was not kept in the browser\'s storage'); });
    await page.close();
}

async function englishStart(browser) {
    const { page } = await open(browser, '?lang=en');
    const kept = await page.evaluate(() => Object.keys(localStorage).filter((key) => key.endsWith('-feedback')).map((key) => localStorage[key]));
    console.log(`preferences kept for the next visit: feedback ${JSON.stringify(kept)}`);
    check(kept.length === 1, 'the preference is gone when the page opens again');
    await waitForText(page, 'programDialog', /^About$/, 'the about box in English');
    await page.keyboard.press('Enter');
    await waitForText(page, 'programDialog', /^$/, 'the English about box closes on Return');
    await command(page, 'en', 'Extras', 1);
    await waitForText(page, 'programStatus', /arch is closed/i, '"Demonstrate arch" in English', 60000);
    console.log(`?lang=en: "${await pageText(page, 'programStatus')}"`);

    // "Quit": the page says that the program has ended, in its language.
    await command(page, 'en', 'Quit');
    await waitForText(page, 'status', /^Wölbkraft has ended\.$/, '"Quit" ends the program on the page');
    check(await page.evaluate(() => getComputedStyle(document.getElementById('screen')).display === 'none'),
        'the program still shows after "Quit"');
    console.log(`"Quit": the page says "${await pageText(page, 'status')}"`);
    await page.close();
}

async function main() {
    const browser = await launch();
    try {
        await germanLesson(browser);
        await englishStart(browser);
        console.log('browser test passed');
    } catch (error) {
        console.error(`browser test failed: ${error.message}`);
        for (const line of log)
            console.error(line);
        process.exitCode = 1;
    } finally {
        await browser.close();
    }
}

main();
