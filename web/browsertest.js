// The browser build in Debian's Chromium (headless, software WebGL), used as a
// learner uses it: with the keyboard and the mouse on the page.
//
//   node web/browsertest.js <address> <reference folder> <desktop program> <page folder>
//
// The reference folder holds the desktop build's --export pictures of the same
// steps (initial.png, total.png); the test adds the desktop's pictures of the
// lessons it opens as links, made by the desktop program. The page folder holds
// the page's files, which the test serves itself (at the address's port + 1) to
// stop the server in the middle. Checks, in order: the page starts the program,
// leaving no WebGL context of its own to the garbage collector, and the about
// box shows and closes; "Ausgangszustand" and "Gesamtkraft" draw what the
// desktop draws; "Bild speichern …" gives a download; the window of "Kräfte und
// Maße" stays in front of the main window; a figure is dragged with the mouse;
// "Bogen vorführen" closes the arch and the status says so; "Link kopieren"
// puts a link to the page carrying the lesson on the clipboard, and "Stunde
// speichern …" gives the same lesson as a download; a preference stays
// in the browser's storage for the next visit; ?lang=en gives English where
// ?lang=de gave German (without either, the browser's language is the
// program's), and "Quit" leaves the page saying that the program has ended.
// Then links carrying lessons (steps, figures placed by hand, the heavy
// locomotive, values on, the hanging cable, a load case on the finished arch,
// the finished arch copied before) open in the browser the same drawing as on
// the desktop, a damaged one is refused in a message box, and "Stunde öffnen …"
// opens the downloaded lesson by the browser's choice of a file; ?task=CODE
// starts the task that the desktop's --task CODE draws, with its answer panel in
// front, and "Abgeben" there gives a result file as a download that the
// desktop's --check rates with the answers typed; with "Tafel" on, taps of the browser's touch emulation pick and
// place figures and two fingers change nothing; the page opened again after its
// server has stopped still starts and draws a step (its service worker,
// web/offline.js); and every request of every page went to the page's own
// origin, to fetch (GET) its files. The program's status and the dialog in front
// are read from the page's live regions (startup/pagelink.h). Prints what it
// measured; exit status 1 on the first failure, with the page's console.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { PNG } = require('pngjs');
const { launch, openProgram, requests } = require('./chromium');

const [address, references, program, pageArgument] = process.argv.slice(2);
if (!address || !references || !program || !pageArgument) {
    console.error('usage: node web/browsertest.js <address> <reference folder> <desktop program> <page folder>');
    process.exit(2);
}
const pageFolder = path.resolve(pageArgument);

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

// The controls on the drawing at "Kräfte verschieben", which a saved picture
// leaves out: the column of F buttons (drawing pixels right of this) and the
// check marks of the pieces that fit (these colours, RGBA).
const kButtonsLeft = 700;
const kCheckMarks = [0x008000ff, 0xf0fff0ff];

