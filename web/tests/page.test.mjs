// The page as a home for the programs, in headless Chromium: the screen's scale and that nothing
// overflows at many sizes and device pixel ratios, the keys the page keeps, the focus key, the
// touch key pad, the text rows for screen readers, shared runs, loading, the address's problems
// and the list of cards.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';

import {
  PROGRAMS, expectCanvas, expectEnded, expectStopped, handled, headlessPicture, headlessText, keyWaits, launch, openPage,
  press, site, start, until,
} from './browser_support.mjs';

let browser, server;
before(async () => { ({ browser, server } = await launch()); });
after(async () => { await browser?.close(); await server?.close(); });

// Window sizes the checks below run at: [width, height, device pixel ratio, touch].
const DESKTOP = [1280, 800, 1, false], SMALL = [800, 600, 1.5, false], WIDE = [1920, 1080, 1.25, false];
const PHONE = [390, 844, 3, true], TABLET = [768, 1024, 2, true];
const named = ([width, height, ratio, touch]) => `${width} x ${height}, ratio ${ratio}${touch ? ', touch' : ''}`;
const openAt = ([width, height, ratio, touch], query = '') => openPage(browser, server, query, {
  viewport: { width, height }, deviceScaleFactor: ratio, hasTouch: touch, isMobile: touch,
});

// What the page shows now: the canvas's place and size in device pixels, the stage's, and
// whatever sticks out of the window.
function measure(page) {
  return page.evaluate(() => {
    const ratio = devicePixelRatio;
    const canvas = document.getElementById('screen').getBoundingClientRect();
    const stage = document.getElementById('stage');
    const box = stage.getBoundingClientRect();
    const outside = [...document.querySelectorAll('#runner *')].filter((node) => {
      const r = node.getBoundingClientRect();
      if (r.width === 0 || r.height === 0 || getComputedStyle(node).visibility === 'hidden') return false;
      if (node.closest('.visually-hidden') || node.id === 'typing') return false;
      return r.left < -0.01 || r.top < -0.01 || r.right > innerWidth + 0.01 || r.bottom > innerHeight + 0.01;
    }).map((node) => node.id || node.className || node.tagName);
    return {
      ratio, left: canvas.left * ratio, top: canvas.top * ratio, width: canvas.width * ratio, height: canvas.height * ratio,
      stage: { left: box.left * ratio, top: box.top * ratio, width: stage.clientWidth * ratio, height: stage.clientHeight * ratio },
      inStage: canvas.left >= box.left - 0.01 && canvas.top >= box.top - 0.01 && canvas.right <= box.right + 0.01 &&
        canvas.bottom <= box.bottom + 0.01,
      scroll: { width: document.documentElement.scrollWidth, height: document.documentElement.scrollHeight },
      window: { width: innerWidth, height: innerHeight },
      screen: { width: document.getElementById('screen').width, height: document.getElementById('screen').height },
      outside,
    };
  });
}

const near = (a, b) => Math.abs(a - b) < 0.02;

// The picture is `factor` device pixels a pixel (or shrunk to fit when factor is below 1), the
// largest that fits, on whole device pixels, and nothing sticks out of the window.
function expectFit(m, factor, shownHeight, where) {
  const { width: screenWidth } = m.screen;
  assert.deepEqual(m.outside, [], `${where}: outside the window`);
  assert.ok(m.scroll.width <= m.window.width && m.scroll.height <= m.window.height,
            `${where}: the page scrolls (${m.scroll.width} x ${m.scroll.height} in ${m.window.width} x ${m.window.height})`);
  assert.ok(m.inStage, `${where}: the picture leaves the stage`);
  if (factor >= 1) {
    assert.ok(near(m.width, screenWidth * factor) && near(m.height, shownHeight * factor),
              `${where}: ${m.width} x ${m.height} device pixels, not ${factor} times ${screenWidth} x ${shownHeight}`);
    assert.ok(near(m.left, Math.round(m.left)) && near(m.top, Math.round(m.top)), `${where}: corner at ${m.left}, ${m.top}`);
    const larger = factor + 1;
    assert.ok(screenWidth * larger > Math.floor(m.stage.width + 0.01) || shownHeight * larger > Math.floor(m.stage.height + 0.01),
              `${where}: ${larger} times would fit the stage of ${m.stage.width} x ${m.stage.height}`);
  } else {
    assert.ok(m.width < screenWidth, `${where}: not shrunk`);
    assert.ok(near(m.width, Math.floor(m.stage.width + 0.01)) || near(m.height, Math.floor(m.stage.height + 0.01)),
              `${where}: shrunk to ${m.width} x ${m.height} in a stage of ${m.stage.width} x ${m.stage.height}`);
  }
}

