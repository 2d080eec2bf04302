// The page: lists the programs, runs the chosen one on a canvas with the keyboard, the key pad and
// the controls, and holds its last screen when it ends until a key or a tap returns to the list.
// Each run gets a fresh WebAssembly instance, a canvas of its own and a session object that the
// platform's web backend reads (see platform/device/web/web_glue.js).
import { inAddressTerms, readAddress, runAddress } from './address.js';
import { placeCanvas } from './fit.js';
import { scriptKey, writeKeyScript } from './key_script.js';
import { buildKeypad } from './keypad.js';
import { buildList, showTour } from './list.js';
import { fetchBytes, loadScript } from './loading.js';
import { playScript } from './player.js';
import { PROGRAM_NAMES } from './programs.js';

const element = (id) => document.getElementById(id);
const address = readAddress(location.search, PROGRAM_NAMES);
const STOPPED_STATUS = 130;  // the device's status when its window is closed: here, Back
const MODIFIERS = ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock', 'OS'];

let view = null;       // the run shown: { program, session, canvas, state, ... }, null on the list
let lastEnded = null;  // { program, status } of the latest run that ended
const downloads = [];  // { program, name, bytes } of each screenshot and recording offered
// { program, filesMs, bytes, startMs, shownAt } of each run, for the curious: its files arrived
// filesMs and its first picture was shown startMs after it began, shownAt after the page's start.
const timings = [];

// --- the list ---------------------------------------------------------------------------------

function showList(news) {
  const program = view?.program;
  view = null;
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  element('runner').hidden = true;
  element('chooser').hidden = false;
  element('news').textContent = news || '';
  document.title = 'rasterlab';
  // Back to where the user left: the program's card.
  const card = program && document.querySelector(`#programs button[data-program="${program}"]`);
  if (card) card.focus();
}

// --- running a program ------------------------------------------------------------------------

const kilobytes = (bytes) => `${Math.round(bytes / 1024)} KB`;

function newCanvas() {
  const canvas = document.createElement('canvas');
  canvas.id = 'screen';
  canvas.width = 640;
  canvas.height = 480;
  canvas.tabIndex = 0;
  canvas.setAttribute('role', 'img');
  element('screen')?.remove();
  element('stage').prepend(canvas);
  canvas.style.opacity = '0';  // until the program shows its first picture (it keeps the focus)
  return canvas;
}

// The first run of the program the address names plays the address's keys.
let addressKeysPending = address.items.length > 0;

async function run(program) {
  if (view && view.state !== 'ended') return;
  const canvas = newCanvas();
  const controller = new AbortController();
  const started = performance.now();
  const current = {
    program, canvas, controller, state: 'loading', size: null, paused: false, stopping: false,
    typed: [], lookedAt: null, player: null, textRows: '', news: '', snapshots: {},
  };
  const session = {
    program,
    canvas,
    events: [],
    wake: null,
    output: [],
    played: [],  // the address's keys as they were handed over: { keys, at (ms) }
    shown(width, height, shownHeight) {
      showLensWords(session.lensLines || '');
      if (!current.size || current.size.width !== width || current.size.shownHeight !== shownHeight) {
        current.size = { width, shownHeight };
        session.size = current.size;
        fit();
      }
      if (current.state === 'loading') {
        current.state = 'running';
        canvas.style.opacity = '';
        element('loading').hidden = true;
        const timing = timings.at(-1);
        if (timing?.program === program) {
          timing.startMs = Math.round(performance.now() - started);
          timing.shownAt = Math.round(performance.now());
        }
        describe();
      }
    },
    status(text) {
      element('status').textContent = text;
      current.paused = /paused/.test(text);
      element('pause').setAttribute('aria-pressed', String(current.paused));
      element('record').setAttribute('aria-pressed', String(/(^| - )recording( - |$)/.test(text)));
      describe();
    },
    fileWritten(name, bytes) { offerFile(current, name, bytes); },
    // A {snap NAME} of the address's keys: the canvas kept for tests that ask for it
    // (globalThis.RASTERLAB_KEEP_SNAPSHOTS), at the moment the headless device writes NAME.png.
    snapped(name) { if (globalThis.RASTERLAB_KEEP_SNAPSHOTS) current.snapshots[name] = canvas.toDataURL('image/png'); },
    replayed() { showReplay(current); },
    looking() { looking(current); },
    waited() { describe(); scheduleTextRows(current); },
  };
  current.session = session;
  if (addressKeysPending && program === address.run) {
    addressKeysPending = false;
    current.player = playScript(current, address.items, () => {
      current.player = null;
      if (view === current && current.state !== 'ended') note('The keys of the address have been played: the keyboard is yours.');
    });
  }
  view = current;
  element('chooser').hidden = true;
  element('runner').hidden = false;
  element('status').textContent = '';
  element('news').textContent = '';
  element('share-box').hidden = true;
  element('pause').setAttribute('aria-pressed', 'false');
  element('record').setAttribute('aria-pressed', 'false');
  element('replay').setAttribute('aria-pressed', 'false');
  showReplay(null);
  note(current.player ? 'Playing the keys of the address; the keyboard is yours when they end.' : '');
  showTextRows('');
  showLensWords('');
  document.title = `rasterlab - ${program}`;
  const loading = element('loading');
  loading.hidden = false;
  loading.textContent = `Loading ${program}…`;
  describe();
  canvas.focus();
  try {
    const [create, wasmBinary] = await Promise.all([
      loadScript(`programs/${program}.js`),
      fetchBytes(`programs/${program}.wasm`, controller.signal, (received, total) => {
        loading.textContent = `Loading ${program}… ${kilobytes(received)}${total ? ` of ${kilobytes(total)}` : ''}`;
      }),
    ]);
    timings.push({ program, filesMs: Math.round(performance.now() - started), bytes: wasmBinary.byteLength, startMs: null, shownAt: null });
    if (view !== current) return;  // Back while the files arrived
    loading.textContent = `Starting ${program}…`;
    await create({
      rasterlab: session,
      thisProgram: program,
      wasmBinary,
      preRun: [(module) => {
        if (address.slow) module.ENV.RASTERLAB_SLOW = address.slow;
        if (address.aspect) module.ENV.RASTERLAB_ASPECT = '1';
      }],
      locateFile: (file) => `programs/${file}`,
      print: (text) => { session.output.push(text); console.log(`${program}: ${text}`); },
      printErr: (text) => { session.output.push(text); console.error(`${program}: ${text}`); },
      onExit: (status) => ended(current, status),
      onAbort: (what) => { if (view === current) showList(`${program} stopped: ${what}`); },
    });
  } catch (error) {
    if (view === current && current.state !== 'ended') {
      showList(controller.signal.aborted ? `${program} stopped.` : `${program} could not start: ${error.message || error}`);
    }
  }
}

