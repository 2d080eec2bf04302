// The page's address: what it asks for (?run=NAME&keys=SCRIPT&slow=RATE&aspect=1), checked as the
// native build checks the same settings, with every problem told in terms of the address.
import { parseKeyScript } from './key_script.js';

const FASTEST_RATE = 100000000;  // pixels per second, as the native --slow allows
const KNOWN = ['run', 'keys', 'slow', 'aspect'];

// { run, keys (the text), items (parsed), slow, aspect, problems: [text], notes: [text] } of a
// query string. A parameter with a problem is left out and nothing starts, so that the problem is
// seen; notes (parameters of other sites, which links pick up on their way) stop nothing.
export function readAddress(query, programs) {
  const parameters = new URLSearchParams(query);
  const address = { run: null, keys: '', items: [], slow: '', aspect: false, problems: [], notes: [] };
  const problem = (text) => address.problems.push(text);
  for (const name of new Set(parameters.keys())) {
    if (!KNOWN.includes(name)) address.notes.push(`The address has "${name}=", which this page does not use; it understands run=, keys=, slow= and aspect=.`);
    else if (parameters.getAll(name).length > 1) problem(`The address gives "${name}=" more than once.`);
  }
  const run = parameters.get('run');
  if (run !== null) {
    if (programs.includes(run)) address.run = run;
    else problem(`The address asks to run "${run}", which is not one of the programs: ${programs.join(', ')}.`);
  }
  const keys = parameters.get('keys');
  if (keys !== null) {
    if (address.run === null && run === null) {
      problem('The address has keys= but no run=NAME to type them into.');
    } else {
      try {
        address.items = parseKeyScript(keys);
        address.keys = keys;
      } catch (error) {
        problem(`The keys in the address (keys=) cannot be played: ${error.message}.`);
      }
    }
  }
  const slow = parameters.get('slow');
  if (slow !== null) {
    if (/^[0-9]{1,9}$/.test(slow) && Number(slow) <= FASTEST_RATE) address.slow = String(Number(slow));
    else problem(`The address asks for slow=${slow}: slow motion needs pixels per second, a whole number from 1 to ${FASTEST_RATE} (0 for full speed), as in slow=2000.`);
  }
  const aspect = parameters.get('aspect');
  if (aspect !== null) {
    if (aspect === '0' || aspect === '1') address.aspect = aspect === '1';
    else problem(`The address has aspect=${aspect}: it is aspect=1 to show 640 x 350 screens at 4:3, or aspect=0.`);
  }
  return address;
}

// The address of a run: the program, the keys so far and the settings it ran with.
export function runAddress(base, { program, keys, slow, aspect }) {
  const parameters = new URLSearchParams();
  parameters.set('run', program);
  if (keys) parameters.set('keys', keys);
  if (slow) parameters.set('slow', slow);
  if (aspect) parameters.set('aspect', '1');
  return `${base}?${parameters}`;
}

// A program's complaint about a setting names its environment variable; on the page that
// setting came from the address.
export function inAddressTerms(text) {
  return text.replace(/RASTERLAB_SLOW/g, 'slow= in the address').replace(/RASTERLAB_ASPECT/g, 'aspect= in the address')
    .replace(/RASTERLAB_KEYS/g, 'keys= in the address');
}
