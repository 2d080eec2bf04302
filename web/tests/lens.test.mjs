// The lens on the page, in headless Chromium: Ctrl+F7 and the mouse over the canvas give the lens
// of the pixels under the pointer, beside the screen and over a corner, for segraster's DDA
// segment and seedfill's fills; in replay the pixel pointer (a click, a tap, Ctrl+arrows, the
// mouse) drives it over the page of the current step, the current call's pixels dotted. Its words
// come from the page (the region readers get), its picture from the canvas, compared with the
// lens the native build's check draws from the headless snapshot of the same keys (in replay the
// native replay's picture of that step); the screen beside it is that snapshot.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { decodePng, difference } from './png.mjs';
import { nativeReplay, readReplay } from './replay_support.mjs';
import {
  canvasPicture, expectEnded, headlessRun, launch, nativeBuild, openPage, outputDir, press, saveCanvas, start, until,
} from './browser_support.mjs';

const check = join(nativeBuild, 'platform/device/tests/lens_window_check');
const LENS_WIDTH = 304, LENS_HEIGHT = 336, BESIDE = 640 + 8;

let browser, server;
before(async () => { ({ browser, server } = await launch()); });
after(async () => { await browser?.close(); await server?.close(); });

// The headless snapshot NAME of the native program for the keys: its file and its picture.
function snapshot(program, script, name) {
  const run = headlessRun(program, script);
  assert.equal(run.status, 0, `${program} headless ended with status ${run.status}: ${run.stderr}`);
  const path = join(run.folder, `${name}.png`);
  return { path, picture: decodePng(readFileSync(path)) };
}

// The mouse over pixel (x, y) of the canvas.
async function pointAt(page, x, y) {
  const box = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const r = canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, pixels: canvas.width, rows: canvas.height };
  });
  await page.mouse.move(box.left + (x + 0.5) * box.width / box.pixels, box.top + (y + 0.5) * box.height / box.rows);
}

const lensWords = (page) => page.evaluate(() => document.getElementById('lens-words').textContent);

// The canvas as raw RGB for the check, which draws the lens expected from the page (a snapshot's
// file, or the palette indices of a replayed picture), the pixels dotted and the lines (as
// wordsPattern reads them) and compares.
function expectLens(name, bytes, left, page, x, y, lines, { top = 0, dots = [] } = {}) {
  const picture = decodePng(bytes);
  const rgb = Buffer.alloc(picture.width * picture.height * 3);
  for (let i = 0; i < picture.width * picture.height; ++i) picture.rgba.copy(rgb, 3 * i, 4 * i, 4 * i + 3);
  mkdirSync(outputDir, { recursive: true });
  const raw = join(outputDir, `lens-${name}.rgb`);
  writeFileSync(raw, rgb);
  let pageFile = page;
  if (typeof page !== 'string') {
    pageFile = join(outputDir, `lens-${name}.indices`);
    writeFileSync(pageFile, page);
  }
  const run = spawnSync(check, [...dots.flatMap(([dx, dy]) => ['--dot', `${dx},${dy}`]), raw, String(picture.width),
                                String(left), String(top), pageFile, String(x), String(y), ...lines],
                        { encoding: 'utf8' });
  if (run.status !== 0) saveCanvas('lens', name, bytes);
  assert.equal(run.status, 0, `the lens at ${name}: ${run.stderr || run.error}`);
}

// A 640 x 480 part of the canvas from its top-left corner: the screen beside the lens.
function screenPart(picture) {
  const rgba = Buffer.alloc(640 * 480 * 4);
  for (let y = 0; y < 480; ++y) picture.rgba.copy(rgba, y * 640 * 4, y * picture.width * 4, (y * picture.width + 640) * 4);
  return { width: 640, height: 480, rgba };
}

// The lens's words as a pattern: in a line '%' is a number, and a line "@FILE:%" the line
// "at FILE:..." that the lens shows where the journal keeps the places of calls.
function wordsPattern(lines) {
  const escape = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&').replace(/%/g, '\\d+');
  let pattern = '';
  for (const line of lines) {
    if (line.startsWith('@')) pattern += `(?:\nat ${escape(line.slice(1))})?`;
    else pattern += (pattern ? '\n' : '') + escape(line);
  }
  return `^${pattern}$`;
}

// Waits for the lens's words to be the lines (as wordsPattern reads them); if they do not come,
// fails saying what the lens says.
async function expectWords(page, lines, timeout = 20000) {
  const pattern = wordsPattern(lines);
  try {
    await until(page, (source) => new RegExp(source).test(document.getElementById('lens-words').textContent), pattern,
                timeout);
  } catch {
    assert.match(await lensWords(page), new RegExp(pattern), 'the lens\'s words');
  }
}

