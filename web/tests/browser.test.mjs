// The page in headless Chromium: programs run on the canvas with real key presses, and the canvas
// matches, pixel for pixel, the headless snapshots the native build writes for the same keys.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { decodePng, difference } from './png.mjs';
import {
  canvasPicture as pictureOf, expectCanvas as expectPicture, expectEnded as expectHeldEnd, expectStopped, headlessPicture,
  headlessRun, keyScript, launch, openPage as open, press as pressKey, saveCanvas, start as startProgram,
  until as waitFor,
} from './browser_support.mjs';

// Each case: the keys pressed, one at a time, with the snapshots to compare between them.
// { snap: NAME } compares the canvas with the headless snapshot NAME; a string is one key press
// (a Playwright key name or one character); { wait: MS } is a wait of the headless script only,
// to let its next snapshot pass polls that the page's test does not stop at. A program that does not end with its last key is
// stopped with the page's Back button.
const typed = (text) => [...text];
const afterDrawing = (...steps) => steps.flatMap((step) => [{ wait: 5 }, step]);
const CASES = [
  {
    program: 'octants',
    ends: true,
    steps: [{ snap: 'start' }, 'Enter', { snap: 'point' }, ...typed('xyz'), 'Enter', { snap: 'images' },
            'Enter', 'Enter', { snap: 'segments' }, 'Enter'],
  },
  { program: 'seedfill', ends: true, steps: [{ snap: 'fills' }, 'Enter'] },
  {
    program: 'segraster',
    ends: true,
    steps: [{ snap: 'dialogue' }, ...typed('-200 -110 230 140 4'), 'Enter', ...typed('2'), 'Enter',
            { snap: 'dda' }, 'x'],
  },
  {
    program: 'rastergrid',
    ends: true,
    steps: ['9', 'Enter', '7', 'Enter', { snap: 'grid' }, '3', 'Enter', '2', 'Enter', 'Enter',
            { snap: 'octants' }, 'Enter', '4', 'Enter', ...typed('60'), 'Enter', { snap: 'polar' }, 'Enter',
            { snap: 'closing' }, 'Enter'],
  },
  {
    program: 'fplot',
    ends: false,
    steps: [{ snap: 'menu' }, 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter', ...typed('-2'),
            'Enter', '2', 'Enter', { snap: 'plot' }, 'Enter', { snap: 'menu-again' }],
  },
  {
    program: 'polarplot',
    ends: false,
    steps: ['Enter', '1', 'Enter', '1', 'Enter', { snap: 'rose' }, 'Enter', 'ArrowDown', 'ArrowDown',
            'ArrowDown', 'ArrowDown', 'Enter', '2', 'Enter', '3', 'Enter', { snap: 'turned' }],
  },
  {
    // Headless, a key arriving while the surface is drawn would be thrown away by the drawing's
    // polls, as a key typed then is; the page's test presses each key only once the loop polls
    // again, so the headless script lets the drawing pass first: 5 ms of its polls before each item.
    program: 'surfview',
    ends: true,
    steps: afterDrawing({ snap: 'start' }, 'ArrowRight', 'ArrowRight', { snap: 'turned' }, 'ArrowUp', '1',
                        { snap: 'tilted' }, '2', '2', 'ArrowLeft', { snap: 'shrunk' }, 'F1', { snap: 'same-angles' },
                        'x', { snap: 'texts-only' }, 'Escape'),
  },
  {
    program: 'curveplot',
    ends: false,
    steps: [...typed('-6'), 'Enter', '6', 'Enter', '2', 'Enter', ...typed('1.5'), 'Enter', { snap: 'cartesian' },
            'Enter', '1', 'Enter', '4', 'Enter', { snap: 'polar' }],
  },
];

// The native program's headless snapshots for the same keys: { NAME: picture }.
function headlessSnapshots(program, steps, ends) {
  const run = headlessRun(program, keyScript(steps));
  assert.equal(run.status, ends ? 0 : 3, `${program} headless ended with status ${run.status}: ${run.stderr}`);
  const pictures = {};
  for (const step of steps) {
    if (step.snap) pictures[step.snap] = decodePng(readFileSync(join(run.folder, `${step.snap}.png`)));
  }
  return pictures;
}

let browser, server, page;

before(async () => {
  ({ browser, server } = await launch());
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function openPage(query = '') {
  const opened = await open(browser, server, query);
  page = opened.page;
  return opened.problems;
}

const until = (predicate, argument = null, timeout = 60000) => waitFor(page, predicate, argument, timeout);
const expectEnded = (news) => expectHeldEnd(page, news);
const start = (program) => startProgram(page, program);
const press = (key) => pressKey(page, key);
const canvasPicture = () => pictureOf(page);

async function expectCanvas(program, name, expected) {
  await expectPicture(page, program, name, expected);
  const scale = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    return parseFloat(canvas.style.width) * devicePixelRatio / canvas.width;
  });
  assert.ok(Number.isInteger(scale) && scale >= 1, `${program} at ${name}: shown at scale ${scale}, not a whole number`);
}

