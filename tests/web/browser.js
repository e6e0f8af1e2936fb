// What the page's tests and its benchmark share: the built site served on
// loopback (counting the bytes it sends), Debian's Chromium driven headless by
// playwright-core, and the canvas read back as palette indices, in the dump
// form of coloreador-replay --dump (480 lines of 640 hex digits).
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { chromium } = require('playwright-core');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
};

// Serves `dir` on 127.0.0.1 at a free port, as any static server would;
// `isolated`, cross-origin isolated, which gives the page a finer clock.
function serve(dir, { isolated = false } = {}) {
  const isolation = isolated ? { 'Cross-Origin-Opener-Policy': 'same-origin',
    'Cross-Origin-Embedder-Policy': 'require-corp' } : {};
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const body = fs.readFileSync(file);
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      ...isolation });
    response.end(body);
    server.bytesServed += body.length;
  });
  server.bytesServed = 0;
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, server });
    });
  });
}

// The browser on PATH, or the one COLOREADOR_CHROMIUM names.
function chromiumPath() {
  if (process.env.COLOREADOR_CHROMIUM) return process.env.COLOREADOR_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (set COLOREADOR_CHROMIUM)');
}

// Without the background services Chromium keeps calling hosts that a closed
// network refuses.
function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

// The canvas as a dump, its scale, and the first frame pixel whose canvas
// pixels are not one square of one palette colour, if any.
function readCanvas(page) {
  return page.evaluate(() => {
    const palette = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500,
      0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF];
    const canvas = document.getElementById('pantalla');
    const scale = canvas.width / 640;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = (x, y) => {
      const i = (y * canvas.width + x) * 4;
      return (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    };
    const lines = [];
    let flaw = null;
    for (let fy = 0; fy < 480; fy++) {
      let line = '';
      for (let fx = 0; fx < 640; fx++) {
        const colour = rgb(fx * scale, fy * scale);
        for (let dy = 0; dy < scale && !flaw; dy++) {
          for (let dx = 0; dx < scale && !flaw; dx++) {
            if (rgb(fx * scale + dx, fy * scale + dy) !== colour) flaw = `frame pixel ${fx},${fy} is not one square`;
          }
        }
        const index = palette.indexOf(colour);
        if (index < 0 && !flaw) flaw = `frame pixel ${fx},${fy} is #${colour.toString(16)}, no palette colour`;
        line += index < 0 ? '?' : index.toString(16);
      }
      lines.push(line);
    }
    return { scale, dump: lines.join('\n') + '\n', flaw };
  });
}

// Where the two dumps first differ, for a failure's message.
function firstDifference(got, want) {
  const a = got.split('\n');
  const b = want.split('\n');
  for (let y = 0; y < Math.max(a.length, b.length); y++) {
    if (a[y] === b[y]) continue;
    const line = a[y] || '';
    const other = b[y] || '';
    let x = 0;
    while (x < line.length && line[x] === other[x]) x++;
    return `first difference at (${x}, ${y}): ${line[x]} on the canvas, ${other[x]} in the replay`;
  }
  return 'no difference';
}

// Waits until the canvas holds `want` on two readings in a row; throws with
// where it differs when it never does.
async function expectFrame(page, want, what) {
  let last = null;
  let matches = 0;
  for (let tries = 0; tries < 100; tries++) {
    last = await readCanvas(page);
    if (last.flaw) throw new Error(`${what}: ${last.flaw}`);
    matches = last.dump === want ? matches + 1 : 0;
    if (matches === 2) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`${what}: the canvas does not show the replay's frame at scale ${last.scale}: ` +
    firstDifference(last.dump, want));
}

// Where a frame pixel's centre is on the page.
async function pagePoint(page, x, y) {
  const box = await page.locator('#pantalla').boundingBox();
  return { x: box.x + (x + 0.5) * box.width / 640, y: box.y + (y + 0.5) * box.height / 480 };
}

module.exports = { serve, launch, readCanvas, expectFrame, firstDifference, pagePoint };