// Points the lens at (x, y) and waits for its words.
async function look(page, x, y, lines) {
  await pointAt(page, x, y);
  await expectWords(page, lines);
}

describe('the lens on the page', () => {
  test('segraster: the DDA\'s pixels and their writers, beside the screen and over a corner', async () => {
    const snapshotFolder = snapshot('segraster', '-200 -110 230 140 4{Enter}2{Enter}{snap dda}x', 'dda');
    const { page, problems } = await openPage(browser, server);
    await start(page, 'segraster');
    for (const key of [...'-200 -110 230 140 4', 'Enter', '2']) await page.keyboard.press(key);
    await press(page, 'Enter');
    await until(page, () => document.getElementById('screen').height === 480);
    assert.equal(await page.isHidden('#lens-words'), true, 'no words while the lens is off');
    await page.click('#lens');
    await until(page, (width) => document.getElementById('screen').width === width, BESIDE + LENS_WIDTH);
    await page.focus('#screen');

    const lines = ['screen (121, 350) viewport (121, 350)', 'index 4: EGA 4 #AA0000', 'call 4 putpixel(121, 350, 4)',
                   'in DdaMethod, step 75683', '@segment_methods.cpp:%'];
    await look(page, 121, 350, lines);
    let bytes = await canvasPicture(page);
    expectLens('segraster-beside', bytes, BESIDE, snapshotFolder.path, 121, 350, lines);
    assert.equal(difference(screenPart(decodePng(bytes)), snapshotFolder.picture), null, 'the screen beside the lens');

    const edge = ['screen (160, 327) viewport (160, 327)', 'index 4: EGA 4 #AA0000', 'call 43 putpixel(160, 327, 4)',
                  'in DdaMethod, step 75722', '@segment_methods.cpp:%'];
    await look(page, 160, 327, edge);
    expectLens('segraster-edge', await canvasPicture(page), BESIDE, snapshotFolder.path, 160, 327, edge);

    await page.keyboard.press('Control+F7');  // over a corner: the top-right one, away from the pointer
    await until(page, () => document.getElementById('screen').width === 640);
    await look(page, 121, 350, lines);
    bytes = await canvasPicture(page);
    expectLens('segraster-corner', bytes, 640 - LENS_WIDTH, snapshotFolder.path, 121, 350, lines);
    await page.keyboard.press('Control+F7');  // off
    await until(page, () => document.getElementById('lens-words').hidden);
    await page.keyboard.press('x');
    await expectEnded(page, 'segraster ended.');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('seedfill: the seed fills\' and the span fill\'s pixels and writers', async () => {
    const snapshotFolder = snapshot('seedfill', '{snap fills}{Enter}', 'fills');
    const { page, problems } = await openPage(browser, server);
    await start(page, 'seedfill');
    await page.keyboard.press('Control+F7');
    await until(page, (width) => document.getElementById('screen').width === width, BESIDE + LENS_WIDTH);
    for (const [x, y, colour, call, routine] of [
      [420, 150, 'index 9: EGA 57 #5555FF', 'putpixel(420, 150, 9)', 'Rc4'],
      [370, 240, 'index 9: EGA 57 #5555FF', 'putpixel(370, 240, 9)', 'Rc8'],
      [330, 400, 'index 1: EGA 1 #0000AA', 'line(321, 400, 339, 400)', 'Fuse'],
    ]) {
      await look(page, x, y, [`screen (${x}, ${y}) viewport (${x}, ${y})`, colour, `call % ${call}`,
                              `in ${routine}, step %`, '@FILL.cpp:%']);
      const words = await lensWords(page);
      const [, number] = /call (\d+)/.exec(words);
      const [, step] = /step (\d+)/.exec(words);
      expectLens(`seedfill-${routine}`, await canvasPicture(page), BESIDE, snapshotFolder.path, x, y,
                 [`screen (${x}, ${y}) viewport (${x}, ${y})`, colour, `call ${number} ${call}`, `in ${routine}, step ${step}`,
                  '@FILL.cpp:%']);
    }
    await page.keyboard.press('Enter');
    await expectEnded(page, 'seedfill ended.');
    assert.deepEqual(problems, []);
    await page.close();
  });
});

// --- replay ---------------------------------------------------------------------------------------

const SEGMENT_KEYS = [...'-200 -110 230 140 4', 'Enter', '2', 'Enter'];
const SEGMENT_SCRIPT = '-200 -110 230 140 4{Enter}2{Enter}{snap dda}x';
const AREA = { across: 10, down: 7 };  // the lens's pixels either side of the middle one

const replayLines = (page) => page.evaluate(() => window.rasterlab.session.replayLines);

// Does `act` in replay, waits until replay's lines have changed, and reads where replay stands.
async function inReplay(page, act) {
  const before = await replayLines(page);
  await act();
  await until(page, (earlier) => window.rasterlab.session.replayLines !== earlier, before, 10000);
  return readReplay(await replayLines(page));
}

// The middle of pixel (x, y) of the canvas, in the page's CSS pixels, once the canvas has stayed
// in one place for a few frames (a button's tap gives the canvas the focus, which scrolls it into
// view on a small screen).
async function placeOf(page, x, y) {
  return page.evaluate(async ([px, py]) => {
    const canvas = document.getElementById('screen');
    const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
    let box = canvas.getBoundingClientRect();
    for (let still = 0; still < 5;) {
      await frame();
      const now = canvas.getBoundingClientRect();
      still = now.left === box.left && now.top === box.top && now.width === box.width ? still + 1 : 0;
      box = now;
    }
    return { x: box.left + (px + 0.5) * box.width / canvas.width, y: box.top + (py + 0.5) * box.height / canvas.height };
  }, [x, y]);
}

const inArea = (centre, pixel) => Math.abs(pixel.x - centre.x) <= AREA.across && Math.abs(pixel.y - centre.y) <= AREA.down;

// What the lens should say of pixel (x, y) of segraster's replay as it stands (change `change`,
// the current call `call`), from the native replay alone: its colour at that change, the change
// that last wrote it then and, where that was the current call's, the call's number.
function replayWords(native, pictures, { x, y }, change, call) {
  const index = pictures.get(change).indices[y * 640 + x];
  const written = native.lastWrite(x, y, change);
  const lines = [`screen (${x}, ${y}) viewport (${x}, ${y})`];
  if (written === null) {
    assert.equal(index, 0, `(${x}, ${y}) was never written but has index ${index}`);
    lines.push('index 0: EGA 0 #000000', 'not written since the journal began');
  } else {
    assert.equal(index, 4, `(${x}, ${y}), written at change ${written}, is not the segment's`);
    lines.push('index 4: EGA 4 #AA0000', `call ${written === change ? call : '%'} putpixel(${x}, ${y}, 4)`,
               `in DdaMethod, step ${written}`, '@segment_methods.cpp:%');
  }
  if (call !== null) lines.push(`dots: the pixels of call ${call}`);
  return lines;
}

// The lens on `pointer` is that of the replay as it stands: its words, and its picture (at LEFT,
// TOP of the canvas) the page of that step with the current call's pixel dotted where the lens
// shows it.
async function expectReplayLens(page, native, pictures, name, stand, pointer, left = BESIDE, top = 0) {
  const lines = replayWords(native, pictures, pointer, stand.change, stand.call);
  await expectWords(page, lines);
  const current = stand.call === null ? null : native.changedPixel(stand.change);
  const dots = current && inArea(pointer, current) ? [[current.x, current.y]] : [];
  expectLens(name, await canvasPicture(page), left, Buffer.from(pictures.get(stand.change).indices), pointer.x,
             pointer.y, lines, { top, dots });
  return dots.length > 0;
}

describe('the lens in replay on the page', () => {
  test('segraster: the pixel pointer drives it over the page of the current step, the current call dotted', async () => {
    const native = nativeReplay('segraster', SEGMENT_SCRIPT);
    const { page, problems } = await openPage(browser, server);
    await start(page, 'segraster');
    for (const key of SEGMENT_KEYS.slice(0, -1)) await page.keyboard.press(key);
    await press(page, 'Enter');
    await until(page, () => document.getElementById('screen').height === 480);
    await page.keyboard.press('Control+F7');
    await until(page, (width) => document.getElementById('screen').width === width, BESIDE + LENS_WIDTH);
    await page.focus('#screen');
    await page.keyboard.press('Control+r');
    await until(page, () => window.rasterlab.session.replaying);

    // Three calls back from the present: the DDA's last pixels, one putpixel each, are not drawn
    // yet, and lie in the lens around the current call's pixel.
    let stand;
    for (let i = 0; i < 3; ++i) stand = await inReplay(page, () => page.keyboard.press('Shift+ArrowLeft'));
    const change = native.changes - 3;
    assert.equal(stand.change, change, 'three calls of one change each back from the present');
    const pictures = native.pictures([0, change - 1, change, native.changes]);
    const current = native.changedPixel(change);
    for (let later = change + 1; later <= native.changes; ++later) {
      const pixel = native.changedPixel(later);
      assert.ok(inArea(current, pixel), `change ${later} at (${pixel.x}, ${pixel.y}) is in the lens`);
      assert.notEqual(pictures.get(change).indices[pixel.y * 640 + pixel.x],
                      pictures.get(native.changes).indices[pixel.y * 640 + pixel.x], `change ${later} shows`);
    }

    // A click on the current call's pixel: the pixel pointer, and the lens with it.
    let place = await placeOf(page, current.x, current.y);
    stand = await inReplay(page, () => page.mouse.click(place.x, place.y));
    assert.deepEqual([stand.pixel.x, stand.pixel.y], [current.x, current.y], 'the click set the pixel pointer');
    assert.ok(await expectReplayLens(page, native, pictures, 'replay-click', stand, current), 'the call is dotted');

    // Ctrl+Right moves the pointer a pixel, and the lens with it.
    stand = await inReplay(page, () => page.keyboard.press('Control+ArrowRight'));
    const right = { x: current.x + 1, y: current.y };
    assert.deepEqual([stand.pixel.x, stand.pixel.y], [right.x, right.y]);
    await expectReplayLens(page, native, pictures, 'replay-ctrl-right', stand, right);

    // The mouse alone moves it while the lens is open: ten of the DDA's pixels back.
    const earlier = native.changedPixel(change - 10);
    place = await placeOf(page, earlier.x, earlier.y);
    stand = await inReplay(page, () => page.mouse.move(place.x, place.y));
    assert.deepEqual([stand.pixel.x, stand.pixel.y], [earlier.x, earlier.y], 'the mouse moved the pixel pointer');
    assert.ok(await expectReplayLens(page, native, pictures, 'replay-mouse', stand, earlier), 'the call is dotted');

    // A change back: the lens shows the page of that step, the new current call dotted.
    stand = await inReplay(page, () => page.keyboard.press('ArrowLeft'));
    assert.equal(stand.change, change - 1);
    assert.ok(await expectReplayLens(page, native, pictures, 'replay-left', stand, earlier), 'the call is dotted');
    // Replay's start: the blank page, no call.
    stand = await inReplay(page, () => page.keyboard.press('Home'));
    assert.equal(stand.change, 0);
    await expectReplayLens(page, native, pictures, 'replay-home', stand, earlier);

    // Ctrl+F7 works in replay: the lens goes over the corner away from the pointer.
    stand = await inReplay(page, () => page.keyboard.press('End'));
    assert.equal(stand.change, native.changes);
    await page.keyboard.press('Control+F7');
    await until(page, () => document.getElementById('screen').width === 640);
    await expectReplayLens(page, native, pictures, 'replay-corner', stand, earlier,
                           earlier.x >= 320 ? 0 : 640 - LENS_WIDTH, earlier.y >= 240 ? 0 : 480 - LENS_HEIGHT);
    // The Lens button too: off, and replay goes on.
    await page.click('#lens');
    await until(page, () => document.getElementById('lens-words').hidden);
    assert.equal(await page.evaluate(() => window.rasterlab.session.replaying), true);
    await page.keyboard.press('Escape');
    await until(page, () => !window.rasterlab.session.replaying);
    await page.keyboard.press('x');
    await expectEnded(page, 'segraster ended.');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('segraster on a touch screen: the Lens and Replay buttons, and a tap on a pixel', async () => {
    const native = nativeReplay('segraster', SEGMENT_SCRIPT);
    const pictures = native.pictures([native.changes]);
    const { page, problems } = await openPage(browser, server, '', {
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
    });
    await start(page, 'segraster');
    for (const key of SEGMENT_KEYS.slice(0, -1)) await page.keyboard.press(key);
    await press(page, 'Enter');
    await until(page, () => document.getElementById('screen').height === 480);
    await page.tap('#lens');
    await until(page, (width) => document.getElementById('screen').width === width, BESIDE + LENS_WIDTH);
    await page.tap('#replay');
    await until(page, () => window.rasterlab.session.replaying);
    // A CSS pixel covers more than one of the canvas's here: the tap names a pixel next to the
    // one aimed at, or it; the lens is on the one the tap named.
    const aimed = native.changedPixel(native.changes - 20);
    const place = await placeOf(page, aimed.x, aimed.y);
    const stand = await inReplay(page, () => page.touchscreen.tap(place.x, place.y));
    assert.ok(stand.pixel, 'the tap set the pixel pointer');
    assert.ok(Math.abs(stand.pixel.x - aimed.x) <= 2 && Math.abs(stand.pixel.y - aimed.y) <= 2,
              `aimed at (${aimed.x}, ${aimed.y}), the tap named (${stand.pixel.x}, ${stand.pixel.y})`);
    await expectReplayLens(page, native, pictures, 'replay-tap', stand, stand.pixel);
    await page.tap('#replay');
    await until(page, () => !window.rasterlab.session.replaying);
    await page.keyboard.press('x');
    await expectEnded(page, 'segraster ended.');
    assert.deepEqual(problems, []);
    await page.close();
  });
});