describe('the page runs programs like the headless build', () => {
  for (const { program, steps, ends } of CASES) {
    test(`${program} matches its headless snapshots`, async () => {
      const expected = headlessSnapshots(program, steps, ends);
      const problems = await openPage();
      await start(program);
      for (const step of steps) {
        if (step.snap) await expectCanvas(program, step.snap, expected[step.snap]);
        else if (typeof step === 'string') await press(step);
      }
      if (ends) {
        await expectEnded(`${program} ended.`);
      } else {
        await page.click('#stop');
        await page.waitForFunction(() => window.rasterlab.session === null, null, { timeout: 30000 });
        assert.equal(await page.textContent('#news'), `${program} stopped.`);
      }
      assert.equal(await page.isVisible('#programs'), true, 'the list is back');
      assert.deepEqual(problems, []);
      await page.close();
    });
  }
});

describe('the page lists every program', () => {
  test('each one starts on the canvas and Back returns to the list', async () => {
    const problems = await openPage();
    const listed = await page.$$eval('#programs button', (buttons) => buttons.map((b) => b.dataset.program));
    assert.deepEqual(listed, ['octants', 'segraster', 'seedfill', 'rastergrid', 'fplot', 'polarplot',
                              'curveplot', 'surfview', 'cartoon']);
    for (const program of listed) {
      await page.click(`button[data-program="${program}"]`);
      await page.waitForFunction(() => window.rasterlab.session?.size !== undefined || window.rasterlab.session === null,
                                 null, { timeout: 60000 });
      assert.equal(await page.textContent('#news'), '', `${program} started`);
      await page.click('#stop');
      await page.waitForFunction(() => window.rasterlab.session === null, null, { timeout: 30000 });
      assert.equal(await page.textContent('#news'), `${program} stopped.`);
    }
    assert.deepEqual(problems, []);
    await page.close();
  });
});

// The native cartoon's visible page after its first n page turns: headless, each frame takes its
// 10 ms delay and 1 ms for the poll that finds no key, and the first poll follows the first
// frame at 10 ms, so a wait of 11 n ms from that poll ends at the poll after frame n's flip.
function cartoonAfterTurns(n) {
  return headlessPicture('cartoon', `{wait ${11 * n}}{snap frame}`, 'frame', 3);
}

// The frame shown and the number of page turns that led to it, read together.
async function shownWithTurns() {
  return page.evaluate(() => ({
    turns: window.rasterlab.session.pageTurns,
    url: document.getElementById('screen').toDataURL('image/png'),
  })).then(({ turns, url }) => ({ turns, bytes: Buffer.from(url.slice(url.indexOf(',') + 1), 'base64') }));
}

// A width x height part of a picture from (left, top).
function crop(picture, left, top, width, height) {
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    picture.rgba.copy(rgba, y * width * 4, ((top + y) * picture.width + left) * 4, ((top + y) * picture.width + left + width) * 4);
  }
  return { width, height, rgba };
}
// In the view of both pages (Ctrl+F2) the visible page stands on the left, below a band of labels.
const LABEL_BAND = 16;

async function pauseHeld() {
  const holds = await page.evaluate(() => window.rasterlab.session.holds);
  await page.keyboard.press('Control+p');
  await until((earlier) => window.rasterlab.session.holds > earlier, holds);
}

describe('an animation paused on the page shows the headless frame of the same number', () => {
  test('cartoon paused three times matches the native frames reached', async () => {
    const problems = await openPage();
    await page.click('button[data-program="cartoon"]');
    for (const atLeast of [12, 40, 120]) {
      await until((turns) => (window.rasterlab.session?.pageTurns ?? 0) >= turns, atLeast);
      await pauseHeld();
      assert.match(await page.textContent('#status'), /paused/);
      // Held in a drawing operation of the next frame, on the hidden page, which the screen then
      // shows being drawn; beside it (Ctrl+F2) the visible page keeps the last frame flipped,
      // however long the pause lasts.
      await page.keyboard.press('Control+F2');
      await until(() => document.getElementById('screen').width > 640);
      const { turns, bytes } = await shownWithTurns();
      const problem = difference(crop(decodePng(bytes), 0, LABEL_BAND, 640, 350), cartoonAfterTurns(turns));
      if (problem) saveCanvas('cartoon', `turn-${turns}`, bytes);
      assert.equal(problem, null, `cartoon after ${turns} page turns: ${problem}`);
      await page.keyboard.press('Control+F2');
      await until(() => document.getElementById('screen').width === 640);
      await page.keyboard.press('Control+p');  // on again
      await until(() => !/paused/.test(document.getElementById('status').textContent));
    }
    await page.keyboard.press('Enter');  // any key ends it after the frame being drawn
    await expectEnded('cartoon ended.');
    assert.deepEqual(problems, []);
    await page.close();
  });
});