function ended(current, status) {
  lastEnded = { program: current.program, status };
  if (view !== current) return;
  const how = status === 0 ? 'ended' : status === STOPPED_STATUS ? 'stopped' : `ended with status ${status}`;
  let news = `${current.program} ${how}.`;
  // A setting the program refused came from the address: say so in its terms.
  const complaint = current.session.output.find((line) => /^rasterlab: /.test(line));
  if (status === 2 && complaint) news += ` ${inAddressTerms(complaint.replace(/^rasterlab: /, ''))}`;
  current.news = news;
  if (current.stopping) {
    showList(news);
    return;
  }
  // The last screen stays, with how the program ended, until a key or a tap, as in the window.
  current.state = 'ended';
  element('loading').hidden = true;
  note(`${news} A key or a tap goes back to the list.`);
  describe();
}

function stop() {
  if (!view) return;
  if (view.state === 'ended') {
    showList(view.news);
  } else if (view.state === 'loading') {
    // Back at once: the files stop arriving, and a program that starts all the same ends.
    view.stopping = true;
    view.controller.abort();
    send({ quit: true });
    showList(`${view.program} stopped.`);
  } else {
    view.stopping = true;
    send({ quit: true });
  }
}

function send(event) {
  if (!view || view.state === 'ended') return;
  view.session.events.push(event);
  if (view.session.wake) view.session.wake();
}

function note(text) { element('note').textContent = text; }

// --- keys -------------------------------------------------------------------------------------

// The program looks at the keyboard with an empty queue: the moment a script's next key is due,
// and the moment from which the wait before the user's next key counts.
function looking(current) {
  if (current.session.events.length > 0 || current.session.replaying) return;
  const now = performance.now();
  if (current.lookedAt === null) current.lookedAt = now;
  if (current.player) current.player.look(now);
}

// A key for the program: what Share writes, with the wait since the program began to look.
function typeKey(current, key, extra = {}) {
  const text = scriptKey(key);
  if (text !== null) {
    const wait = current.lookedAt === null ? 0 : Math.round(performance.now() - current.lookedAt);
    if (wait > 0) current.typed.push({ wait });
    current.typed.push({ keys: [key] });
  }
  current.lookedAt = null;
  send({ key, ctrl: false, alt: false, shift: false, altGraph: false, ...extra });
}

// Keys the browser keeps even while a program runs: its menus, tabs, zoom, tools and own full
// screen. Ctrl+P (pause), Ctrl+R (replay), Ctrl with F-keys and all else go to the program.
function browserKeeps(event) {
  const altGraph = event.getModifierState('AltGraph');
  if (event.metaKey) return true;
  if ((event.key === 'F11' || event.key === 'F12') && !event.ctrlKey) return true;
  if (event.ctrlKey && !altGraph && event.key === 'Tab') return true;
  if (event.ctrlKey && !altGraph && [...event.key].length === 1) return !/^[pr]$/i.test(event.key);
  return event.altKey && !event.ctrlKey && !altGraph && [...event.key].length === 1;
}

