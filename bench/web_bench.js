// The web page's figures, in headless Chromium on loopback (bench/web.sh):
// the bytes a first visit loads, the first frame after navigation, and the
// whole Colorea on the adversarial drawings against the native program.
//
// Usage: node web_bench.js SITE_DIR REFERENCE_DIR, REFERENCE_DIR holding
// web_reference's drawing scripts and its output as reference.txt.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { serve, launch, pagePoint } = require('../tests/web/browser.js');

const [siteDir, referenceDir] = process.argv.slice(2).map((p) => path.resolve(p));
const colorea = [312, 425];
const visits = 15;
const runsPerDrawing = 7;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

async function firstFrame(page) {
  await page.waitForFunction(() => performance.getEntriesByName('coloreador-first-frame').length > 0);
  return page.evaluate(() => performance.getEntriesByName('coloreador-first-frame')[0].startTime);
}

// A fresh context each time: an empty cache, as a first visit has.
async function visitsFromScratch(browser, site) {
  const times = [];
  let bytes = 0;
  for (let i = 0; i < visits; i++) {
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    const page = await context.newPage();
    const before = site.server.bytesServed;
    await page.goto(site.url);
    times.push(await firstFrame(page));
    bytes = site.server.bytesServed - before;
    await context.close();
  }
  return { times, bytes };
}

// The longest run of the program among the wakes the press and the release
// of Colorea bring: the Colorea command itself.
async function coloreaOnce(page, script) {
  await page.setInputFiles('#archivo', { name: 'adversario.txt', mimeType: 'text/plain',
    buffer: fs.readFileSync(script) });
  await page.waitForTimeout(50);
  await page.evaluate(() => { window.coloreadorProgram.coloreadorRuns = []; });
  const at = await pagePoint(page, ...colorea);
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  await page.mouse.up();
  await page.waitForTimeout(30);
  const runs = await page.evaluate(() => window.coloreadorProgram.coloreadorRuns);
  await page.evaluate(() => { window.coloreadorProgram.coloreadorRuns = null; });
  return Math.max(...runs) * 1000;
}

async function main() {
  const site = await serve(siteDir, { isolated: true });
  const browser = await launch();
  const files = fs.readdirSync(siteDir).map((name) => [name, fs.statSync(path.join(siteDir, name)).size]);
  const { times, bytes } = await visitsFromScratch(browser, site);
  console.log('== first visit');
  for (const [name, size] of files) console.log(`  ${name.padEnd(22)} ${String(size).padStart(8)} bytes`);
  console.log(`  loaded on a first visit: ${bytes} bytes (${(bytes / 1048576).toFixed(2)} MiB; goal under 1 MiB)`);
  console.log(`  first frame after navigation, ${visits} visits from an empty cache: median ` +
    `${median(times).toFixed(0)} ms, worst ${Math.max(...times).toFixed(0)} ms (goal under 300 ms)`);

  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await context.newPage();
  await page.goto(site.url);
  await firstFrame(page);
  console.log('== whole Colorea on the adversarial drawings, least of ' +
    `${runsPerDrawing} runs, microseconds (goal: the page within twice native)`);
  console.log('  drawing          verdict    colorea    press     page   ratio');
  const ratios = [];
  const lines = fs.readFileSync(path.join(referenceDir, 'reference.txt'), 'utf8').trim().split('\n');
  for (const line of lines) {
    const [name, verdict, native, whole] = line.split(' ');
    const script = path.join(referenceDir, `${name}.txt`);
    let least = Infinity;
    for (let i = 0; i < runsPerDrawing; i++) least = Math.min(least, await coloreaOnce(page, script));
    const ratio = least / Number(native);
    ratios.push(ratio);
    console.log(`  ${name.padEnd(16)} ${verdict.padEnd(10)} ${whole.padStart(7)} ${native.padStart(8)} ` +
      `${least.toFixed(0).padStart(8)} ${ratio.toFixed(2).padStart(7)}`);
  }
  console.log(`  ratio page / native: median ${median(ratios).toFixed(2)}, ` +
    `worst ${Math.max(...ratios).toFixed(2)}, best ${Math.min(...ratios).toFixed(2)}`);
  await browser.close();
  site.server.close();
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