// The colours the canvas shows, as the PNG decoder gives them (RRGGBB).
const GREEN = '00aa00', LIGHT_BLUE = '5555ff', WHITE = 'ffffff';
const colourAt = (picture, x, y) => picture.rgba.toString('hex', 4 * (y * picture.width + x), 4 * (y * picture.width + x) + 3);

// The pixels that differ between two pictures of one size: [{x, y, colour in b}].
function changes(a, b) {
  const found = [];
  for (let y = 0; y < a.height; ++y) {
    for (let x = 0; x < a.width; ++x) {
      if (colourAt(a, x, y) !== colourAt(b, x, y)) found.push({ x, y, colour: colourAt(b, x, y) });
    }
  }
  return found;
}

describe('pause and single steps on the page', () => {
  test('seedfill held in its triangle fill draws one row per step, then ends as headless', async () => {
    const finished = headlessPicture('seedfill', '{snap fills}{Enter}', 'fills', 0);
    // Slowed from the start, the screen's clearing takes seconds, so the pause pressed right
    // away holds the program at its next operation, the triangle's first row.
    const problems = await openPage('?slow=100000');
    await page.click('button[data-program="seedfill"]');
    await pauseHeld();
    for (let i = 0; i < 4; ++i) await page.keyboard.press('Control+F12');  // back to full speed
    await until(() => document.getElementById('status').textContent === "paused ('.' steps)");

    let before = decodePng(await canvasPicture());
    let row = null;
    for (let step = 1; step <= 12; ++step) {
      const holds = await page.evaluate(() => window.rasterlab.session.holds);
      await page.keyboard.press('.');
      await until((earlier) => window.rasterlab.session.holds > earlier, holds);
      const bytes = await canvasPicture();
      const after = decodePng(bytes);
      const changed = changes(before, after);
      if (changed.length === 0 && row === null) continue;  // an operation that drew nothing new
      const where = `step ${step}`;
      if (changed.length === 0) saveCanvas('seedfill', `step-${step}`, bytes);
      assert.ok(changed.length > 0, `${where} drew nothing`);
      // One line of the fill: one row, one run without gaps, all green, the row below the last.
      const y = changed[0].y;
      if (row !== null) assert.equal(y, row + 1, `${where} drew row ${y} after row ${row}`);
      row = y;
      const summary = () => `${changed.length} pixels from (${changed[0].x}, ${y}) to (${changed.at(-1).x}, ${changed.at(-1).y}), colours ${[...new Set(changed.map((p) => p.colour))]}`;
      assert.ok(changed.every((p) => p.y === y && p.colour === GREEN), `${where} changed more than a green row: ${summary()}`);
      assert.equal(changed.at(-1).x - changed[0].x + 1, changed.length, `${where} left a gap in row ${y}`);
      // The row is the finished picture's green on that row (the other half and the outline
      // cover some of it later), and nothing else.
      for (const p of changed) {
        assert.ok([GREEN, LIGHT_BLUE, WHITE].includes(colourAt(finished, p.x, y)), `${where}: (${p.x}, ${y}) is not the triangle's`);
      }
      for (let x = 0; x < finished.width; ++x) {
        if (colourAt(finished, x, y) === GREEN) assert.ok(changed.some((p) => p.x === x), `${where}: (${x}, ${y}) not filled`);
      }
      before = after;
    }
    assert.ok(row !== null && row >= 100 + 10, `the steps reached row ${row}`);

    await page.keyboard.press('Control+p');  // on to the end at full speed
    await until(() => window.rasterlab.session.waiting);
    await expectCanvas('seedfill', 'fills-after-steps', finished);
    await page.keyboard.press('Enter');
    await expectEnded('seedfill ended.');
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe('the page learns how a program ended', () => {
  const probe = async (key) => {
    await page.evaluate(() => window.rasterlab.run('status-probe'));
    await until(() => window.rasterlab.session?.waiting);
    await page.keyboard.press(key);
  };

  test('the value main returns after waiting, a std::exit, and Back', async () => {
    const problems = await openPage();
    await probe('7');
    await expectEnded('status-probe ended with status 7.');
    assert.deepEqual(await page.evaluate(() => window.rasterlab.lastEnded), { program: 'status-probe', status: 7 });
    await probe('0');
    await expectEnded('status-probe ended.');
    await probe('x');
    await expectEnded('status-probe ended with status 99.');

    // fplot's exit row ends it with std::exit(1) from within the menu.
    await start('fplot');
    await press('ArrowUp');  // the mark wraps from item 1 to the exit row
    await page.keyboard.press('Enter');
    await expectEnded('fplot ended with status 1.');

    await start('octants');
    await expectStopped(page, 'octants');  // Back goes straight to the list
    assert.deepEqual(problems, []);
    await page.close();
  });
});
