// The web page in headless Chromium, against coloreador-replay and
// coloreador-draw for the same input: every frame the canvas ends on, read
// back as palette indices, must equal the replay's --dump byte for byte, and
// what the bar downloads must equal the replay's --save, --cnf and --png.
//
// Usage: node page_test.js SITE_DIR BIN_DIR WORK_DIR (run by page.sh).
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test, before, after } = require('node:test');
const { serve, launch, readCanvas, expectFrame, pagePoint } = require('./browser.js');

const [siteDir, binDir, workDir] = process.argv.slice(2).map((p) => path.resolve(p));
const storageKey = 'coloreador.dibujo';

// Button faces, somewhere strictly inside each outline.
const nodo = [162, 425];
const arista = [237, 425];
const colorea = [312, 425];
const fnc = [462, 425];
const salir = [537, 425];

let site;
let browser;
before(async () => {
  site = await serve(siteDir);
  browser = await launch();
});
after(async () => {
  await browser.close();
  site.server.close();
});

let files = 0;
function workFile(name, text) {
  const file = path.join(workDir, `${++files}.${name}`);
  if (text !== undefined) fs.writeFileSync(file, text);
  return file;
}

// coloreador-replay on `script`: the outputs it was asked for, as bytes.
function replay(script, outputs = ['dump']) {
  const input = workFile('script', script);
  const args = [input];
  const paths = {};
  for (const output of outputs) {
    paths[output] = workFile(output);
    args.push(`--${output}`, paths[output]);
  }
  execFileSync(path.join(binDir, 'coloreador-replay'), args);
  return Object.fromEntries(outputs.map((o) => [o, fs.readFileSync(paths[o])]));
}
const replayDump = (script) => replay(script).dump.toString();

function draw(graph) {
  return execFileSync(path.join(binDir, 'coloreador-draw'), [workFile('graph', graph)]).toString();
}

// A page on its own storage, with the program waiting for its first input.
// `first` is the frame it must show first, when known.
async function openPage({ width = 800, height = 600, touch = false, address = site.url,
  first = replayDump('') } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, hasTouch: touch,
    acceptDownloads: true });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(address);
  if (first !== null) await expectFrame(page, first, 'the first frame');
  return { page, context, problems };
}

const stored = (page) => page.evaluate((key) => localStorage.getItem(key), storageKey);
const notice = (page) => page.locator('#aviso').textContent();

// Sends user input to the page and writes the replay script of the same
// steps: a move reads once where the pointer arrives, a press and a release
// once each, a key once.
class Session {
  constructor(page) {
    this.page = page;
    this.script = '';
    this.pointer = null;
  }
  async moveTo(x, y) {
    if (this.pointer === `${x} ${y}`) return;
    const at = await pagePoint(this.page, x, y);
    await this.page.mouse.move(at.x, at.y);
    this.script += `mouse ${x} ${y} 0\n`;
    this.pointer = `${x} ${y}`;
  }
  async click(x, y, button = 'left') {
    await this.moveTo(x, y);
    await this.page.mouse.down({ button });
    await this.page.mouse.up({ button });
    this.script += `mouse ${x} ${y} ${button === 'left' ? 1 : 2}\nmouse ${x} ${y} 0\n`;
  }
  // A finger: no move before it, and the left button while it touches.
  async tap(x, y) {
    const at = await pagePoint(this.page, x, y);
    await this.page.touchscreen.tap(at.x, at.y);
    this.script += `mouse ${x} ${y} 1\nmouse ${x} ${y} 0\n`;
    this.pointer = `${x} ${y}`;
  }
  async key(name, written) {
    await this.page.keyboard.press(name);
    this.script += `key ${written}\n`;
  }
}

// Nodes, edges, taking back with Backspace and Ctrl+Z, a key with no meaning
// in the drawing, a right click on a node where a left one would start an
// edge, the clause view and back, then Colorea.
async function drawAndColour(session, place) {
  const nodes = [[100, 100], [300, 200], [450, 120], [220, 300]];
  await session.click(...nodo);
  for (const node of nodes) await place(...node);
  await session.click(...nodo);
  for (const [a, b] of [[0, 1], [1, 2], [2, 0], [2, 3], [3, 0]]) {
    await session.click(...arista);
    await place(...nodes[a]);
    await place(...nodes[b]);
  }
  await session.key('Backspace', '\\x08');
  await session.key('Control+z', '\\x1a');
  await session.key('q', 'q');
  await session.click(...arista);
  await session.click(...nodes[0], 'right');
  await place(...nodes[1]);
  await place(...nodes[3]);
  await session.click(...fnc);
  await expectFrame(session.page, replayDump(session.script), 'the clause view');
  await session.key('Space', '');
  await session.click(...colorea);
}

