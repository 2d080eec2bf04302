// The page: lists the programs, runs the chosen one on the canvas with the keyboard and the
// controls, and returns to the list when it ends. Each run gets a fresh WebAssembly instance and a
// session object that the platform's web backend reads (see platform/device/web/web_glue.js).
'use strict';

const PROGRAMS = [
  ['octants', 'a point and a segment carried into the other quarters of the axes, step by step'],
  ['segraster', 'a typed segment rasterised by the step method, the DDA or Bresenham\'s method'],
  ['seedfill', 'four- and eight-connected seed fills, a scan-line triangle fill and a span fill'],
  ['rastergrid', 'an enlarged raster of m x n cells, octant images, a polar point, a moving block'],
  ['fplot', 'five functions y = f(x), chosen from a text menu, plotted with automatic scaling'],
  ['polarplot', 'five polar curves, chosen from a text menu, with two typed parameters'],
  ['curveplot', 'y = K x cos(M x) on auto-scaled labelled axes, then a polar curve'],
  ['surfview', 'a wireframe saddle surface turned, tilted and scaled with the keys'],
  ['cartoon', 'a landscape with a tractor and a helicopter, animated on two video pages'],
];

const element = (id) => document.getElementById(id);
// ?slow=RATE starts every program in slow motion at RATE pixels per second, as the window's
// --slow does; the Slower and Faster buttons change it from there.
const startRate = new URLSearchParams(location.search).get('slow');
const canvas = element('screen');
let session = null;        // the running program's, or null while the list shows
let screenshots = 0;
let lastEnded = null;      // { program, status } of the latest run that ended

// Keys the browser keeps for itself even while a program runs: its own full screen and tools.
function browserKeeps(event) {
  if (event.key === 'F11' || event.key === 'F12') return !event.ctrlKey;
  if (event.metaKey) return true;
  return event.ctrlKey && !event.altKey && /^[a-oq-z]$/i.test(event.key);  // Ctrl+P pauses
}

function send(event) {
  if (!session) return;
  session.events.push(event);
  if (session.wake) session.wake();
}

document.addEventListener('keydown', (event) => {
  if (!session || browserKeeps(event)) return;
  if (['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock'].includes(event.key)) return;
  event.preventDefault();
  send({
    key: event.key,
    ctrl: event.ctrlKey,
    alt: event.altKey,
    shift: event.shiftKey,
    altGraph: event.getModifierState('AltGraph'),
  });
});

// The largest whole scale at which the screen fits the stage; 4:3 screens keep their height.
function fit() {
  if (!session || !session.size) return;
  const { width, shownHeight } = session.size;
  const stage = element('stage');
  const scale = Math.max(1, Math.floor(Math.min(stage.clientWidth / width, stage.clientHeight / shownHeight)));
  canvas.style.width = `${width * scale}px`;
  canvas.style.height = `${shownHeight * scale}px`;
}
window.addEventListener('resize', fit);

function saveScreenshot() {
  if (!session) return;
  const name = `${session.program}-${++screenshots}.png`;
  canvas.toBlob((blob) => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });
  element('status').textContent = `screenshot ${name}`;
}

function showList(news) {
  session = null;
  element('runner').hidden = true;
  element('chooser').hidden = false;
  element('news').textContent = news || '';
  document.title = 'rasterlab';
}

const STOPPED_STATUS = 130;  // the device's status when its window is closed: here, Back to the list

function ended(program, status) {
  if (!session || session.program !== program) return;
  lastEnded = { program, status };
  const how = status === 0 ? 'ended' : status === STOPPED_STATUS ? 'stopped' : `ended with status ${status}`;
  showList(`${program} ${how}.`);
}

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = () => { script.remove(); resolve(); };
    script.onerror = () => { script.remove(); reject(new Error(`cannot load ${src}`)); };
    document.head.appendChild(script);
  });
}

async function run(program) {
  if (session) return;
  const current = {
    program,
    canvas,
    events: [],
    wake: null,
    output: [],
    shown(width, height, shownHeight) {
      if (!current.size || current.size.width !== width || current.size.shownHeight !== shownHeight) {
        current.size = { width, shownHeight };
        fit();
      }
    },
    status(text) { element('status').textContent = text; element('pause').setAttribute('aria-pressed', String(/paused/.test(text))); },
    screenshot: saveScreenshot,
  };
  session = current;
  element('chooser').hidden = true;
  element('runner').hidden = false;
  element('status').textContent = '';
  element('news').textContent = '';
  element('pause').setAttribute('aria-pressed', 'false');
  document.title = `rasterlab - ${program}`;
  canvas.focus();
  try {
    await loadScript(`programs/${program}.js`);
    const create = window.createProgram;
    window.createProgram = undefined;  // the next program's script defines its own
    await create({
      rasterlab: current,
      thisProgram: program,
      preRun: [(module) => { if (startRate) module.ENV.RASTERLAB_SLOW = startRate; }],
      locateFile: (file) => `programs/${file}`,
      print: (text) => { current.output.push(text); console.log(`${program}: ${text}`); },
      printErr: (text) => { current.output.push(text); console.error(`${program}: ${text}`); },
      onExit: (status) => ended(program, status),
      onAbort: (what) => { if (session === current) showList(`${program} stopped: ${what}`); },
    });
  } catch (error) {
    if (session === current) showList(`${program} could not start: ${error.message || error}`);
  }
}

for (const [name, line] of PROGRAMS) {
  const item = document.createElement('li');
  item.dataset.program = name;
  const button = document.createElement('button');
  button.type = 'button';
  button.dataset.program = name;
  button.innerHTML = '<span class="name"></span><span class="line"></span>';
  button.querySelector('.name').textContent = name;
  button.querySelector('.line').textContent = line;
  button.addEventListener('click', () => run(name));
  item.appendChild(button);
  const pictures = document.createElement('div');
  pictures.className = 'tour';
  item.appendChild(pictures);
  element('programs').appendChild(item);
}

// The tour's pictures of each program (NAME-*.png, NAME.gif, NAME-*.gif), small beside its entry;
// a click shows one at its own size.
async function showTour() {
  let names = [];
  try {
    const response = await fetch('tour/pictures.json');
    if (response.ok) names = await response.json();
  } catch { /* a site without the tour: the list alone */ }
  for (const item of element('programs').children) {
    const program = item.dataset.program;
    const own = names.filter((file) => file.startsWith(`${program}-`) || file === `${program}.gif`);
    for (const file of own) {
      const link = document.createElement('a');
      link.href = `tour/${file}`;
      link.target = '_blank';
      const picture = document.createElement('img');
      picture.src = `tour/${file}`;
      picture.alt = `${program}: ${file.replace(/\.(png|gif)$/, '')}`;
      picture.loading = 'lazy';
      link.appendChild(picture);
      item.querySelector('.tour').appendChild(link);
    }
  }
}
const tourShown = showTour();

element('stop').addEventListener('click', () => send({ quit: true }));
element('screenshot').addEventListener('click', saveScreenshot);
for (const command of ['pause', 'step', 'slower', 'faster', 'help']) {
  element(command).addEventListener('click', () => { send({ command }); canvas.focus(); });
}

// For tests and the curious: the running program's session.
window.rasterlab = {
  programs: PROGRAMS.map(([name]) => name), run, tourShown,
  get session() { return session; },
  get lastEnded() { return lastEnded; },
};