// Pixels that differ slightly inside the photograph (its scaling), and all
// others that differ (text, or a fault); with `controls`, the page's controls
// are not counted.
function differing(reference, page, at, controls, areas = []) {
    const result = { photo: 0, other: 0, controls: 0 };
    const inArea = (x, y) => areas.some((area) => x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height);
    for (let y = 0; y < reference.height; ++y)
        for (let x = 0; x < reference.width; ++x) {
            const mine = pixel(page, at.x + x, at.y + y), theirs = pixel(reference, x, y);
            if (mine === theirs)
                continue;
            if ((controls && (x >= kButtonsLeft || kCheckMarks.includes(mine))) || inArea(x, y)) {
                ++result.controls;
                continue;
            }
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

// The drawing on the page against the desktop's picture `file`; with `controls`,
// the page's F buttons and check marks are left out of the count, and so are
// the drawing's `areas` (rectangles in drawing pixels).
async function compareWithDesktop(page, file, what, controls = false, areas = []) {
    const reference = PNG.sync.read(fs.readFileSync(path.join(references, file)));
    const image = await shot(page);
    const at = locate(reference, image);
    check(at, `${what}: the desktop's drawing is not on the page`);
    const counts = differing(reference, image, at, controls, areas);
    const all = reference.width * reference.height;
    console.log(`${what}: drawing at (${at.x}, ${at.y}) on the page; of its ${all} pixels, ${counts.photo} of the `
        + `photograph differ from the desktop's by at most ${kPhotoLevels} levels, ${counts.other} others differ `
        + `(${(counts.other / all * 100).toFixed(3)} %)` + (controls || areas.length ? `, ${counts.controls} of the controls left out` : ''));
    if (counts.other / all > kTextTolerance) {
        // For a look at what differs: the page's drawing beside the reference.
        const mine = new PNG({ width: reference.width, height: reference.height });
        PNG.bitblt(image, mine, at.x, at.y, reference.width, reference.height, 0, 0);
        const kept = path.join(references, file.replace(/\.png$/, '-browser.png'));
        fs.writeFileSync(kept, PNG.sync.write(mine));
        throw new Error(`${what}: more pixels differ than text can account for (the browser's drawing: ${kept})`);
    }
    return { ...at, leftOut: counts.controls };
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
    const picture = PNG.sync.read(fs.readFileSync(file));
    console.log(`"Bild speichern …" downloaded woelbkraft.png, ${picture.width} x ${picture.height} pixels`);
    check(picture.width === 792 && picture.height === 537, 'the downloaded picture is not the drawing');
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

    // "Link kopieren", by its mnemonic in "Extras": the finished arch as a link.
    await browser.defaultBrowserContext().overridePermissions(new URL(address).origin,
        ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await command(page, 'de', 'Extras');
    await pause(200);
    await page.keyboard.press('KeyI');
    let link = '';
    for (let waited = 0; !link && waited < 10000; waited += 100) {
        await pause(100);
        link = await page.evaluate(() => navigator.clipboard.readText());
    }
    check(link.startsWith(address + '?lang=de#lesson='), `"Link kopieren" put no link to the page on the clipboard: "${link}"`);
    console.log(`"Link kopieren": a link of ${link.length} characters to ${link.slice(0, link.indexOf('#'))}`);

    // "Stunde speichern …", by its mnemonic: the lesson as the browser's download.
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: scratch });
    await command(page, 'de', 'Extras');
    await pause(200);
    await page.keyboard.press('KeyH');
    const lessonFile = path.join(scratch, 'Stunde.woelbkraft');
    for (let waited = 0; !fs.existsSync(lessonFile) && waited < 10000; waited += 100)
        await pause(100);
    check(fs.existsSync(lessonFile), '"Stunde speichern …" gave no download');
    const saved = JSON.parse(fs.readFileSync(lessonFile, 'utf8'));
    check(saved.format === 'woelbkraft-lesson' && sameJson(saved, JSON.parse(lessonOf(link))),
        'the downloaded lesson is not the lesson of the link');
    console.log(`"Stunde speichern …" downloaded Stunde.woelbkraft, ${fs.statSync(lessonFile).size} bytes, the lesson of the link`);

    // A preference: "Rückmeldung beim Verschieben", the second entry of "Extras",
    // lands in the browser's storage.
    await command(page, 'de', 'Extras', 2);
    await page.waitForFunction(() => Object.keys(localStorage).some((key) => key.endsWith('-feedback')), { timeout: 10000 })
        .catch(() => { throw new Error('"Rückmeldung beim Verschieben" was not kept in the browser\'s storage'); });
    await page.close();
    return link;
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

// --- Lessons as links ------------------------------------------------------------

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'woelbkraft-links-'));

// A link's fragment as the program makes it (output/lessonlink.h): the lesson
// file's JSON without blanks, its length (four bytes, big-endian) and its deflated
// bytes, in base64url.
function fragmentOf(json) {
    const compact = Buffer.from(JSON.stringify(JSON.parse(json)), 'utf8');
    const length = Buffer.alloc(4);
    length.writeUInt32BE(compact.length);
    return 'lesson=' + Buffer.concat([length, zlib.deflateSync(compact, { level: 9 })]).toString('base64url');
}