// The focus is the program's (the canvas, the page itself, the system keyboard's field), not a
// control's.
function focusOnProgram() {
  const focused = document.activeElement;
  return !focused || focused === document.body || focused === element('screen') || focused === element('stage') ||
    focused === element('typing') || focused === element('runner');
}

document.addEventListener('keydown', (event) => {
  if (!view || MODIFIERS.includes(event.key)) return;
  const altGraph = event.getModifierState('AltGraph');
  const plain = !event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey;
  if (event.key === 'Enter' && event.altKey && !event.ctrlKey && !altGraph) {
    event.preventDefault();
    toggleFullscreen();
    return;
  }
  if (event.key === 'F6' && plain) {
    event.preventDefault();
    if (focusOnProgram()) element('stop').focus();
    else view.canvas.focus();
    return;
  }
  if (!focusOnProgram()) return;  // the page's controls work as buttons do
  if (browserKeeps(event)) return;
  if (view.state === 'ended') {
    event.preventDefault();
    if (!event.repeat) showList(view.news);
    return;
  }
  // The system keyboard's field gets what a virtual keyboard types as input events instead.
  if (event.key === 'Unidentified' || event.key === 'Process' || event.isComposing) return;
  event.preventDefault();
  // In replay no key reaches the program: none is part of the run that Share writes.
  const typed = (!(event.ctrlKey || event.altKey) || altGraph) && !(event.key === '.' && view.paused) &&
    scriptKey(event.key) !== null && !view.session.replaying;
  if (typed && view.player) return;  // the address's keys are still playing
  const extra = { ctrl: event.ctrlKey, alt: event.altKey, shift: event.shiftKey, altGraph };
  if (typed) typeKey(view, event.key, extra);
  else send({ key: event.key, ...extra });
});

// --- the screen: size, place, description -----------------------------------------------------

function fit() {
  if (!view?.size) return;
  view.fit = placeCanvas(view.canvas, element('stage'), view.size);
}
new ResizeObserver(fit).observe(element('stage'));
window.addEventListener('resize', fit);
// A change of device pixel ratio (zoom, another screen) changes no CSS size.
(function watchRatio() {
  matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => { fit(); watchRatio(); }, { once: true });
})();

// The canvas's label names the program and its state; in text mode the 25 rows are there as text.
function describe() {
  if (!view) return;
  const { program, state, session, size } = view;
  const screen = view.textRows ? 'text screen' : size ? `graphics screen ${size.width} x ${size.shownHeight}` : 'screen';
  const doing = state === 'loading' ? 'loading' : state === 'ended' ? view.news
    : session.replaying ? 'replay' : view.paused ? 'paused' : view.player ? 'playing the keys of the address'
    : session.waiting ? 'waiting for a key' : 'drawing';
  const label = `${program}, ${screen}: ${doing}`;
  if (view.canvas.getAttribute('aria-label') !== label) view.canvas.setAttribute('aria-label', label);
}

// Read when the program waits, and given to readers a moment later, not at every picture.
function scheduleTextRows(current) {
  clearTimeout(current.textTimer);
  current.textTimer = setTimeout(() => {
    if (view !== current) return;
    const rows = current.session.textRows || '';
    if (rows === current.textRows) return;
    current.textRows = rows;
    showTextRows(rows);
    describe();
  }, 200);
}

function showTextRows(rows) {
  const region = element('text-rows');
  const lines = rows ? rows.replace(/\n$/, '').split('\n') : [];
  region.hidden = lines.length === 0;
  while (region.children.length < lines.length) region.appendChild(document.createElement('div'));
  while (region.children.length > lines.length) region.lastChild.remove();
  // Only rows that changed are touched, so a reader hears what changed.
  lines.forEach((line, i) => { if (region.children[i].textContent !== line) region.children[i].textContent = line; });
}

// The lens's words on the pixel under the pointer, for readers, as the lens shows them.
function showLensWords(lines) {
  const region = element('lens-words');
  const text = lines.replace(/\n$/, '');
  region.hidden = text === '';
  if (region.textContent !== text) region.textContent = text;
}

// The pointer over the canvas, in the canvas's own pixels, for the lens: only the latest place
// waits for the program to look.
element('stage').addEventListener('pointermove', (event) => {
  if (!view || view.state !== 'running' || event.target !== view.canvas) return;
  const box = view.canvas.getBoundingClientRect();
  if (box.width === 0 || box.height === 0) return;
  view.session.pointer = {
    x: Math.floor((event.clientX - box.left) * view.canvas.width / box.width),
    y: Math.floor((event.clientY - box.top) * view.canvas.height / box.height),
  };
  view.session.wake?.();
});

