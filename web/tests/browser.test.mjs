// The page in headless Chromium: programs run on the canvas with real key presses, and the canvas
// matches, pixel for pixel, the headless snapshots the native build writes for the same keys.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { accessSync, constants, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { decodePng, difference } from './png.mjs';
import { serve } from './static_server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const site = process.env.RASTERLAB_WEB_SITE || join(root, 'build-web/site');
const nativeBuild = process.env.RASTERLAB_NATIVE_BUILD || join(root, 'build');
const outputDir = process.env.RASTERLAB_WEB_TEST_OUTPUT || join(site, '..', 'browser-test-output');

// Playwright key names and what the key script calls them.
const SCRIPT_NAMES = {
  Enter: 'Enter', Escape: 'Esc', Tab: 'Tab', Backspace: 'Backspace', ArrowUp: 'Up', ArrowDown: 'Down',
  ArrowLeft: 'Left', ArrowRight: 'Right', Home: 'Home', End: 'End', PageUp: 'PgUp', PageDown: 'PgDn',
  Insert: 'Ins', Delete: 'Del', ' ': 'Space',
};

// Each case: the keys pressed, one at a time, with the snapshots to compare between them.
// { snap: NAME } compares the canvas with the headless snapshot NAME; a string is one key press
// (a Playwright key name or one character). A program that does not end with its last key is
// stopped with the page's Back button.
const typed = (text) => [...text];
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
    program: 'curveplot',
    ends: false,
    steps: [...typed('-6'), 'Enter', '6', 'Enter', '2', 'Enter', ...typed('1.5'), 'Enter', { snap: 'cartesian' },
            'Enter', '1', 'Enter', '4', 'Enter', { snap: 'polar' }],
  },
];

function keyScript(steps) {
  return steps.map((step) => {
    if (typeof step === 'object') return `{snap ${step.snap}}`;
    if (SCRIPT_NAMES[step]) return `{${SCRIPT_NAMES[step]}}`;
    if ([...step].length !== 1) throw new Error(`no key script name for the key ${step}`);
    return step === '{' ? '{{' : step;
  }).join('');
}

function findChromium() {
  if (process.env.RASTERLAB_CHROMIUM) return process.env.RASTERLAB_CHROMIUM;
  for (const folder of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(folder, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch { /* not in this folder */ }
    }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or set RASTERLAB_CHROMIUM)');
}

// The native program's headless snapshots for the same keys: { NAME: picture }.
function headlessSnapshots(program, steps, ends) {
  const executable = join(nativeBuild, program, program);
  const folder = mkdtempSync(join(tmpdir(), `rasterlab-${program}-`));
  const run = spawnSync(executable, [], {
    env: { ...process.env, RASTERLAB_DISPLAY: 'headless', RASTERLAB_KEYS: keyScript(steps), RASTERLAB_SNAPSHOTS: folder },
    encoding: 'utf8',
    timeout: 60000,
  });
  assert.equal(run.error, undefined, `cannot run ${executable}: ${run.error}`);
  assert.equal(run.status, ends ? 0 : 3, `${program} headless ended with status ${run.status}: ${run.stderr}`);
  const pictures = {};
  for (const step of steps) {
    if (typeof step === 'object') pictures[step.snap] = decodePng(readFileSync(join(folder, `${step.snap}.png`)));
  }
  return pictures;
}

let browser, server, page;

before(async () => {
  server = await serve(site);
  const root_user = process.getuid?.() === 0;
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    chromiumSandbox: !root_user,  // Chromium refuses to start as root with its sandbox
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function openPage() {
  page = await browser.newPage({ viewport: { width: 1400, height: 1100 } });
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(server.url);
  return problems;
}

// Starts a program from the list and waits until it first waits for a key (or has ended).
async function start(program) {
  await page.click(`button[data-program="${program}"]`);
  await page.waitForFunction(() => {
    const session = window.rasterlab.session;
    return !session || session.waiting;
  }, null, { timeout: 60000 });
}

// Presses one key and waits until the program has handled it: it waits for the next key, or ended.
async function press(key) {
  const waits = await page.evaluate(() => window.rasterlab.session?.keyWaits ?? 0);
  await page.keyboard.press(key);
  await page.waitForFunction((earlier) => {
    const session = window.rasterlab.session;
    return !session || (session.waiting && session.keyWaits > earlier && session.events.length === 0);
  }, waits, { timeout: 60000 });
}

async function canvasPicture() {
  const url = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
  return Buffer.from(url.slice(url.indexOf(',') + 1), 'base64');
}

async function expectCanvas(program, name, expected) {
  const bytes = await canvasPicture();
  const shown = decodePng(bytes);
  const problem = difference(shown, expected);
  if (problem) {
    mkdirSync(outputDir, { recursive: true });
    writeFileSync(join(outputDir, `${program}-${name}-canvas.png`), bytes);
  }
  assert.equal(problem, null, `${program} at ${name}: ${problem} (canvas saved in ${outputDir})`);
  const scale = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    return parseFloat(canvas.style.width) / canvas.width;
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
        if (typeof step === 'object') await expectCanvas(program, step.snap, expected[step.snap]);
        else await press(step);
      }
      if (!ends) await page.click('#stop');
      await page.waitForFunction(() => window.rasterlab.session === null, null, { timeout: 30000 });
      assert.equal(await page.textContent('#news'), `${program} ${ends ? 'ended' : 'stopped'}.`);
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