// Whether two parsed JSON values are the same, whatever the order of their keys.
function sameJson(a, b) {
    const sorted = (key, value) => (value && typeof value === 'object' && !Array.isArray(value)
        ? Object.fromEntries(Object.entries(value).sort(([x], [y]) => (x < y ? -1 : 1))) : value);
    return JSON.stringify(a, sorted) === JSON.stringify(b, sorted);
}

// The lesson file's JSON that a link carries.
function lessonOf(link) {
    const fragment = new URL(link).hash.slice(1);
    check(fragment.startsWith('lesson='), `the link carries no lesson: ${link}`);
    const data = Buffer.from(fragment.slice('lesson='.length), 'base64url');
    const json = zlib.inflateSync(data.subarray(4));
    check(json.length === data.readUInt32BE(0), 'the lesson of the link is not as long as the link says');
    return json.toString('utf8');
}

// The desktop program, without a window and with preferences of its own.
function desktop(args) {
    childProcess.execFileSync(program, ['--lang', 'de', ...args], {
        env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', XDG_CONFIG_HOME: path.join(scratch, 'config') },
        stdio: ['ignore', 'ignore', 'inherit'],
    });
}

// The lesson that the desktop saves with `args` (--save-lesson).
function desktopLesson(name, args) {
    const file = path.join(scratch, `${name}.woelbkraft`);
    desktop(['--save-lesson', file, ...args]);
    return fs.readFileSync(file, 'utf8');
}

// The desktop's picture of a lesson (with the options `extra`), in the reference
// folder; its file name there.
function desktopPicture(name, json, extra = []) {
    const file = path.join(scratch, `${name}.woelbkraft`);
    fs.writeFileSync(file, json);
    desktop([file, '--export', path.join(references, `${name}.png`), ...extra]);
    return `${name}.png`;
}

// The page opened with `fragment` after "#", its about box closed.
async function openLink(browser, fragment) {
    const { page } = await open(browser, `?lang=de#${fragment}`);
    await waitForText(page, 'programDialog', /^Info$/, 'the about box of a page opened by a link');
    await page.keyboard.press('Enter');
    await waitForText(page, 'programDialog', /^$/, 'the about box of a page opened by a link closes on Return');
    return page;
}

