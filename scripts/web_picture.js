// The README's picture of the web page: the page in headless Chromium at
// 800 x 600, the dodecahedron of docs/grafos opened as a graph file and
// coloured. Run by scripts/web.sh --picture.
// Usage: node web_picture.js SITE_DIR GRAPH OUT.png
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { serve, launch, pagePoint, readCanvas } = require('../tests/web/browser.js');

async function main() {
  const [siteDir, graph, out] = process.argv.slice(2).map((p) => path.resolve(p));
  const site = await serve(siteDir);
  const browser = await launch();
  const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
  await page.goto(site.url);
  await page.setInputFiles('#archivo', { name: path.basename(graph), mimeType: 'text/plain',
    buffer: fs.readFileSync(graph) });
  await page.waitForTimeout(300);
  const colorea = await pagePoint(page, 312, 425);
  await page.mouse.click(colorea.x, colorea.y);
  await page.mouse.move(700, 590);
  let before = '';
  for (let same = 0; same < 2;) {
    await page.waitForTimeout(200);
    const now = (await readCanvas(page)).dump;
    same = now === before ? same + 1 : 0;
    before = now;
  }
  await page.screenshot({ path: out });
  await browser.close();
  site.server.close();
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
