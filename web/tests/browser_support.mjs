// What the browser tests share: headless Chromium on the built site, the native build's headless
// snapshots for the same keys, and the waits that tell when the page's program has handled a key.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { accessSync, constants, existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { decodePng, difference } from './png.mjs';
import { serve } from './static_server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, '../..');
export const site = process.env.RASTERLAB_WEB_SITE || join(root, 'build-web/site');
export const nativeBuild = process.env.RASTERLAB_NATIVE_BUILD || join(root, 'build');
export const outputDir = process.env.RASTERLAB_WEB_TEST_OUTPUT || join(site, '..', 'browser-test-output');
// The programs of programs.txt, in its order (the page lists them so).
export const PROGRAMS = readFileSync(join(root, 'programs.txt'), 'utf8').trim().split('\n').map((line) => line.split('\t')[0]);

// Playwright key names and what the key script calls them.
const SCRIPT_NAMES = {
  Enter: 'Enter', Escape: 'Esc', Tab: 'Tab', Backspace: 'Backspace', ArrowUp: 'Up', ArrowDown: 'Down',
  ArrowLeft: 'Left', ArrowRight: 'Right', Home: 'Home', End: 'End', PageUp: 'PgUp', PageDown: 'PgDn',
  Insert: 'Ins', Delete: 'Del', ' ': 'Space',
  ...Object.fromEntries(Array.from({ length: 10 }, (_, i) => [`F${i + 1}`, `F${i + 1}`])),
};

// Steps: a string is one key press (a Playwright key name or one character), { snap: NAME } a
// snapshot, { wait: MS } a wait of the headless script only.
export function keyScript(steps) {
  return steps.map((step) => {
    if (typeof step === 'object') return step.wait ? `{wait ${step.wait}}` : `{snap ${step.snap}}`;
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

// A test tool of the native build (its target and where it lands in the build): from the native
// build when it was built with its tests, else from a build of its own beside it.
export function nativeTestTool(target, path) {
  const inBuild = join(nativeBuild, path);
  if (existsSync(inBuild)) return inBuild;
  const own = `${nativeBuild}-test-tools`;
  const run = (args) => {
    const result = spawnSync('cmake', args, { encoding: 'utf8' });
    assert.equal(result.status, 0, `cmake ${args.join(' ')} failed:\n${result.stdout}${result.stderr}`);
  };
  run(['-S', root, '-B', own, '-DRASTERLAB_TESTS=ON', '-DRASTERLAB_PROGRAMS=none']);
  run(['--build', own, '--target', target, `-j${process.env.CMAKE_BUILD_PARALLEL_LEVEL || 4}`]);
  return join(own, path);
}

// The native program run headless with a key script (and more settings in env, where FOLDER in a
// value stands for the snapshots' folder): { status, stderr, folder }.
export function headlessRun(program, script, env = {}) {
  const executable = join(nativeBuild, program, program);
  const folder = mkdtempSync(join(tmpdir(), `rasterlab-${program}-`));
  const settings = Object.fromEntries(Object.entries(env).map(([name, value]) => [name, value.replace('FOLDER', folder)]));
  const run = spawnSync(executable, [], {
    env: { ...process.env, RASTERLAB_DISPLAY: 'headless', RASTERLAB_KEYS: script, RASTERLAB_SNAPSHOTS: folder, ...settings },
    encoding: 'utf8',
    timeout: 60000,
  });
  assert.equal(run.error, undefined, `cannot run ${executable}: ${run.error}`);
  return { status: run.status, stderr: run.stderr, folder };
}

// One headless snapshot NAME of a native program for a key script that ends with `status`.
export function headlessPicture(program, script, name, status) {
  const run = headlessRun(program, script);
  assert.equal(run.status, status, `${program} headless ended with status ${run.status}: ${run.stderr}`);
  return decodePng(readFileSync(join(run.folder, `${name}.png`)));
}

// The text rows of a headless snapshot NAME (text mode only).
export function headlessText(program, script, name, status) {
  const run = headlessRun(program, script);
  assert.equal(run.status, status, `${program} headless ended with status ${run.status}: ${run.stderr}`);
  return readFileSync(join(run.folder, `${name}.txt`), 'utf8');
}

export async function launch() {
  const server = await serve(site);
  const rootUser = process.getuid?.() === 0;
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    chromiumSandbox: !rootUser,  // Chromium refuses to start as root with its sandbox
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  return { browser, server, close: async () => { await browser.close(); await server.close(); } };
}

// A new page on the site; problems collects the page's uncaught errors.
export async function openPage(browser, server, query = '', options = {}) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 1100 }, ...options });
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(server.url + query);
  return { page, problems };
}

export async function until(page, predicate, argument = null, timeout = 60000) {
  await page.waitForFunction(predicate, argument, { timeout });
}

// Waits until the program waits for a key with nothing queued (or has ended), after `earlier`
// waits.
export async function handled(page, earlier) {
  await page.waitForFunction((before) => {
    const session = window.rasterlab.session;
    return !session || (session.waiting && session.keyWaits > before && session.events.length === 0);
  }, earlier, { timeout: 60000 });
}

export const keyWaits = (page) => page.evaluate(() => window.rasterlab.session?.keyWaits ?? 0);

// Presses one key and waits until the program has handled it.
export async function press(page, key) {
  const waits = await keyWaits(page);
  await page.keyboard.press(key);
  await handled(page, waits);
}

// Starts a program from the list and waits until it first waits for a key (or has ended).
export async function start(page, program) {
  await page.click(`button[data-program="${program}"]`);
  await until(page, () => !window.rasterlab.session || window.rasterlab.session.waiting);
}

export async function canvasPicture(page) {
  const url = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
  return Buffer.from(url.slice(url.indexOf(',') + 1), 'base64');
}

export function saveCanvas(program, name, bytes) {
  mkdirSync(outputDir, { recursive: true });
  writeFileSync(join(outputDir, `${program}-${name}-canvas.png`), bytes);
}

// The canvas equals the expected picture, pixel for pixel.
export async function expectCanvas(page, program, name, expected) {
  const bytes = await canvasPicture(page);
  const problem = difference(decodePng(bytes), expected);
  if (problem) saveCanvas(program, name, bytes);
  assert.equal(problem, null, `${program} at ${name}: ${problem} (canvas saved in ${outputDir})`);
}

// The program has ended: its last screen stays with how it ended until a key, and then the list
// is back, saying so.
export async function expectEnded(page, news) {
  await until(page, () => window.rasterlab.session === null, null, 30000);
  assert.equal(await page.isVisible('#screen'), true, 'the last screen stays');
  assert.equal(await page.textContent('#note'), `${news} A key or a tap goes back to the list.`);
  await page.keyboard.press('Space');
  await until(page, () => !document.getElementById('chooser').hidden);
  assert.equal(await page.textContent('#news'), news);
  assert.equal(await page.isVisible('#programs'), true, 'the list is back');
}

// Back to the list from a running program.
export async function expectStopped(page, program) {
  await page.click('#stop');
  await until(page, () => !document.getElementById('chooser').hidden, null, 30000);
  assert.equal(await page.textContent('#news'), `${program} stopped.`);
}