// A table of lessons, each opened as a link: the drawing that the desktop draws
// of the same lesson. `copied` is the link that "Link kopieren" gave.
async function linksOpenTheDesktopsDrawing(browser, copied) {
    const moved = desktopLesson('moved', ['--step', 'moved']);
    const byHand = JSON.parse(moved);
    delete byHand.construction.front;
    delete byHand.construction.buttons;
    byHand.construction.figures[1] = { x: 40, y: 150 };
    byHand.construction.figures[4] = { x: 320, y: 20 };
    byHand.construction.figures[6] = { x: 250, y: 260 };
    const heavy = ['--loads', '9', '--weights', '1.6,1.6,1.2,1,1,1,1,1,1', '--pole-distance', '80'];
    const states = [
        ['initial', 'Ausgangszustand', desktopLesson('initial', ['--step', 'initial'])],
        ['total', 'Gesamtkraft', desktopLesson('total', ['--step', 'total'])],
        ['components', 'Teilkräfte', desktopLesson('components', ['--step', 'components'])],
        ['parallelograms', 'Kräfteparallelogramme', desktopLesson('parallelograms', ['--step', 'parallelograms'])],
        ['moved', 'Kräfte verschieben', moved],
        ['byhand', 'figures placed by hand', JSON.stringify(byHand, null, 4)],
        ['heavy', 'heavy locomotive, 9 loads, arch at Kräfte verschieben', desktopLesson('heavy', [...heavy, '--step', 'moved'])],
        ['values', 'Kräfte und Maße on, Gesamtkraft', desktopLesson('values', ['--show-values', '--step', 'total'])],
        ['cable', 'hanging cable at Kräfte verschieben', desktopLesson('cable', ['--cable', '--step', 'moved'])],
        ['case', 'load case on the finished arch', desktopLesson('case', ['--case-weights', '2,2,2,1,0,0,0', '--step', 'case'])],
    ];
    const started = Date.now();
    let page = null;
    for (const [name, what, json] of states) {
        await page?.close();
        page = await openLink(browser, fragmentOf(json));
        // The window of "Kräfte und Maße" stands in front of the drawing's right
        // part, where the F buttons stand at "Kräfte verschieben": both left out.
        const lesson = JSON.parse(json);
        await compareWithDesktop(page, desktopPicture(`link-${name}`, json), `link, ${what}`,
            lesson.construction.step === 'moveForces' || lesson.additions?.values === true);
    }
    // The finished arch, as "Link kopieren" copied it, opened in the same tab as
    // the last: only the part after "#" changes, and the program starts again.
    await Promise.all([
        page.waitForNavigation({ waitUntil: 'load', timeout: 30000 }),
        page.evaluate((fragment) => { location.hash = fragment; }, new URL(copied).hash.slice(1)),
    ]);
    await page.waitForFunction(() => typeof qtLoader !== 'undefined' && qtLoader.status === 'Running', { timeout: 60000 });
    await waitForText(page, 'programDialog', /^Info$/, 'the about box once a link with another lesson is opened in the same tab');
    await page.keyboard.press('Enter');
    await waitForText(page, 'programDialog', /^$/, 'that about box closes on Return');
    await waitForText(page, 'programStatus', /Der Bogen ist geschlossen/, 'the link of the finished arch gives its status');
    await compareWithDesktop(page, desktopPicture('copied', lessonOf(copied)), 'link copied after "Bogen vorführen"', true);
    await page.close();
    console.log(`${states.length + 1} links opened and compared in ${Date.now() - started} ms`);

    // Cut short: the one sentence in a message box, then the usual start.
    const cut = copied.slice(copied.indexOf('#') + 1, -5);
    const { page: damaged } = await open(browser, `?lang=de#${cut}`);
    await waitForText(damaged, 'programDialog', /^Info$/, 'the about box before a damaged link is refused');
    await damaged.keyboard.press('Enter');
    await waitForText(damaged, 'programDialog', /^(?!Info$)./, 'a damaged link is refused in a message box');
    console.log(`a link cut short: a message box "${await pageText(damaged, 'programDialog')}"`);
    await damaged.keyboard.press('Enter');
    await waitForText(damaged, 'programDialog', /^$/, 'the message box of a damaged link closes on Return');
    await command(damaged, 'de', 'Ausgangszustand');
    await waitForText(damaged, 'programStatus', /./, '"Ausgangszustand" after a damaged link');
    await compareWithDesktop(damaged, 'initial.png', 'Ausgangszustand after a damaged link');

    // "Stunde öffnen …" (Ctrl+O): the browser's own choice of a file, given the
    // lesson that "Stunde speichern …" downloaded.
    const [chooser] = await Promise.all([
        damaged.waitForFileChooser({ timeout: 10000 }),
        (async () => {
            await damaged.keyboard.down('Control');
            await damaged.keyboard.press('KeyO');
            await damaged.keyboard.up('Control');
        })(),
    ]);
    await chooser.accept([path.join(scratch, 'Stunde.woelbkraft')]);
    await waitForText(damaged, 'programStatus', /Der Bogen ist geschlossen/, '"Stunde öffnen …" opens the downloaded lesson');
    await compareWithDesktop(damaged, 'copied.png', '"Stunde öffnen …" with the downloaded lesson', true);
    await damaged.close();
}

// --- A task ----------------------------------------------------------------------

// The task of a code, as ?task= gives it (in lower case: the code is read as
// --task reads it).
const kTaskCode = 'BOGEN42';