for (const { scale, width, height, touch } of [
  { scale: 1, width: 800, height: 600, touch: false },
  { scale: 2, width: 1400, height: 1100, touch: true },
]) {
  test(`at scale ${scale} the canvas ends on the replay's frame; a resize rescales it, a reload continues`, async () => {
    const { page, context, problems } = await openPage({ width, height, touch });
    const session = new Session(page);
    const place = touch ? (x, y) => session.tap(x, y) : (x, y) => session.click(x, y);
    await drawAndColour(session, place);
    const { dump, save } = replay(session.script, ['dump', 'save']);
    const shown = await expectFrame(page, dump.toString(), 'after Colorea');
    assert.equal(shown.scale, scale);
    assert.equal(await stored(page), save.toString(), 'the browser keeps the drawing as --save');

    await page.reload();
    await expectFrame(page, replayDump(save.toString()), 'after the reload');
    const other = scale === 1 ? { width: 1400, height: 1100, scale: 2 } : { width: 800, height: 600, scale: 1 };
    await page.setViewportSize({ width: other.width, height: other.height });
    const resized = await expectFrame(page, replayDump(save.toString()), 'after a resize');
    assert.equal(resized.scale, other.scale, 'the scale follows the window');
    await session.click(...salir);
    await expectFrame(page, replayDump(save.toString()), 'after Salir, the program again');
    await session.click(87, 425);  // Borrar
    await expectFrame(page, replayDump(`${save}mouse 87 425 0\nmouse 87 425 1\nmouse 87 425 0\n`),
                      'after Borrar');
    await page.reload();
    await expectFrame(page, replayDump(''), 'an empty drawing reloaded');
    assert.equal(await stored(page), null, 'an empty drawing is kept as nothing');
    assert.equal(await notice(page), '');
    assert.deepEqual(problems, []);
    await context.close();
  });
}

// A drawing of three nodes and two edges, made as a user makes it.
async function smallDrawing() {
  const opened = await openPage();
  const session = new Session(opened.page);
  await session.click(...nodo);
  for (const node of [[150, 100], [350, 250], [500, 80]]) await session.click(...node);
  await session.click(...nodo);
  for (const [a, b] of [[[150, 100], [350, 250]], [[350, 250], [500, 80]]]) {
    await session.click(...arista);
    await session.click(...a);
    await session.click(...b);
  }
  const outputs = replay(session.script, ['dump', 'save', 'cnf', 'png']);
  await expectFrame(opened.page, outputs.dump.toString(), 'the small drawing');
  return { ...opened, outputs, session };
}

async function download(page, button) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.click(`#${button}`)]);
  return fs.readFileSync(await file.path());
}

// Both PNGs decoded by the browser: their sizes and every pixel's RGB.
async function samePicture(page, a, b) {
  return page.evaluate(async ([one, two]) => {
    const pixels = async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      return `${bitmap.width}x${bitmap.height}:` + Array.from(data).filter((_, i) => i % 4 !== 3).join(',');
    };
    return (await pixels(one)) === (await pixels(two));
  }, [a.toString('base64'), b.toString('base64')]);
}

test('the step view by the arrows, Home, End and Esc shows what the replay shows', async () => {
  const { page, context, problems, outputs, session } = await smallDrawing();
  await session.key('p', 'p');
  for (let k = 0; k < 3; k++) await session.key('ArrowRight', '');
  await expectFrame(page, replayDump(session.script), 'three steps on');
  await session.key('ArrowLeft', '\\x02');
  await session.key('End', 'f');
  await expectFrame(page, replayDump(session.script), 'the last step');
  await session.key('Home', 'i');
  await expectFrame(page, replayDump(session.script), 'the start');
  await session.key('Escape', '\\x1b');
  await expectFrame(page, outputs.dump.toString(), 'Esc: the drawing as before');
  assert.deepEqual(problems, []);
  await context.close();
});

test('Guardar, FNC and Imagen download what --save, --cnf and --png write', async () => {
  const { page, context, outputs } = await smallDrawing();
  assert.equal((await download(page, 'guardar')).toString(), outputs.save.toString());
  assert.equal((await download(page, 'fnc')).toString(), outputs.cnf.toString());
  const png = await download(page, 'imagen');
  assert.equal(png.subarray(1, 4).toString(), 'PNG');
  assert.ok(await samePicture(page, png, outputs.png), 'Imagen has the pixels of --png');
  await context.close();
});

const dimacs = 'c a wheel\np edge 5 8\ne 1 2\ne 2 3\ne 3 4\ne 4 1\ne 5 1\ne 5 2\ne 5 3\ne 5 4\n';
const pairs = '# K4 less an edge\n1 2\n1 3\n2 3\n3 4\n2 4\n';

