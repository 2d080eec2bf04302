// Every program's pictures on the page equal the native build's, through long flows and the
// native key storms' seeds, not only the first picture: the page plays a key script from its
// address with a {snap} after every few items, the native program plays the same script headless,
// and the snapshots taken, each picture, and how the run ended must be the same. The runs take
// turns among several window sizes and device pixel ratios.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readdirSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';

import { parseKeyScript, writeKeyScript } from '../key_script.js';
import { decodePng, difference } from './png.mjs';
import { PROGRAMS, headlessRun, launch, nativeTestTool, saveCanvas } from './browser_support.mjs';

// Seeds of the native key storms per program: its own thousand (1000 for the first program of
// programs.txt, 2000 for the second, ...), of which the first few are played here.
const STORM_SEEDS = Number(process.env.RASTERLAB_WEB_STORM_SEEDS || 3);
const firstSeed = (program) => 1000 * (PROGRAMS.indexOf(program) + 1);

function stormScripts(program) {
  const tool = nativeTestTool('storm_script', 'tests/reliability/storm_script');
  const seeds = Array.from({ length: STORM_SEEDS }, (_, i) => firstSeed(program) + i);
  const run = spawnSync(tool, seeds.map(String), { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 });
  assert.equal(run.status, 0, `${tool} failed: ${run.stderr}`);
  const scripts = run.stdout.split('\n').slice(0, seeds.length);
  return seeds.map((seed, i) => ({ name: `storm seed ${seed}`, script: scripts[i], every: 8, flow: false }));
}

const repeat = (text, n) => text.repeat(n);
// Long flows through each program: every menu item (fplot's mark goes back to the first item
// after a plot, polarplot's stays), typed ranges with mistakes corrected and refused, each
// drawing method; a snapshot after every item. cartoon's frames depend on real
// time: its flow is the paused frames of browser.test.mjs, its storms end at their first key.
const FLOWS = {
  octants: ['{Enter}7{Backspace}xyz{Enter}{Enter}{Enter}{Enter}'],
  segraster: ['-200 -110 230 140 4{Enter}1{Enter}x', '5 5 20 10 4{Enter}3{Enter}x',
              '300 -100 -250 120 2{Enter}2{Enter}x', 'a{Backspace}0 0 0 0 4{Enter}1{Enter}x'],
  seedfill: ['{Enter}'],
  rastergrid: ['9{Enter}7{Enter}3{Enter}2{Enter}{Enter}{Enter}4{Enter}60{Enter}{Enter}{Enter}',
               '5{Enter}5{Enter}2{Enter}1{Enter}{Enter}{Enter}5{Enter}45{Enter}{Enter}{Enter}'],
  fplot: [[['-2', '2'], ['-3', '3'], ['0.5', '4'], ['-1', '1'], ['-2', '2']]
    .map(([from, to], i) => `${repeat('{Down}', i)}{Enter}${from}{Enter}${to}{Enter}{Enter}`).join('') +
    '{Enter}1x{Backspace}{Backspace}-1e3{Enter}1e3{Enter}{Enter}{Up}{Enter}'],
  polarplot: [[['1', '1'], ['2', '3'], ['1.5', '2'], ['3', '1'], ['2', '2']]
    .map(([a, b], i) => `${i > 0 ? '{Down}' : ''}{Enter}${a}{Enter}${b}{Enter}x`).join('') + '{Down}{Enter}'],
  curveplot: ['-6 6{Enter}2 1.5{Enter}x1 4{Enter}x', 'abcdef{Enter}-5 5{Enter}1e38 1e38{Enter}1 1{Enter}x1 1{Enter}x',
              '1e30{Enter}-3.4e38{Enter}-1 2{Enter}x4 -0.5{Enter}x'],
  // surfview throws away keys typed while it draws: each key waits for the picture before it.
  surfview: [['{Right}', '{Right}', '{Up}', '1', '2', '{Left}', '2', '{F1}', 'x', '{Down}', '1', '1', '{PgUp}', '{Home}', '{Esc}']
    .join('{wait 100}')],
  cartoon: [],
};

// [width, height, device pixel ratio, touch]
const VIEWPORTS = [[1280, 800, 1, false], [1920, 1080, 1.25, false], [390, 844, 3, true], [800, 600, 1.5, false]];