// ?task=CODE starts the task that --task CODE starts on the desktop: after the
// about box, the drawing of its loads, pole and scales at "Ausgangszustand", and
// its answer panel in front. Answers typed into the panel's fields, "Abgeben"
// gives the result file as the browser's download, and the desktop's --check
// rates that file with the answers typed.
async function taskHandedIn(browser) {
    const started = Date.now();
    desktop(['--task', kTaskCode, '--export', path.join(references, 'task.png'), '--step', 'initial']);
    // Wide enough that the answer panel, at the page's lower right corner, leaves
    // the drawing free.
    const width = 1600, height = 1000;
    const { page } = await openProgram(browser, `${address}?lang=de&task=${kTaskCode.toLowerCase()}`, log, width, height);
    await waitForText(page, 'programDialog', /^Info$/, 'the about box of a task');
    await page.keyboard.press('Enter');
    await waitForText(page, 'programDialog', /^$/, 'the about box of a task closes on Return');
    await waitForText(page, 'programStatus', /Gesamtkraft/, 'the task starts at "Ausgangszustand"');
    await pause(300);
    // During a task the drawing shows its scale bars (without the values), which
    // the desktop's picture of the same step leaves out: their places are
    // compared apart, and something must be drawn there.
    const scaleBars = [{ x: 20, y: 394, width: 142, height: 22 }, { x: 504, y: 294, width: 52, height: 76 }];
    const at = await compareWithDesktop(page, 'task.png', `task ${kTaskCode}, Ausgangszustand`, false, scaleBars);
    check(at.leftOut > 300, `the task's drawing shows no scale bars (${at.leftOut} pixels drawn in their places)`);

    // The panel's fields and buttons, from the page's lower right corner (CSS
    // pixels): H, f and "Abgeben".
    const corner = (dx, dy) => ({ x: width + dx, y: height + dy });
    const panelShown = await shot(page);
    const panelArea = { x: width - 340, y: height - 290, width: 340, height: 290 };
    const background = pixel(panelShown, at.x + 4, at.y + 4);
    let filled = 0;
    for (let y = panelArea.y; y < panelArea.y + panelArea.height; ++y)
        for (let x = panelArea.x; x < panelArea.x + panelArea.width; ++x)
            filled += pixel(panelShown, x, y) !== background;
    check(filled > panelArea.width * panelArea.height / 20, 'the answer panel is not in front at the page\'s lower right corner');
    const typeInto = async (field, text) => {
        await page.mouse.click(field.x, field.y);
        await page.keyboard.type(text);
    };
    await typeInto(corner(-206, -192), '250');
    await typeInto(corner(-206, -164), '4,5');

    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'woelbkraft-task-'));
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const handIn = corner(-55, -26);
    await page.mouse.click(handIn.x, handIn.y);
    const file = path.join(downloads, `Übung-${kTaskCode}.woelbkraft`);
    for (let waited = 0; !fs.existsSync(file) && waited < 10000; waited += 100)
        await pause(100);
    check(fs.existsSync(file), `"Abgeben" gave no download (${fs.readdirSync(downloads).join(', ') || 'none'})`);
    const result = JSON.parse(fs.readFileSync(file, 'utf8'));
    console.log(`"Abgeben" downloaded ${path.basename(file)}, ${fs.statSync(file).size} bytes, format "${result.format}"`);

    // The teacher's check on the desktop: one line of CSV after the header.
    const checked = childProcess.spawnSync(program, ['--lang', 'de', '--check', file], {
        env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', XDG_CONFIG_HOME: path.join(scratch, 'config') },
        encoding: 'utf8',
    });
    const lines = checked.stdout.trim().split('\n');
    console.log(`--check of the download (status ${checked.status}): ${lines.slice(1).join(' | ')}`
        + (checked.stderr.trim() ? `; ${checked.stderr.trim()}` : ''));
    check(checked.status === 0 && lines.length === 2, `the desktop's --check did not rate the download: ${checked.stderr}`);
    const row = Object.fromEntries(lines[0].split(',').map((name, k) => [name, lines[1].split(',')[k]]));
    check(row.code === kTaskCode, `the result is not of the task ${kTaskCode}: ${lines[1]}`);
    // H and f were typed (and are not the task's values), S and h left empty.
    check(row.H === 'wrong' && row.f === 'wrong' && row.S === 'missing' && row.h === 'missing',
        `the result does not hold the answers typed into the panel: ${lines[1]}`);
    fs.rmSync(downloads, { recursive: true, force: true });
    await page.close();
    console.log(`task ${kTaskCode} opened, handed in and checked in ${Date.now() - started} ms`);
}

// --- Touch on the board -------------------------------------------------------------

