// The window's instruments on the page, against the native build: a screenshot and a GIF
// recording taken in the page are decoded and compared with the native ones of the same keys, and
// replay's keys and its pixel pointer (a click or a tap) show the pictures and name the calls
// that the native journal's replay GIF shows. Each at several window sizes and pixel ratios, by
// keys, buttons or taps.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { compose, decodeGif, play } from './gif.mjs';
import { nativeReplay, readReplay } from './replay_support.mjs';
import { decodePng, difference } from './png.mjs';
import {
  canvasPicture, expectCanvas, expectEnded, handled, headlessRun, keyWaits, launch, openPage, start, until,
} from './browser_support.mjs';

let browser, server;
before(async () => { ({ browser, server } = await launch()); });
after(async () => { await browser?.close(); await server?.close(); });

// segraster's dialogue and its DDA picture, typed one key at a time.
const KEYS = [...'-200 -110 230 140 4', 'Enter', '2', 'Enter'];
const SCRIPT_KEYS = KEYS.map((key) => (key === 'Enter' ? '{Enter}' : key === ' ' ? '{Space}' : key));

// How a case works the page: with the keyboard, the buttons, or taps on a touch screen.
const WAYS = {
  keys: { viewport: [1280, 800, 1], record: 'Control+Shift+F5', screenshot: 'Control+F5', replay: 'Control+r' },
  buttons: { viewport: [1920, 1080, 1.25], record: '#record', screenshot: '#screenshot', replay: '#replay' },
  taps: { viewport: [390, 844, 3], touch: true, record: '#record', screenshot: '#screenshot', replay: '#replay' },
  'Ctrl+Alt+F5': { viewport: [800, 600, 1.5], record: 'Control+Alt+F5', screenshot: 'Control+F5', replay: 'Control+r' },
};

async function openWay(way) {
  const [width, height, ratio] = way.viewport;
  return openPage(browser, server, '', {
    viewport: { width, height }, deviceScaleFactor: ratio, hasTouch: Boolean(way.touch), isMobile: Boolean(way.touch),
  });
}

// A control of the page by a key chord, or its button clicked or tapped.
async function use(page, way, control) {
  if (!control.startsWith('#')) await page.keyboard.press(control);
  else if (way.touch) await page.tap(control);
  else await page.click(control);
}

// One key for the program, on the key pad on a touch screen; waits until the program has it.
async function type(page, way, key) {
  const waits = await keyWaits(page);
  if (way.touch) await page.tap(`#keypad button[data-key="${key}"]`);
  else await page.keyboard.press(key);
  await handled(page, waits);
}

const downloads = (page) => page.evaluate(() => window.rasterlab.downloads.map(({ name, bytes }) => ({ name, bytes: Array.from(bytes) })));
async function downloaded(page, count) {
  await until(page, (n) => window.rasterlab.downloads.length >= n, count, 30000);
  return (await downloads(page)).map(({ name, bytes }) => ({ name, bytes: Buffer.from(bytes) }));
}

const hash = (picture) => createHash('sha1').update(picture.rgba).digest('hex');
const withoutRepeats = (list) => list.filter((item, i) => i === 0 || item !== list[i - 1]);

// The smallest rectangle where two pictures of colour indices differ, or null.
function changedRect(before, after, width) {
  let left = Infinity, top = Infinity, right = -1, bottom = -1;
  for (let i = 0; i < after.length; ++i) {
    if (before[i] === after[i]) continue;
    const x = i % width, y = Math.floor(i / width);
    left = Math.min(left, x);
    right = Math.max(right, x);
    top = Math.min(top, y);
    bottom = y;
  }
  return right < 0 ? null : { left, top, width: right - left + 1, height: bottom - top + 1 };
}

// Each frame after the first holds only the rectangle that changed (a pixel when nothing did),
// unchanged pixels in it transparent.
function expectChangedRectangles(gif, what) {
  let before = null;
  compose(gif, (i, frame, indices) => {
    if (i > 0 && !frame.local) {
      const rect = changedRect(before, indices, gif.width) ?? { left: 0, top: 0, width: 1, height: 1 };
      assert.deepEqual({ left: frame.left, top: frame.top, width: frame.width, height: frame.height }, rect,
                       `${what}: frame ${i} is not the changed rectangle`);
      assert.ok(frame.transparent >= 0 || frame.width * frame.height === 1, `${what}: frame ${i} has no transparent index`);
    }
    before = Uint8Array.from(indices);
  });
}

