// The lens on the page, in headless Chromium: Ctrl+F7 and the mouse over the canvas give the lens
// of the pixels under the pointer, beside the screen and over a corner, for segraster's DDA
// segment and seedfill's fills. Its words come from the page (the region readers get), its
// picture from the canvas, compared with the lens the native build's check draws from the
// headless snapshot of the same keys; the screen beside it is that snapshot.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { decodePng, difference } from './png.mjs';
import {
  canvasPicture, expectEnded, headlessRun, launch, nativeBuild, openPage, outputDir, press, saveCanvas, start, until,
} from './browser_support.mjs';

const check = join(nativeBuild, 'platform/device/tests/lens_window_check');
const LENS_WIDTH = 304, BESIDE = 640 + 8;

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

// The canvas as raw RGB for the check, which draws the lens expected from the snapshot and the
// lines (as wordsPattern reads them) and compares.
function expectLens(name, bytes, left, snapshot, x, y, lines) {
  const picture = decodePng(bytes);
  const rgb = Buffer.alloc(picture.width * picture.height * 3);
  for (let i = 0; i < picture.width * picture.height; ++i) picture.rgba.copy(rgb, 3 * i, 4 * i, 4 * i + 3);
  mkdirSync(outputDir, { recursive: true });
  const raw = join(outputDir, `lens-${name}.rgb`);
  writeFileSync(raw, rgb);
  const run = spawnSync(check, [raw, String(picture.width), String(left), '0', snapshot, String(x), String(y), ...lines],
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

// Points the lens at (x, y) and waits for its words.
async function look(page, x, y, lines) {
  await pointAt(page, x, y);
  await until(page, (source) => new RegExp(source).test(document.getElementById('lens-words').textContent),
              wordsPattern(lines));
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