// --- controls ---------------------------------------------------------------------------------

// A screenshot or recording the program wrote (the native build's files: an indexed PNG, a GIF
// of the 16 colours) goes to the browser's downloads.
function offerFile(current, name, bytes) {
  downloads.push({ program: current.program, name, bytes });
  const type = /\.gif$/.test(name) ? 'image/gif' : 'image/png';
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// Replay's lines (where it stands, the pixel asked about) as text for screen readers; the same
// lines stand over the picture.
function showReplay(current) {
  const replaying = Boolean(current?.session.replaying);
  element('replay').setAttribute('aria-pressed', String(replaying));
  const region = element('replay-lines');
  const text = replaying ? current.session.replayLines.replace(/\n$/, '') : '';
  if (region.textContent !== text) region.textContent = text;
  region.hidden = !replaying;
  if (current) describe();
}

// A click or tap on the picture in replay asks which call wrote that pixel: the canvas's own
// pixel under the pointer, whatever the scale and the 4:3 stretch (the canvas holds the frame at
// its own size; its rows are shown taller at 4:3).
function pointAt(event) {
  if (!view?.session.replaying) return;
  const canvas = view.canvas;
  const box = canvas.getBoundingClientRect();
  const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
  const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
  if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
  event.preventDefault();
  send({ point: [x, y] });
}

function toggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(() => {});
    return;
  }
  const runner = element('runner');
  if (!runner.requestFullscreen) {
    note('This browser cannot show the page full screen.');
    return;
  }
  runner.requestFullscreen({ navigationUI: 'hide' }).then(() => {
    // Esc is a key of the programs: where the browser allows, it no longer leaves full screen.
    navigator.keyboard?.lock?.(['Escape']).catch(() => {});
  }).catch((error) => note(`Full screen is not available: ${error.message}`));
}
document.addEventListener('fullscreenchange', () => {
  element('fullscreen').setAttribute('aria-pressed', String(Boolean(document.fullscreenElement)));
  fit();
});

async function share() {
  if (!view) return;
  const link = runAddress(`${location.origin}${location.pathname}`, {
    program: view.program, keys: writeKeyScript(view.typed), slow: address.slow, aspect: address.aspect,
  });
  const field = element('share-address');
  field.value = link;
  element('share-box').hidden = false;
  try {
    await navigator.clipboard.writeText(link);
    note('The address of this run is copied.');
  } catch {
    field.select();
    note('Copy the address of this run from the field.');
  }
}

function showKeypad(on) {
  element('keypad').hidden = !on;
  element('keys').setAttribute('aria-pressed', String(on));
}

element('stop').addEventListener('click', stop);
element('fullscreen').addEventListener('click', toggleFullscreen);
element('share').addEventListener('click', share);
element('keys').addEventListener('click', () => showKeypad(element('keypad').hidden));
for (const command of ['screenshot', 'record', 'replay', 'pause', 'step', 'slower', 'faster', 'help', 'lens']) {
  element(command).addEventListener('click', (event) => {
    send({ command });
    if (event.detail > 0) view?.canvas.focus();  // a click, not a key: the keys go on to the program
  });
}
// A click, not the touch's end: the click that follows the touch would land on the list.
element('stage').addEventListener('click', (event) => {
  if (view?.state === 'ended') showList(view.news);
  else pointAt(event);
});
buildKeypad(element('keypad'), element('typing'), (key) => {
  if (!view) return;
  if (view.state === 'ended') {
    showList(view.news);
  } else if (view.session.replaying) {
    send({ key, ctrl: false, alt: false, shift: false, altGraph: false });
  } else if (!view.player) {
    typeKey(view, key);
  }
});
// Touch screens get the key pad from the start; anyone can show or hide it.
showKeypad(matchMedia('(pointer: coarse)').matches);

// --- start ------------------------------------------------------------------------------------

buildList(element('programs'), run);
const tourShown = showTour(element('programs'));
if (address.problems.length > 0 || address.notes.length > 0) {
  const problems = element('problems');
  problems.hidden = false;
  for (const text of [...address.problems, ...address.notes]) {
    const line = document.createElement('p');
    line.textContent = text;
    problems.appendChild(line);
  }
}
if (address.run && address.problems.length === 0) run(address.run);

// For tests and the curious: the running program's session and how runs went.
window.rasterlab = {
  programs: PROGRAM_NAMES, run, tourShown, timings, downloads,
  get session() { return view && view.state !== 'ended' ? view.session : null; },
  get lastEnded() { return lastEnded; },
  get shown() { return view ? { program: view.program, state: view.state, fit: view.fit ?? null } : null; },
  // The pictures of the {snap NAME} items played in the run shown, also once it has ended.
  get snapshots() { return view ? view.snapshots : null; },
};