// The page's recording shows what the native one shows, from the moment the page's began: each
// picture of the native file in order (the page's has more between them where drawing took real
// time), and the same last one.
function expectSameRecording(shown, native, what) {
  assert.equal(shown.version, 'GIF89a', what);
  assert.deepEqual([shown.width, shown.height], [native.width, native.height], `${what}: screen size`);
  assert.deepEqual(shown.globalColours, native.globalColours, `${what}: the 16 colours`);
  assert.equal(shown.globalColours.length, 16, `${what}: 16 colours`);
  assert.ok(shown.loops && native.loops, `${what}: loops`);
  expectChangedRectangles(shown, `${what} on the page`);
  expectChangedRectangles(native, `${what} natively`);
  const pictures = withoutRepeats(play(shown).map(hash));
  const nativePictures = withoutRepeats(play(native).map(hash));
  const from = nativePictures.indexOf(pictures[0]);
  assert.ok(from >= 0, `${what}: the page's first picture is none of the native recording's`);
  let at = 0;
  for (const [i, picture] of nativePictures.slice(from).entries()) {
    while (at < pictures.length && pictures[at] !== picture) ++at;
    assert.ok(at < pictures.length, `${what}: native picture ${from + i} of ${nativePictures.length} is missing on the page`);
  }
  assert.equal(pictures.at(-1), nativePictures.at(-1), `${what}: the last picture`);
}

describe('a screenshot and a GIF recording taken in the page are the native ones', () => {
  const HELD_MS = 600;  // how long the first and the last picture stay before the next change
  // Between keys: longer than the recorder's shortest frame, which a quicker change replaces, so
  // that each key's picture is in the recording, as each is natively.
  const KEY_GAP_MS = 50;
  for (const [name, way] of Object.entries(WAYS)) {
    test(`segraster recorded and shot by ${name} at ${way.viewport.slice(0, 2).join(' x ')}, ratio ${way.viewport[2]}`, async () => {
      // Natively, each key after 100 ms of the program's clock: a picture of its own in the file.
      const native = headlessRun('segraster', `${SCRIPT_KEYS.map((key) => `{wait 100}${key}`).join('')}{snap dda}x`,
                                 { RASTERLAB_RECORD: 'FOLDER/recording.gif' });
      assert.equal(native.status, 0, native.stderr);
      const nativeShot = decodePng(readFileSync(join(native.folder, 'dda.png')));

      const { page, problems } = await openWay(way);
      await start(page, 'segraster');
      await use(page, way, way.record);
      await until(page, () => /recording/.test(document.getElementById('status').textContent));
      await page.waitForTimeout(HELD_MS);
      for (const key of KEYS) {
        await type(page, way, key);
        await page.waitForTimeout(KEY_GAP_MS);
      }
      await use(page, way, way.screenshot);
      const [shot] = await downloaded(page, 1);
      await page.waitForTimeout(HELD_MS);
      await use(page, way, way.record);
      const files = await downloaded(page, 3);

      // The screenshot: an 8-bit indexed PNG of the 16 colours, the native snapshot's indices.
      assert.match(shot.name, /^segraster-\d+\.png$/);
      const picture = decodePng(shot.bytes);
      assert.deepEqual([picture.depth, picture.colourType, picture.palette.length], [8, 3, 16], 'an 8-bit PNG of 16 colours');
      assert.deepEqual(picture.palette, nativeShot.palette, 'the colours of the native snapshot');
      assert.ok(picture.indices.equals(nativeShot.indices), 'the indices of the native snapshot');
      await expectCanvas(page, 'segraster', 'screenshot', nativeShot);

      // The recording: the text dialogue in NAME.gif, the graphics screen in NAME-2.gif, as natively.
      const base = files[1].name.replace(/\.gif$/, '');
      assert.match(base, /^segraster-\d+$/);
      assert.deepEqual(files.slice(1).map((file) => file.name), [`${base}.gif`, `${base}-2.gif`]);
      const [dialogue, plot] = files.slice(1).map((file) => decodeGif(file.bytes));
      expectSameRecording(dialogue, decodeGif(readFileSync(join(native.folder, 'recording.gif'))), 'the dialogue');
      expectSameRecording(plot, decodeGif(readFileSync(join(native.folder, 'recording-2.gif'))), 'the plot');
      // Real delays: the first picture was on view for HELD_MS before the first key, the last
      // one as long before the recording stopped.
      assert.ok(dialogue.frames[0].delay * 10 >= HELD_MS - 10, `the first picture's delay is ${dialogue.frames[0].delay} cs`);
      assert.ok(plot.frames.at(-1).delay * 10 >= HELD_MS - 10, `the last picture's delay is ${plot.frames.at(-1).delay} cs`);
      assert.deepEqual(problems, []);
      await page.close();
    });
  }
});

const replayLines = (page) => page.evaluate(() => window.rasterlab.session.replayLines);