// The script with {snap sN} after every `every` items (N counts the items before it) and
// {snap end} after the last.
function withSnapshots(script, every) {
  const items = [];
  parseKeyScript(script).forEach((item, i) => {
    items.push(item);
    if ((i + 1) % every === 0) items.push({ snap: `s${i + 1}` });
  });
  items.push({ snap: 'end' });
  return { text: writeKeyScript(items), waits: items.reduce((sum, item) => sum + (item.wait ?? 0), 0) };
}

function nativePictures(folder) {
  const pictures = {};
  for (const file of readdirSync(folder)) {
    if (file.endsWith('.png')) pictures[file.slice(0, -4)] = decodePng(readFileSync(join(folder, file)));
  }
  return pictures;
}

const fromDataUrl = (url) => Buffer.from(url.slice(url.indexOf(',') + 1), 'base64');

// The page's run of the script: { status (null while it runs), snapshots: { NAME: PNG bytes }, last }
// where last is the canvas once the program has ended.
async function pageRun(browser, server, program, script, waits, [width, height, ratio, touch]) {
  const page = await browser.newPage({ viewport: { width, height }, deviceScaleFactor: ratio, hasTouch: touch, isMobile: touch });
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.addInitScript(() => { globalThis.RASTERLAB_KEEP_SNAPSHOTS = true; });
  await page.goto(`${server.url}?run=${program}&keys=${encodeURIComponent(script)}`);
  await page.waitForFunction((name) => window.rasterlab?.lastEnded?.program === name || window.rasterlab?.snapshots?.end,
                             program, { timeout: waits + 90000 });
  const result = await page.evaluate(() => ({
    status: window.rasterlab.lastEnded?.status ?? null,
    snapshots: window.rasterlab.snapshots,
    last: window.rasterlab.lastEnded ? document.getElementById('screen').toDataURL('image/png') : null,
  }));
  await page.close();
  return {
    status: result.status,
    snapshots: Object.fromEntries(Object.entries(result.snapshots).map(([name, url]) => [name, fromDataUrl(url)])),
    last: result.last && fromDataUrl(result.last),
    problems,
  };
}

let browser, server;
before(async () => { ({ browser, server } = await launch()); });
after(async () => { await browser?.close(); await server?.close(); });

describe('every program\'s snapshots on the page are the native ones', { concurrency: 3 }, () => {
  PROGRAMS.forEach((program, programIndex) => {
    test(`${program}: long flows and storm seeds`, async (t) => {
      const flows = FLOWS[program].map((script, i) => ({ name: `flow ${i + 1}`, script, every: 1, flow: true }));
      for (const [turn, { name, script, every, flow }] of [...flows, ...stormScripts(program)].entries()) {
        const viewport = VIEWPORTS[(programIndex + turn) % VIEWPORTS.length];
        const where = `${program} ${name} at ${viewport.slice(0, 2).join(' x ')}, ratio ${viewport[2]}`;
        const { text, waits } = withSnapshots(script, every);
        const native = headlessRun(program, text);
        assert.notEqual(native.status, null, `${where}: the native run did not end: ${native.stderr}`);
        // A flow goes through its program to an end of its own.
        if (flow) assert.notEqual(native.status, 3, `${where}: the flow ran out of keys natively: ${native.stderr}`);
        const expected = nativePictures(native.folder);
        const shown = await pageRun(browser, server, program, text, waits, viewport);
        assert.deepEqual(shown.problems, [], where);
        // The same ending: the script run out (the page then still runs, past its last snapshot),
        // or the program's own status.
        const ranOut = native.status === 3;
        assert.equal(shown.status, ranOut ? null : native.status, `${where}: ended with ${shown.status}, natively ${native.status}`);
        assert.deepEqual(Object.keys(shown.snapshots).sort(), Object.keys(expected).filter((n) => n !== 'final').sort(),
                         `${where}: the snapshots taken`);
        const pictures = Object.entries(shown.snapshots);
        if (!ranOut) pictures.push(['final', shown.last]);
        for (const [snapshot, bytes] of pictures) {
          const problem = difference(decodePng(bytes), expected[snapshot]);
          if (problem) saveCanvas(program, `${name.replace(/ /g, '-')}-${snapshot}`, bytes);
          assert.equal(problem, null, `${where}, snapshot ${snapshot}: ${problem} (native in ${native.folder})`);
        }
        t.diagnostic(`${where}: ${pictures.length} pictures equal, ${ranOut ? 'keys ran out' : `status ${native.status}`}`);
        rmSync(native.folder, { recursive: true, force: true });  // kept only when a picture differs
      }
    });
  });
});
