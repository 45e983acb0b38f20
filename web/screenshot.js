// Opens the browser build's page in Debian's Chromium (headless, software
// WebGL) and writes a screenshot of it once the program runs and has drawn:
//
//   node web/screenshot.js <address> <picture.png> [width height]
//
// Prints the time from loading the page until the program ran and the time
// until the screenshot. Exit status 1 when the page did not start the program
// within 60 seconds (its console is printed).
'use strict';
const { launch, openProgram } = require('./chromium');

async function main() {
    const [address, file, width = '1024', height = '768'] = process.argv.slice(2);
    if (!address || !file) {
        console.error('usage: node web/screenshot.js <address> <picture.png> [width height]');
        process.exit(2);
    }
    const browser = await launch();
    const console_ = [];
    try {
        const { page, start } = await openProgram(browser, address, console_, Number(width), Number(height));
        const running = Date.now() - start;
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        await new Promise((done) => setTimeout(done, 1000));
        await page.screenshot({ path: file });
        console.log(`program running after ${running} ms; screenshot after ${Date.now() - start} ms: ${file}`);
    } catch (error) {
        console.error(`screenshot.js: ${error.message}`);
        for (const line of console_)
            console.error(line);
        process.exitCode = 1;
    } finally {
        await browser.close();
    }
}

main();