test('Ctrl+S and Ctrl+O are Guardar and Abrir, and the frame shows no prompt', async () => {
  const { page, context, outputs } = await smallDrawing();
  const [file] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Control+s')]);
  assert.equal(fs.readFileSync(await file.path()).toString(), outputs.save.toString());
  await expectFrame(page, outputs.dump.toString(), 'after Ctrl+S');
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.keyboard.press('Control+o')]);
  await chooser.setFiles({ name: 'rueda.col', mimeType: 'text/plain', buffer: Buffer.from(dimacs) });
  await expectFrame(page, replayDump(draw(dimacs)), 'the graph opened by Ctrl+O');
  await context.close();
});

test("Guardar's file, opened again, and a share link give the same drawing", async () => {
  const { page, context, outputs } = await smallDrawing();
  const saved = await download(page, 'guardar');
  await page.click('#compartir');
  const link = await page.locator('#aviso a').getAttribute('href');
  await context.close();

  const fromFile = await openPage();
  await fromFile.page.setInputFiles('#archivo', { name: 'dibujo.txt', mimeType: 'text/plain', buffer: saved });
  await expectFrame(fromFile.page, replayDump(saved.toString()), 'the saved file opened');
  assert.equal(await stored(fromFile.page), saved.toString());
  assert.equal(await notice(fromFile.page), '');
  await fromFile.context.close();

  assert.match(link, /#dibujo=z[A-Za-z0-9_-]+$/);
  const fromLink = await openPage({ address: link, first: null });
  await expectFrame(fromLink.page, replayDump(saved.toString()), 'the share link opened');
  assert.equal(await stored(fromLink.page), outputs.save.toString());
  assert.equal(new URL(fromLink.page.url()).hash, '', 'the address lets go of the link');
  await fromLink.page.reload();
  await expectFrame(fromLink.page, replayDump(saved.toString()), 'the link reloaded');
  await fromLink.context.close();
});

test('a graph file opens laid out as coloreador-draw lays it out, chosen or dropped', async () => {
  const { page, context } = await openPage();
  await page.setInputFiles('#archivo', { name: 'rueda.col', mimeType: 'text/plain', buffer: Buffer.from(dimacs) });
  await expectFrame(page, replayDump(draw(dimacs)), 'the DIMACS graph');
  await page.evaluate((text) => {
    const files = new DataTransfer();
    files.items.add(new File([text], 'pares.txt', { type: 'text/plain' }));
    document.getElementById('sitio').dispatchEvent(
      new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
  }, pairs);
  await expectFrame(page, replayDump(draw(pairs)), 'the dropped list of pairs');
  await context.close();
});

test('a file or a link that is no drawing leaves the drawing and says why', async () => {
  const { page, context, outputs } = await smallDrawing();
  const kept = await stored(page);
  const frame = outputs.dump.toString();
  for (const { name, content, says } of [
    { name: 'carta.txt', content: 'Querida Ana:\n', says: /carta\.txt.*línea 1/ },
    { name: 'vacio.txt', content: '# nada\n\n', says: /vacio\.txt.*nada que dibujar/ },
    { name: 'grande.col', content: 'p edge 31 1\ne 1 31\n', says: /grande\.col.*línea 1.*30/ },
    { name: 'roto.txt', content: 'mouse 10 10 0\nmouse 700 10 0\n', says: /roto\.txt.*línea 2/ },
    { name: 'foto.png', content: Buffer.from([0x89, 0x50, 0x4e, 0x47, 0, 0, 0x1a, 0x0a]), says: /foto\.png/ },
  ]) {
    await page.setInputFiles('#archivo', { name, mimeType: 'text/plain', buffer: Buffer.from(content) });
    await page.waitForFunction(() => document.getElementById('aviso').textContent !== '');
    const line = await notice(page);
    assert.match(line, says);
    assert.match(line, /El dibujo sigue como estaba/);
    await expectFrame(page, frame, `after ${name}`);
    assert.equal(await stored(page), kept);
    await page.evaluate(() => { document.getElementById('aviso').textContent = ''; });
  }
  const address = site.url;
  await context.close();

  for (const hash of ['#dibujo=z' + 'A'.repeat(12), '#dibujo=tbW91c2UgNzAwIDAgMAo', '#algo']) {
    const opened = await openPage();
    await opened.page.evaluate(([key, text]) => localStorage.setItem(key, text), [storageKey, kept]);
    await opened.page.goto('about:blank');
    await opened.page.goto(address + hash);
    await opened.page.waitForFunction(() => document.getElementById('aviso').textContent !== '');
    assert.match(await notice(opened.page), /enlace/);
    await expectFrame(opened.page, frame, `the kept drawing after ${hash}`);
    await opened.context.close();
  }
});