describe('the screen fits every window', () => {
  // Expected factors by hand: the controls, gaps and hint take about 60-80 CSS pixels of height
  // on a desktop; on a phone the controls wrap and the key pad takes about 280.
  const CASES = [
    // [width, height, ratio, program, its screen, factor, touch]
    [1920, 1080, 1, 'seedfill', [640, 480], 2],
    [1920, 1080, 1.25, 'seedfill', [640, 480], 2],
    [2560, 1440, 1, 'seedfill', [640, 480], 2],
    [2560, 1440, 1, 'surfview', [640, 350], 3],
    [1280, 800, 1, 'seedfill', [640, 480], 1],
    [1280, 800, 1.25, 'seedfill', [640, 480], 1],
    [1280, 800, 1.5, 'seedfill', [640, 480], 2],
    [800, 600, 1, 'seedfill', [640, 480], 1],
    [800, 600, 1, 'fplot', [640, 400], 1],
    [390, 844, 3, 'segraster', [640, 400], 1, true],
    [390, 844, 1, 'seedfill', [640, 480], 0],
  ];
  for (const [width, height, ratio, program, [, shownHeight], factor, touch] of CASES) {
    test(`${program} at ${width} x ${height}, ratio ${ratio}${touch ? ', touch' : ''}: ${factor || 'shrunk'}`, async () => {
      const { page, problems } = await openPage(browser, server, '', {
        viewport: { width, height }, deviceScaleFactor: ratio, hasTouch: Boolean(touch), isMobile: Boolean(touch),
      });
      await start(page, program);
      expectFit(await measure(page), factor, shownHeight, `${program} at ${width} x ${height} x ${ratio}`);
      assert.deepEqual(problems, []);
      await page.close();
    });
  }

  test('a resize and a new device pixel ratio are followed', async () => {
    const { page, problems } = await openPage(browser, server, '', { viewport: { width: 1920, height: 1080 } });
    await start(page, 'seedfill');
    expectFit(await measure(page), 2, 480, 'at first');
    await page.setViewportSize({ width: 800, height: 600 });
    await until(page, () => window.rasterlab.shown.fit.factor === 1);
    expectFit(await measure(page), 1, 480, 'after the resize');
    const session = await page.context().newCDPSession(page);
    await session.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 800, deviceScaleFactor: 1.5, mobile: false });
    await until(page, () => devicePixelRatio === 1.5 && window.rasterlab.shown.fit.factor === 2);
    expectFit(await measure(page), 2, 480, 'at ratio 1.5');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('the hidden page beside the visible one fits too', async () => {
    const { page, problems } = await openPage(browser, server, '', { viewport: { width: 800, height: 600 } });
    await start(page, 'surfview');
    await page.keyboard.press('Control+F2');
    await until(page, () => document.getElementById('screen').width > 640);
    const m = await measure(page);
    expectFit(m, 0, m.screen.height, 'surfview with its hidden page');
    await page.keyboard.press('Control+F2');
    await until(page, () => document.getElementById('screen').width === 640);
    expectFit(await measure(page), 1, 350, 'surfview alone again');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('aspect=1 shows 640 x 350 at 4:3', async () => {
    const { page, problems } = await openPage(browser, server, '?aspect=1', { viewport: { width: 1920, height: 1080 } });
    await start(page, 'surfview');
    const m = await measure(page);
    assert.deepEqual([m.screen.width, m.screen.height], [640, 350], 'the canvas keeps the screen\'s own pixels');
    expectFit(m, 2, 480, 'surfview at 4:3');
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe('the page keeps the keys it uses from the browser', () => {
  // [key, kept from the browser]
  const KEYS = [['Control+r', true], ['Control+Shift+r', true], ['Control+p', true], ['Control+F5', true], ['F5', true],
    ['Control+Alt+F5', true], ['Control+Shift+F5', true], ['Control+F1', true], ['Control+F2', true], ['Control+F11', true],
    ['Control+F12', true], ['Backspace', true], ['Space', true], ['ArrowDown', true], ['Tab', true], ['Alt+Enter', true],
    ['Control+t', false], ['Control+w', false], ['Control+l', false], ['F12', false], ['Control+Equal', false]];
  for (const size of [DESKTOP, WIDE, PHONE]) test(`while a program runs, at ${named(size)}`, async () => {
    const { page, problems } = await openAt(size);
    await start(page, 'fplot');
    await page.evaluate(() => {
      window.kept = [];
      document.addEventListener('keydown', (event) => window.kept.push(event.defaultPrevented));
    });
    for (const [key, kept] of KEYS) {
      await page.evaluate(() => { window.kept = []; });
      await page.keyboard.press(key);
      if (key === 'Alt+Enter') await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
      assert.deepEqual(await page.evaluate(() => window.kept.at(-1)), kept, `${key} ${kept ? 'is' : 'is not'} kept`);
    }
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('a recording left on when the program ends is written, and the run keeps its own status', async () => {
    const { page, problems } = await openAt(DESKTOP);
    await start(page, 'octants');
    await page.keyboard.press('Control+Shift+F5');
    for (let i = 0; i < 5; ++i) await press(page, 'Enter');
    await expectEnded(page, 'octants ended.');
    assert.deepEqual(await page.evaluate(() => window.rasterlab.lastEnded), { program: 'octants', status: 0 });
    const files = await page.evaluate(() => window.rasterlab.downloads.map((file) => file.name));
    assert.ok(files.length > 0 && files.every((name) => /^octants-\d+(-\d+)?\.gif$/.test(name)), `downloads: ${files}`);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('full screen on Alt+Enter and with the button', async () => {
    const { page, problems } = await openPage(browser, server, '', { viewport: { width: 1280, height: 800 } });
    await start(page, 'seedfill');
    const waits = await keyWaits(page);
    await page.keyboard.press('Alt+Enter');
    await until(page, () => document.fullscreenElement?.id === 'runner');
    await until(page, () => document.getElementById('fullscreen').getAttribute('aria-pressed') === 'true');
    await page.keyboard.press('Alt+Enter');
    await until(page, () => document.fullscreenElement === null);
    await page.click('#fullscreen');
    await until(page, () => document.fullscreenElement?.id === 'runner');
    await page.click('#fullscreen');
    await until(page, () => document.fullscreenElement === null);
    assert.equal(await keyWaits(page), waits, 'no key reached the program');
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe('the keyboard leaves the program and comes back', () => {
  for (const size of [DESKTOP, SMALL, PHONE]) test(`F6 takes the focus to the controls and back; Back returns it to the program in the list, at ${named(size)}`, async () => {
    const { page, problems } = await openAt(size);
    await start(page, 'octants');
    const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.dataset.program);
    assert.equal(await focused(), 'screen');
    await page.keyboard.press('F6');
    assert.equal(await focused(), 'stop');
    const waits = await keyWaits(page);
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'screenshot', 'Tab moves among the controls');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('F6');
    assert.equal(await focused(), 'screen');
    assert.equal(await keyWaits(page), waits, 'no key reached the program');
    await page.keyboard.press('F6');
    await page.keyboard.press('Enter');  // on Back
    await until(page, () => !document.getElementById('chooser').hidden);
    assert.equal(await page.textContent('#news'), 'octants stopped.');
    assert.equal(await focused(), 'octants', 'the focus is on the program\'s card');
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe('the key pad on a touch screen', () => {
  for (const size of [PHONE, TABLET]) test(`drives segraster to its picture, and a tap leaves the last screen, at ${named(size)}`, async () => {
    const keys = [...'-200 -110 230 140 4', 'Enter', '2', 'Enter'];
    const expected = headlessPicture('segraster', '-200 -110 230 140 4{Enter}2{Enter}{snap dda}x', 'dda', 0);
    const { page, problems } = await openAt(size);
    await start(page, 'segraster');
    assert.equal(await page.isVisible('#keypad'), true, 'a touch screen shows the key pad');
    for (const key of keys) {
      const waits = await keyWaits(page);
      await page.tap(`#keypad button[data-key="${key === 'Enter' ? 'Enter' : key}"]`);
      await handled(page, waits);
    }
    await expectCanvas(page, 'segraster', 'keypad-dda', expected);
    await page.tap('#keypad button[data-key="1"]');  // any key ends it
    await until(page, () => window.rasterlab.session === null);
    assert.match(await page.textContent('#note'), /^segraster ended\. A key or a tap/);
    await page.tap('#stage');
    await until(page, () => !document.getElementById('chooser').hidden);
    assert.equal(await page.textContent('#news'), 'segraster ended.');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('the system keyboard\'s field types any character, Cyrillic included', async () => {
    const { page, problems } = await openPage(browser, server, '', {
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
    });
    await start(page, 'segraster');
    await page.tap('#keypad button[data-keyboard]');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
    await page.evaluate(() => {
      window.sent = [];
      const events = window.rasterlab.session.events;
      const push = events.push.bind(events);
      events.push = (...items) => { window.sent.push(...items.map((item) => item.key)); return push(...items); };
    });
    await page.keyboard.insertText('жЖ');  // as a virtual keyboard types: input, no key names
    assert.deepEqual(await page.evaluate(() => window.sent), ['ж', 'Ж']);
    assert.equal(await page.inputValue('#typing'), '', 'the field keeps nothing');
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe('the text screen for screen readers', () => {
  for (const size of [DESKTOP, WIDE, PHONE]) test(`fplot's menu rows are on the page as text, the canvas says what it shows, at ${named(size)}`, async () => {
    const menu = headlessText('fplot', '{snap menu}', 'menu', 3);
    const { page, problems } = await openAt(size);
    await start(page, 'fplot');
    await until(page, () => document.getElementById('text-rows').children.length === 25);
    const rows = await page.$$eval('#text-rows > div', (lines) => lines.map((line) => line.textContent));
    assert.equal(rows.map((row) => `${row}\n`).join(''), menu);
    assert.equal(await page.getAttribute('#text-rows', 'aria-live'), 'polite');
    assert.equal(await page.getAttribute('#screen', 'role'), 'img');
    assert.equal(await page.getAttribute('#screen', 'aria-label'), 'fplot, text screen: waiting for a key');
    // A plot is graphics: no rows, and the label says so.
    for (const key of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter', '-', '2', 'Enter', '2', 'Enter']) await press(page, key);
    await until(page, () => document.getElementById('text-rows').hidden);
    assert.equal(await page.getAttribute('#screen', 'aria-label'), 'fplot, graphics screen 640 x 480: waiting for a key');
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe('runs that can be shared', () => {
  for (const size of [DESKTOP, PHONE, [2560, 1440, 1, false]]) test(`a link with keys plays them and hands the keyboard over, at ${named(size)}`, async () => {
    const script = '-200 -110 230 140 4{Enter}{wait 300}2{Enter}';
    const expected = headlessPicture('segraster', `${script}{snap dda}x`, 'dda', 0);
    const { page, problems } = await openAt(size, `?run=segraster&keys=${encodeURIComponent(script)}`);
    await until(page, () => /have been played/.test(document.getElementById('note').textContent) && window.rasterlab.session?.waiting);
    const played = await page.evaluate(() => window.rasterlab.session.played);
    assert.deepEqual(played.map((item) => item.keys.join('')), [...'-200 -110 230 140 4', 'Enter', '2', 'Enter']);
    const [enter, two] = [played[19].at, played[20].at];
    assert.ok(two - enter >= 300, `2 came ${two - enter} ms after Enter, not after the wait of 300`);
    await expectCanvas(page, 'segraster', 'link-dda', expected);
    await page.keyboard.press('x');  // the keyboard is the user's now
    await expectEnded(page, 'segraster ended.');
    assert.deepEqual(problems, []);
    await page.close();
  });

  for (const [size, other] of [[DESKTOP, SMALL], [SMALL, PHONE]]) test(`Share gives the address of the run so far at ${named(size)}, which shows the same picture at ${named(other)}`, async () => {
    const expected = headlessPicture('octants', '{Enter}xyz{Enter}{snap images}', 'images', 3);
    const { page, problems } = await openAt(size);
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    await start(page, 'octants');
    for (const key of ['Enter', 'x', 'y', 'z', 'Enter']) await press(page, key);
    await expectCanvas(page, 'octants', 'before-share', expected);
    await page.click('#share');
    const link = await page.inputValue('#share-address');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);
    const address = new URL(link);
    assert.equal(address.searchParams.get('run'), 'octants');
    // The keys with the waits before them, as the user typed them.
    assert.match(address.searchParams.get('keys'), /^(\{wait \d+\})?\{Enter\}(\{wait \d+\})?x(\{wait \d+\})?y(\{wait \d+\})?z(\{wait \d+\})?\{Enter\}$/);
    await page.close();

    const shared = await openAt(other, address.search);
    await until(shared.page, () => /have been played/.test(document.getElementById('note').textContent) && window.rasterlab.session?.waiting);
    await expectCanvas(shared.page, 'octants', 'shared', expected);
    assert.deepEqual([...problems, ...shared.problems], []);
    await shared.page.close();
  });
});

describe('loading, and the address\'s problems', () => {
  test('a program loading says so, and Back works meanwhile', async () => {
    const { page, problems } = await openPage(browser, server, '', { viewport: { width: 1280, height: 800 } });
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route('**/programs/cartoon.wasm', async (route) => { await held; await route.continue().catch(() => {}); });
    await page.click('button[data-program="cartoon"]');
    await until(page, () => /^Loading cartoon/.test(document.getElementById('loading').textContent));
    assert.equal(await page.isVisible('#loading'), true);
    await page.click('#stop');
    await until(page, () => !document.getElementById('chooser').hidden);
    assert.equal(await page.textContent('#news'), 'cartoon stopped.');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.program), 'cartoon');
    release();
    await start(page, 'octants');  // the next program has the screen to itself
    assert.equal(await page.evaluate(() => window.rasterlab.session.program), 'octants');
    await expectStopped(page, 'octants');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('a bad setting in the address is explained in terms of the address, and nothing runs', async () => {
    const { page, problems } = await openPage(browser, server, '?run=seedfill&slow=abc', { viewport: { width: 1280, height: 800 } });
    await until(page, () => window.rasterlab !== undefined);
    const told = await page.textContent('#problems');
    assert.match(told, /slow=abc/);
    assert.doesNotMatch(told, /RASTERLAB_|environment/);
    assert.equal(await page.isVisible('#problems'), true);
    assert.equal(await page.evaluate(() => window.rasterlab.shown), null, 'no program started');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('load times and sizes of the programs', async (t) => {
    const { page, problems } = await openPage(browser, server, '', { viewport: { width: 1280, height: 800 } });
    for (const program of await page.evaluate(() => window.rasterlab.programs)) {
      await page.click(`button[data-program="${program}"]`);
      await until(page, () => window.rasterlab.shown?.state === 'running');
      await expectStopped(page, program);
    }
    const timings = await page.evaluate(() => window.rasterlab.timings);
    for (const { program, filesMs, bytes, startMs } of timings) {
      const wasm = statSync(join(site, 'programs', `${program}.wasm`)).size;
      const js = statSync(join(site, 'programs', `${program}.js`)).size;
      assert.equal(bytes, wasm, `${program}: the whole .wasm arrived`);
      assert.ok(startMs >= filesMs, `${program}: started after its files arrived`);
      t.diagnostic(`${program}: ${wasm} bytes .wasm, ${js} bytes .js; files in ${filesMs} ms, first picture after ${startMs} ms`);
    }
    assert.equal(timings.length, 9);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('load times of a program opened by its address, from nothing in the cache', async (t) => {
    const pageFiles = readdirSync(site).filter((file) => /\.(html|js|css)$/.test(file));
    const pageBytes = pageFiles.reduce((sum, file) => sum + statSync(join(site, file)).size, 0);
    const stills = await (async () => {
      const { page } = await openAt(DESKTOP);
      const sources = await page.$$eval('#programs img', (images) => images.map((image) => image.getAttribute('src')));
      await page.close();
      return sources.reduce((sum, source) => sum + statSync(join(site, source)).size, 0);
    })();
    t.diagnostic(`the page: ${pageFiles.length} files of ${pageBytes} bytes (HTML, CSS, JavaScript), the cards' stills ${stills} bytes`);
    for (const program of PROGRAMS) {
      const { page, problems } = await openAt(DESKTOP, `?run=${program}`);  // a new context: an empty cache
      await until(page, () => window.rasterlab.shown?.state === 'running');
      const [{ filesMs, startMs, shownAt }] = await page.evaluate(() => window.rasterlab.timings);
      const loaded = await page.evaluate(() => Math.round(performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd));
      assert.ok(shownAt >= loaded && startMs >= filesMs, `${program}: its picture after its files and the page`);
      t.diagnostic(`${program} by its address: the page ready after ${loaded} ms, its files ${filesMs} ms later, its first picture ${shownAt} ms after the address was opened`);
      await expectStopped(page, program);
      assert.deepEqual(problems, []);
      await page.close();
    }
    // On a slower line, 10 Mbit/s with 40 ms of latency, for the smallest and the largest program.
    for (const program of ['polarplot', 'cartoon']) {
      const { page, problems } = await openAt(DESKTOP);
      const session = await page.context().newCDPSession(page);
      await session.send('Network.enable');
      await session.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 });
      await page.goto(`${server.url}?run=${program}`);
      await until(page, () => window.rasterlab.shown?.state === 'running');
      const [{ shownAt }] = await page.evaluate(() => window.rasterlab.timings);
      t.diagnostic(`${program} by its address at 10 Mbit/s and 40 ms: its first picture ${shownAt} ms after the address was opened`);
      await expectStopped(page, program);
      assert.deepEqual(problems, []);
      await page.close();
    }
  });
});

describe('the list of cards', () => {
  test('one tab stop per program, a still picture with its description, animated on hover or focus', async () => {
    const { page, problems } = await openPage(browser, server, '', { viewport: { width: 1280, height: 800 } });
    await page.evaluate(() => window.rasterlab.tourShown);
    const stops = [];
    for (let i = 0; i < 10; ++i) {
      await page.keyboard.press('Tab');
      stops.push(await page.evaluate(() => document.activeElement.dataset.program ?? document.activeElement.tagName));
    }
    await page.evaluate(() => document.activeElement.blur());
    const programs = await page.evaluate(() => window.rasterlab.programs);
    assert.deepEqual(stops, [...programs, 'BODY'], 'each program is one tab stop, in order, and nothing else');
    for (const program of programs) {
      const card = `button[data-program="${program}"]`;
      const picture = await page.$eval(`${card} img`, (img) => ({ src: img.getAttribute('src'), alt: img.alt, loaded: img.complete && img.naturalWidth > 0 }));
      assert.match(picture.src, new RegExp(`^tour/${program}-[a-z-]+\\.png$`), `${program}'s still picture`);
      assert.ok(picture.alt.startsWith(`${program}: `) && picture.alt.length > program.length + 25, `${program}'s picture says what it shows: ${picture.alt}`);
      await page.hover(card);
      assert.equal(await page.$eval(`${card} img`, (img) => img.getAttribute('src')), `tour/${program}.gif`, `${program} animates on hover`);
      await page.mouse.move(0, 0);
      assert.equal(await page.$eval(`${card} img`, (img) => img.getAttribute('src')), picture.src, `${program} is still again`);
    }
    await page.focus('button[data-program="seedfill"]');
    assert.equal(await page.$eval('button[data-program="seedfill"] img', (img) => img.getAttribute('src')), 'tour/seedfill.gif', 'animates on focus');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('readable on a phone: descriptions are not one word a line', async () => {
    const { page, problems } = await openPage(browser, server, '', { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const lines = await page.$$eval('#programs .line', (spans) => spans.map((span) => {
      const height = parseFloat(getComputedStyle(span).lineHeight);
      return { text: span.textContent, lines: Math.round(span.getBoundingClientRect().height / height), width: span.getBoundingClientRect().width };
    }));
    for (const { text, lines: count, width } of lines) {
      const words = text.split(' ').length;
      assert.ok(count <= Math.ceil(words / 2) && width >= 150, `"${text}" takes ${count} lines of ${width} pixels`);
    }
    const wide = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(wide <= 390, `the list is ${wide} pixels wide`);
    assert.deepEqual(problems, []);
    await page.close();
  });
});