// With "Tafel" on (?board) and the browser's touch emulation: a tap on a
// figure's F button, or on its line, picks it, and a tap on its line of action
// places it there; a touch of two fingers changes nothing.
async function boardByTouch(browser) {
    const components = desktopLesson('board', ['--step', 'components']);
    const { page } = await open(browser, `?lang=de&board#${fragmentOf(components)}`);
    await waitForText(page, 'programDialog', /^Info$/, 'the about box on the board');
    await page.keyboard.press('Enter');
    await waitForText(page, 'programDialog', /^$/, 'the about box on the board closes on Return');
    const at = await compareWithDesktop(page, desktopPicture('board', components, ['--board']), 'board, Teilkräfte', true);
    await command(page, 'de', 'Kräfte verschieben');
    await pause(300);

    const session = await page.createCDPSession();
    await session.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    // Fingers at drawing pixels [x, y].
    const touch = (type, points) => session.send('Input.dispatchTouchEvent', {
        type, touchPoints: points.map(([x, y], id) => ({ x: at.x + x, y: at.y + y, id, radiusX: 4, radiusY: 4 })) });
    const tap = async (x, y) => {
        await touch('touchStart', [[x, y]]);
        await touch('touchEnd', []);
        await pause(200);
    };
    const drawing = { x: at.x, y: at.y, width: 792, height: 537 };
    // The load line of a figure hangs from its suspension point: blue below it.
    const blueBelow = (image, x, y) => {
        const colour = pixel(image, at.x + x, at.y + y + 12);
        return ((colour >>> 8) & 255) > 200 && (colour >>> 24) < 60 && ((colour >>> 16) & 255) < 60;
    };

    // F3 by its button (drawing pixel (760, 296)), placed on its line of action
    // (x 200) at height 200.
    const before = await shot(page);
    await tap(760, 296);
    await waitForText(page, 'programStatus', /^F3 gewählt: auf ihre Wirkungslinie tippen$/, 'a tap on the button F3 picks F3');
    const picked = await shot(page);
    check(changedPixels(before, picked, drawing) > 0, 'the figure picked by a tap is not marked');
    check(!blueBelow(picked, 200, 200), 'F3 hangs at the tapped place before it was tapped');
    await tap(200, 200);
    await waitForText(page, 'programStatus', /^(?!F3 gewählt)/, 'a tap on its line of action places F3');
    const placed = await shot(page);
    check(blueBelow(placed, 200, 200), 'F3 does not hang where its line of action was tapped');
    console.log(`board: F3 picked by a tap on its button (${changedPixels(before, picked, drawing)} pixels marked), `
        + `placed by a tap on its line of action ("${await pageText(page, 'programStatus')}")`);

    // F6 by a tap on its load line at home (drawing pixel (595, 174)), placed on
    // its line of action (x 404) at height 180.
    await tap(595, 174);
    await waitForText(page, 'programStatus', /^F6 gewählt: auf ihre Wirkungslinie tippen$/, 'a tap on the line of F6 picks F6');
    await tap(404, 180);
    await waitForText(page, 'programStatus', /^(?!F6 gewählt)/, 'a tap on its line of action places F6');
    check(blueBelow(await shot(page), 404, 180), 'F6 does not hang where its line of action was tapped');
    console.log('board: F6 picked by a tap on its line, placed by a tap on its line of action');

    // Two fingers, one on the load line of F5 at home (drawing pixel (595, 214)),
    // where one finger alone would pick or drag it, moved apart and lifted:
    // nothing changes.
    const status = await pageText(page, 'programStatus');
    const still = await shot(page);
    await touch('touchStart', [[595, 214], [450, 300]]);
    for (let k = 1; k <= 5; ++k)
        await touch('touchMove', [[595 - 20 * k, 214 + 4 * k], [450 - 10 * k, 300 + 4 * k]]);
    await touch('touchEnd', []);
    await pause(300);
    const after = await shot(page);
    const moved = changedPixels(still, after, drawing);
    console.log(`board: a touch of two fingers changed ${moved} pixels of the drawing and the status to "${await pageText(page, 'programStatus')}"`);
    check(moved === 0 && (await pageText(page, 'programStatus')) === status, 'a touch of two fingers changed the drawing or the status');
    await page.close();
}

