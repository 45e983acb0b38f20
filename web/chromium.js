// Debian's Chromium, headless with software WebGL, and the program's page in it;
// shared by the browser test and the screenshot.
'use strict';
const puppeteer = require('puppeteer-core');

function launch() {
    return puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
    });
}

// Kept by the page, on its own clock (milliseconds since it began loading), so
// that what is measured leaves out the time that the commands to the browser take:
// each change of the live regions' texts, each release of a mouse button (a
// menu's entry is chosen by it) and each key pressed. Kept as well: each WebGL
// context opened on a canvas outside the document (a probe whether WebGL works).
function recordOnThePage() {
    window.woelbkraftRecord = { changes: [], releases: [], probes: [] };
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...options) {
        const context = getContext.call(this, kind, ...options);
        if (context && !this.isConnected && kind.includes('webgl'))
            woelbkraftRecord.probes.push(context);
        return context;
    };
    for (const type of ['pointerup', 'keydown'])
        addEventListener(type, () => woelbkraftRecord.releases.push(performance.now()), { capture: true });
    addEventListener('DOMContentLoaded', () => {
        for (const id of ['programDialog', 'programStatus']) {
            const element = document.getElementById(id);
            new MutationObserver(() => woelbkraftRecord.changes.push({ id, text: element.textContent, at: performance.now() }))
                .observe(element, { childList: true, characterData: true, subtree: true });
        }
    });
}

// Opens `address` in a new page of `width` x `height` CSS pixels and waits until
// Qt's loader says "Running" (main() has been entered; the canvas shows the first
// frame at the next animation frame). The page's console lines go to `log`.
// Returns the page and when loading began. The page keeps `woelbkraftRecord`
// (recordOnThePage); its requests go to `requests`.
// Every request of every page opened so far, as { url, method }.
const requests = [];

async function openProgram(browser, address, log, width = 1024, height = 768) {
    const page = await browser.newPage();
    page.on('request', (request) => requests.push({ url: request.url(), method: request.method() }));
    page.on('console', (message) => log.push(`${message.type()}: ${message.text()}`));
    page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
    await page.evaluateOnNewDocument(recordOnThePage);
    await page.setViewport({ width, height });
    const start = Date.now();
    await page.goto(address, { waitUntil: 'load' });
    await page.waitForFunction(() => typeof qtLoader !== 'undefined' && qtLoader.status === 'Running', { timeout: 60000 });
    return { page, start };
}

module.exports = { launch, openProgram, requests };
