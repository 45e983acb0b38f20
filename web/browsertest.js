// The browser build in Debian's Chromium (headless, software WebGL), used as a
// learner uses it: with the keyboard and the mouse on the page.
//
//   node web/browsertest.js <address> <reference folder>
//
// The reference folder holds the desktop build's --export pictures of the same
// steps (initial.png, total.png). Checks, in order: the page starts the program
// and the about box shows and closes; "Ausgangszustand" and "Gesamtkraft" draw
// what the desktop draws; a figure is dragged with the mouse; "Bogen vorführen"
// closes the arch and the status says so; ?lang=en gives English where ?lang=de
// gave German (without either, the browser's language is the program's). The program's
// status and the dialog in front are read from the page's live regions
// (app/pagemirror.h). Prints what it measured; exit status 1 on the first
// failure, with the page's console.
'use strict';
const fs = require('fs');
const path = require('path');
const { PNG } = require('pngjs');
const puppeteer = require('puppeteer-core');

const [address, references] = process.argv.slice(2);
if (!address || !references) {
    console.error('usage: node web/browsertest.js <address> <reference folder>');
    process.exit(2);
}

// Pixels of the drawing that may differ from the desktop's picture: the few
// labels are drawn with the same font files, but the browser's font rendering
// may place a text's edge pixels differently.
const kTextTolerance = 0.002;

const log = [];
const check = (condition, what) => {
    if (!condition)
        throw new Error(what);
};

async function open(browser, query) {
    const page = await browser.newPage();
    page.on('console', (message) => log.push(`${message.type()}: ${message.text()}`));
    page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
    await page.setViewport({ width: 1024, height: 768 });
    const start = Date.now();
    await page.goto(address + query, { waitUntil: 'load' });
    await page.waitForFunction(() => typeof qtLoader !== 'undefined' && qtLoader.status === 'Running', { timeout: 60000 });
    return { page, start };
}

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

// Where the reference's drawing lies on the page: the place where a block of the
// bridge photograph (many colours, decoded alike) appears unchanged.
function locate(reference, page) {
    const bx = 40, by = 200, size = 24;
    for (let y = 0; y + reference.height <= page.height; ++y)
        for (let x = 0; x + reference.width <= page.width; ++x) {
            let same = true;
            for (let j = 0; j < size && same; j += 3)
                for (let i = 0; i < size && same; i += 3)
                    same = pixel(page, x + bx + i, y + by + j) === pixel(reference, bx + i, by + j);
            if (same)
                return { x, y };
        }
    return null;
}

function differing(reference, page, at) {
    let count = 0;
    for (let y = 0; y < reference.height; ++y)
        for (let x = 0; x < reference.width; ++x)
            count += pixel(page, at.x + x, at.y + y) !== pixel(reference, x, y);
    return count;
}

async function compareWithDesktop(page, file, what) {
    const reference = PNG.sync.read(fs.readFileSync(path.join(references, file)));
    const image = await shot(page);
    const at = locate(reference, image);
    check(at, `${what}: the desktop's drawing is not on the page`);
    const count = differing(reference, image, at);
    const share = count / (reference.width * reference.height);
    console.log(`${what}: drawing at (${at.x}, ${at.y}) on the page, ${count} of ${reference.width * reference.height} pixels differ from the desktop's (${(share * 100).toFixed(3)} %)`);
    check(share <= kTextTolerance, `${what}: more pixels differ than text can account for`);
    return at;
}

// A menu command by its mnemonics: Alt and the menu's letter, then the entry's.
async function command(page, ...keys) {
    await page.keyboard.down('Alt');
    await page.keyboard.press(keys[0]);
    await page.keyboard.up('Alt');
    for (const key of keys.slice(1))
        await page.keyboard.press(key);
}

async function germanLesson(browser) {
    const { page, start } = await open(browser, '?lang=de');
    await waitForText(page, 'programDialog', /^Info$/, 'the about box at start');
    console.log(`about box shown ${Date.now() - start} ms after loading began`);
    await page.keyboard.press('Enter');
    await waitForText(page, 'programDialog', /^$/, 'the about box closes on Return');

    await command(page, 'KeyA');
    await waitForText(page, 'programStatus', /./, '"Ausgangszustand" says what comes next');
    const at = await compareWithDesktop(page, 'initial.png', 'Ausgangszustand');

    const begun = Date.now();
    await command(page, 'KeyG');
    await waitForText(page, 'programStatus', /Teilkräfte/, '"Gesamtkraft" ends with the next step in the status');
    console.log(`Gesamtkraft took ${Date.now() - begun} ms in the browser`);
    await compareWithDesktop(page, 'total.png', 'Gesamtkraft');

    // The figures at home, then the top one dragged onto the deck.
    await command(page, 'KeyT');
    await command(page, 'KeyP');
    await waitForText(page, 'programStatus', /Brücke schieben/, '"Kräfteparallelogramme" ends');
    await command(page, 'KeyV');
    await new Promise((done) => setTimeout(done, 300));
    const before = await shot(page);
    const from = { x: at.x + 560, y: at.y + 60 };
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    for (let k = 1; k <= 20; ++k)
        await page.mouse.move(from.x - 12 * k, from.y + 8 * k);
    await page.mouse.up();
    const after = await shot(page);
    let moved = 0;
    for (let y = at.y; y < at.y + 537; ++y)
        for (let x = at.x; x < at.x + 792; ++x)
            moved += pixel(before, x, y) !== pixel(after, x, y);
    console.log(`dragging a figure changed ${moved} pixels of the drawing`);
    check(moved > 200, 'the dragged figure did not move');

    await command(page, 'KeyX', 'KeyB');
    await waitForText(page, 'programStatus', /Der Bogen ist geschlossen/, '"Bogen vorführen" closes the arch', 60000);
    console.log(`Bogen vorführen: "${await pageText(page, 'programStatus')}"`);
    await page.close();
}

async function englishStart(browser) {
    const { page } = await open(browser, '?lang=en');
    await waitForText(page, 'programDialog', /^About$/, 'the about box in English');
    await page.keyboard.press('Enter');
    await waitForText(page, 'programDialog', /^$/, 'the English about box closes on Return');
    await command(page, 'KeyX', 'KeyB');
    await waitForText(page, 'programStatus', /arch is closed/i, '"Demonstrate arch" in English', 60000);
    console.log(`?lang=en: "${await pageText(page, 'programStatus')}"`);
    await page.close();
}

async function main() {
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
    });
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