// Presses a key in replay (on the key pad where it has it, on a touch screen) and waits until the
// replay has moved or ended; the replay's numbers and the canvas then.
async function replayKey(page, way, key) {
  const before = await replayLines(page);
  const pad = way.touch && ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Escape'].includes(key);
  if (pad) await page.tap(`#keypad button[data-key="${key}"]`);
  else await page.keyboard.press(key);
  await until(page, (earlier) => window.rasterlab.session.replayLines !== earlier, before, 10000);
  const lines = await replayLines(page);  // none once replay has ended
  return { ...(lines ? readReplay(lines) : {}), picture: decodePng(await canvasPicture(page)) };
}

// Where on the page pixel (x, y) of the canvas lies (CSS pixels, its middle), and how many of the
// canvas's pixels one CSS pixel covers.
const pixelPlace = (page, x, y) => page.evaluate(([px, py]) => {
  const canvas = document.getElementById('screen');
  const box = canvas.getBoundingClientRect();
  return {
    x: box.left + (px + 0.5) * box.width / canvas.width, y: box.top + (py + 0.5) * box.height / canvas.height,
    across: canvas.width / box.width, down: canvas.height / box.height,
  };
}, [x, y]);

async function pointAt(page, way, x, y) {
  const before = await replayLines(page);
  const place = await pixelPlace(page, x, y);
  if (way.touch) await page.touchscreen.tap(place.x, place.y);
  else await page.mouse.click(place.x, place.y);
  await until(page, (earlier) => window.rasterlab.session.replayLines !== earlier, before, 10000);
  return { ...readReplay(await replayLines(page)), place };
}

describe('replay on the page: its keys and the pixel pointer, as the native journal replays', () => {
  for (const [name, way] of Object.entries(WAYS)) {
    test(`segraster replayed by ${name} at ${way.viewport.slice(0, 2).join(' x ')}, ratio ${way.viewport[2]}`, async () => {
      const native = nativeReplay('segraster', `${SCRIPT_KEYS.join('')}{snap dda}x`);
      const finished = headlessRun('segraster', `${SCRIPT_KEYS.join('')}{snap dda}x`);
      const dda = decodePng(readFileSync(join(finished.folder, 'dda.png')));
      const { page, problems } = await openWay(way);
      await start(page, 'segraster');
      for (const key of KEYS) await type(page, way, key);

      await use(page, way, way.replay);
      await until(page, () => window.rasterlab.session.replaying);
      assert.equal(await page.getAttribute('#replay', 'aria-pressed'), 'true');
      assert.match(await page.getAttribute('#screen', 'aria-label'), /^segraster, graphics screen 640 x 480: replay$/);
      const atPresent = readReplay(await replayLines(page));
      assert.equal(atPresent.change, native.changes, 'replay starts at the present');
      assert.equal(atPresent.of, native.changes, 'the journal holds every change the native one holds');
      assert.equal((await page.textContent('#replay-lines')).replace(/\s+/g, ' '),
                   (await replayLines(page)).trim().replace(/\s+/g, ' '), 'the lines are on the page as text');
      // The lines over the picture to the top, then hidden: the canvas is the replayed page alone.
      await page.keyboard.press('Tab');
      await page.keyboard.press('Tab');
      await page.waitForTimeout(100);

      const shown = [];
      let last = atPresent;
      // [key, the change it moves by (or lands on, for Home and End), the call it moves by]: a
      // call's steps go on to the end of the call of the next change (the first from the
      // middle of call 1 stays in it) and back to before the call of the latest one shown.
      const MOVES = [['Home', 0, null], ['ArrowRight', +1, +1], ['Shift+ArrowRight', null, 0], ['Shift+ArrowRight', null, +1],
        ['PageDown', null, +100], ['ArrowLeft', -1, null], ['Shift+ArrowLeft', null, -1], ['End', native.changes, null],
        ['PageUp', null, -100], ['ArrowLeft', -1, null]];
      for (const [key, change, call] of MOVES) {
        const now = await replayKey(page, way, key);
        const where = `${key} from change ${last.change}`;
        if (key === 'Home' || key === 'End') assert.equal(now.change, change, where);
        else if (change !== null) assert.equal(now.change, last.change + change, where);
        else assert.ok(Math.sign(now.change - last.change) === Math.sign(call || 1), `${where}: to change ${now.change}`);
        if (call !== null) assert.equal(now.call, (last.call ?? 0) + call, `${where}: call ${now.call} after ${last.call}`);
        shown.push(now);
        last = now;
      }
      const pictures = native.pictures([...shown.map((step) => step.change), native.changes]);
      for (const step of shown) {
        const problem = difference(step.picture, pictures.get(step.change));
        assert.equal(problem, null, `the picture at change ${step.change}: ${problem}`);
      }

      // The pixel pointer: the lines back at the bottom, at the present; a click or tap on a
      // pixel of the DDA's segment names the putpixel that wrote it, one outside the field none.
      await page.keyboard.press('Tab');
      await replayKey(page, way, 'End');
      const present = pictures.get(native.changes);
      const segment = [...present.indices.keys()].filter((i) => present.indices[i] === 4);
      assert.ok(segment.length > 50, 'the segment is drawn in red');
      const target = segment[Math.floor(segment.length / 2)];
      const asked = [[target % 640, Math.floor(target / 640)], [5, 5]];
      for (const [x, y] of asked) {
        const { pixel, place } = await pointAt(page, way, x, y);
        assert.ok(pixel, `a pointer line after pointing at (${x}, ${y})`);
        // The pixel under the pointer: exactly it where a CSS pixel is at most one of the screen's.
        assert.ok(Math.abs(pixel.x - x) < Math.max(1, place.across) && Math.abs(pixel.y - y) < Math.max(1, place.down),
                  `pointed at (${x}, ${y}), the page asked about (${pixel.x}, ${pixel.y})`);
        if (place.across <= 1) assert.deepEqual([pixel.x, pixel.y], [x, y]);
        expectPointerLine(pixel, present, native);
      }
      // Ctrl+arrows move the pointer by one, with Shift by ten.
      for (const [key, dx, dy] of [['Control+ArrowRight', 1, 0], ['Control+Shift+ArrowDown', 0, 10], ['Control+ArrowUp', 0, -1]]) {
        const before = readReplay(await replayLines(page)).pixel;
        const { pixel } = await replayKey(page, way, key);
        assert.deepEqual([pixel.x, pixel.y], [before.x + dx, before.y + dy], `${key} from (${before.x}, ${before.y})`);
        expectPointerLine(pixel, present, native);
      }

      // Esc leaves: the present picture, and no key of replay reached the program, which any
      // key ends: it still runs.
      await replayKey(page, way, 'Escape');
      assert.equal(await page.evaluate(() => window.rasterlab.session.replaying), false);
      assert.equal(await page.getAttribute('#replay', 'aria-pressed'), 'false');
      assert.equal(await page.isVisible('#replay-lines'), false);
      await expectCanvas(page, 'segraster', 'after-replay', dda);
      assert.equal(await page.evaluate(() => window.rasterlab.session?.program), 'segraster', 'the program still runs');
      await type(page, way, '1');
      await expectEnded(page, 'segraster ended.');
      assert.deepEqual(problems, []);
      await page.close();
    });
  }
});