// --- Offline ---------------------------------------------------------------------

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png' };

// The page's own server while it runs (servePage), stopped at the end whatever
// happened, so that the test ends.
let pageServer = null;

function stopPageServer() {
    if (!pageServer)
        return Promise.resolve();
    const server = pageServer;
    pageServer = null;
    server.closeAllConnections();
    return new Promise((done) => server.close(done));
}

// The page's files served at `port` (as web.sh serves them) by a server that the
// test can stop.
function servePage(port) {
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://page').pathname).replace(/^\/$/, '/index.html');
        const file = path.join(pageFolder, path.normalize(name));
        if (!file.startsWith(pageFolder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
        fs.createReadStream(file).pipe(response);
    });
    pageServer = server;
    return new Promise((done) => server.listen(port, '127.0.0.1', done));
}

// One visit, then the server stopped: the page opened again still starts, from
// what its service worker kept, and draws a step.
async function opensWithoutNetwork(browser) {
    const port = Number(new URL(address).port) + 1;
    const origin = `http://127.0.0.1:${port}/`;
    await servePage(port);
    const { page } = await openProgram(browser, origin + '?lang=de', log);
    // How many files each of the page's caches holds, once one holds all six
    // (or after 20 s).
    const kept = await page.evaluate(async () => {
        const ready = await Promise.race([navigator.serviceWorker.ready, new Promise((done) => setTimeout(done, 20000))]);
        let counts = [];
        for (let waited = 0; ready && waited < 20000; waited += 100) {
            const names = await caches.keys();
            counts = await Promise.all(names.map(async (name) => (await (await caches.open(name)).keys()).length));
            if (counts.some((count) => count >= 6))
                break;
            await new Promise((done) => setTimeout(done, 100));
        }
        return counts;
    });
    console.log(`service worker: files kept in the page's caches: ${kept.join(', ') || 'none'}`);
    check(kept.some((count) => count >= 6), 'the service worker did not keep the page\'s six files');
    await page.close();
    await stopPageServer();
    const refused = await fetch(origin).then(() => false, () => true);
    check(refused, 'the page\'s server still answers after it was stopped');

    const { page: offline } = await openProgram(browser, origin + '?lang=de', log);
    await waitForText(offline, 'programDialog', /^Info$/, 'the about box without the server');
    await offline.keyboard.press('Enter');
    await waitForText(offline, 'programDialog', /^$/, 'the about box without the server closes on Return');
    await command(offline, 'de', 'Ausgangszustand');
    await waitForText(offline, 'programStatus', /./, '"Ausgangszustand" without the server');
    await compareWithDesktop(offline, 'initial.png', 'Ausgangszustand with the server stopped');
    await offline.close();
    return new URL(origin).origin;
}

// Every request of every page: to the page's own origin (`origins`), for its files.
function onlyOwnRequests(origins) {
    const foreign = requests.filter(({ url, method }) => {
        const at = new URL(url);
        return method !== 'GET' || (at.protocol !== 'data:' && !origins.includes(at.origin));
    });
    console.log(`requests of the pages: ${requests.length}, all GET to ${origins.join(' or ')}: ${foreign.length === 0}`);
    check(foreign.length === 0, `a page asked elsewhere: ${foreign.slice(0, 5).map(({ url, method }) => `${method} ${url.slice(0, 100)}`).join(', ')}`);
}

async function main() {
    const browser = await launch();
    try {
        const link = await germanLesson(browser);
        await englishStart(browser);
        await linksOpenTheDesktopsDrawing(browser, link);
        await taskHandedIn(browser);
        await boardByTouch(browser);
        const offline = await opensWithoutNetwork(browser);
        onlyOwnRequests([new URL(address).origin, offline]);
        console.log('browser test passed');
    } catch (error) {
        console.error(`browser test failed: ${error.message}`);
        for (const line of log)
            console.error(line);
        process.exitCode = 1;
    } finally {
        await browser.close();
        await stopPageServer();
        fs.rmSync(scratch, { recursive: true, force: true });
    }
}

main();