// A pointer line names the pixel's colour at the present and the call that last wrote it: for a
// pixel of the segment its putpixel, for one the native journal never changed none.
function expectPointerLine(pixel, present, native) {
  const where = `pixel (${pixel.x}, ${pixel.y})`;
  assert.equal(pixel.index, present.indices[pixel.y * 640 + pixel.x], `${where}: its colour`);
  const written = native.lastWrite(pixel.x, pixel.y);
  if (written === null) {
    assert.equal(pixel.writer, 'not written since the journal began', where);
  } else if (pixel.index === 4) {
    assert.match(pixel.writer, new RegExp(`^written by call \\d+ putpixel\\(${pixel.x}, ${pixel.y}, 4\\) in DdaMethod`), where);
  } else {
    assert.match(pixel.writer, /^written by call \d+ \w+\(/, where);
  }
}

describe('the pixel pointer where the screen is not shown at its own shape', () => {
  test('surfview at 4:3 (aspect=1): a click names the pixel under it', async () => {
    const first = decodePng(readFileSync(join(headlessRun('surfview', '{wait 500}{snap start}{Esc}').folder, 'start.png')));
    const { page, problems } = await openPage(browser, server, '?aspect=1', { viewport: { width: 1920, height: 1080 } });
    await start(page, 'surfview');
    await expectCanvas(page, 'surfview', 'start', first);
    await page.keyboard.press('Control+r');
    await until(page, () => window.rasterlab.session.replaying);
    // Pixels of the surface (not the background) across the screen, the lowest rows included,
    // which the 4:3 stretch moves furthest.
    const drawn = [...first.indices.keys()].filter((i) => first.indices[i] !== first.indices[0]);
    for (const i of [drawn[0], drawn[Math.floor(drawn.length / 2)], drawn.at(-1)]) {
      const [x, y] = [i % first.width, Math.floor(i / first.width)];
      const { pixel, place } = await pointAt(page, { touch: false }, x, y);
      assert.ok(place.down < 1, 'each row is more than one CSS pixel high');
      assert.deepEqual([pixel.x, pixel.y, pixel.index], [x, y, first.indices[i]], `pointed at (${x}, ${y})`);
      assert.match(pixel.writer, /^written by call \d+ \w+\(/);
    }
    await page.keyboard.press('Escape');
    await until(page, () => !window.rasterlab.session.replaying);
    await page.keyboard.press('Escape');
    await expectEnded(page, 'surfview ended.');
    assert.deepEqual(problems, []);
    await page.close();
  });
});
