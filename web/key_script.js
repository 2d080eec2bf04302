// The key script of the native build (`--keys`, RASTERLAB_KEYS), read and written by the page:
// a shared address carries one in `keys=`, the page plays it, and Share writes the keys typed so
// far back into one. Keys become the names a browser gives them, which the web backend turns into
// the same codes the native script gives.

// {Name} items, case-insensitive, and the browser's names for them.
const NAMED_KEYS = {
  enter: 'Enter', esc: 'Escape', space: ' ', tab: 'Tab', backspace: 'Backspace',
  up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight', home: 'Home', end: 'End',
  pgup: 'PageUp', pgdn: 'PageDown', ins: 'Insert', del: 'Delete',
  ...Object.fromEntries(Array.from({ length: 10 }, (_, i) => [`f${i + 1}`, `F${i + 1}`])),
};
// The script's spelling of each browser name, for writing scripts.
const SCRIPT_NAMES = {
  Enter: 'Enter', Escape: 'Esc', ' ': 'Space', Tab: 'Tab', Backspace: 'Backspace', ArrowUp: 'Up',
  ArrowDown: 'Down', ArrowLeft: 'Left', ArrowRight: 'Right', Home: 'Home', End: 'End', PageUp: 'PgUp',
  PageDown: 'PgDn', Insert: 'Ins', Delete: 'Del',
  ...Object.fromEntries(Array.from({ length: 10 }, (_, i) => [`F${i + 1}`, `F${i + 1}`])),
};

export const LONGEST_WAIT_MS = 24 * 60 * 60 * 1000;  // a day, as the native build allows

// Code page 866 above 127, as Unicode: the characters a program can be typed besides ASCII.
const CP866_HIGH = 'АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп' +
  '░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' +
  'рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00A0';

// A character the page can type: one with a code from 32 to 255 other than 127.
export function typeable(character) {
  const c = character.codePointAt(0);
  return [...character].length === 1 && ((c >= 32 && c < 127) || CP866_HIGH.includes(character));
}

// Reads a script into items: { keys: [name, ...] } (one key, or a burst's keys that arrive
// together), { wait: MS } or { snap: NAME }. Throws an Error saying what is wrong and where (the
// position counts characters from 1).
export function parseKeyScript(script) {
  const items = [];
  let burst = null;
  const type = (key) => {
    if (burst) burst.push(key);
    else items.push({ keys: [key] });
  };
  const characters = [...script];
  let i = 0;
  while (i < characters.length) {
    const at = i + 1;
    const c = characters[i];
    if (c === '{' && characters[i + 1] === '{') {
      type('{');
      i += 2;
      continue;
    }
    if (c !== '{') {
      if (!typeable(c)) throw new Error(`the character ${JSON.stringify(c)} at position ${at} has no key code`);
      type(c);
      ++i;
      continue;
    }
    const close = characters.indexOf('}', i);
    if (close < 0) throw new Error(`the '{' at position ${at} is not closed`);
    const text = characters.slice(i + 1, close).join('');
    const item = text.toLowerCase();
    i = close + 1;
    const wait = item === 'wait' || item.startsWith('wait ');
    if (wait || item === 'snap' || item.startsWith('snap ')) {
      if (burst) throw new Error(`{${text}} at position ${at} is inside a burst`);
      const argument = text.slice(5).replace(/^ +/, '');
      if (!argument) {
        throw new Error(wait ? `{wait} at position ${at} needs milliseconds, as in {wait 500}`
                             : `{snap} at position ${at} needs a name, as in {snap start}`);
      }
      if (wait) {
        if (!/^[0-9]+$/.test(argument)) throw new Error(`the wait '${argument}' at position ${at} is not a number of milliseconds`);
        const ms = Number(argument);
        if (ms > LONGEST_WAIT_MS) throw new Error(`{wait ${argument}} at position ${at} is longer than a day`);
        items.push({ wait: ms });
      } else {
        if (!/^[A-Za-z0-9_-]+$/.test(argument)) {
          throw new Error(`the snapshot name '${argument}' at position ${at} may have letters, digits, - and _ only`);
        }
        items.push({ snap: argument });
      }
      continue;
    }
    if (item === 'burst') {
      if (burst) throw new Error(`{burst} at position ${at} is inside another burst`);
      burst = [];
      continue;
    }
    if (item === 'end' && burst) {
      if (burst.length > 0) items.push({ keys: burst });
      burst = null;
      continue;
    }
    if (!Object.hasOwn(NAMED_KEYS, item)) throw new Error(`{${text}} at position ${at} is no key the script knows`);
    type(NAMED_KEYS[item]);
  }
  if (burst) throw new Error('a {burst} has no {end}');
  return items;
}

// The script text of one key by its browser name, or null for a key the script cannot type.
export function scriptKey(key) {
  if (Object.hasOwn(SCRIPT_NAMES, key)) return `{${SCRIPT_NAMES[key]}}`;
  if (!typeable(key)) return null;
  return key === '{' ? '{{' : key;
}

// Writes items back as a script; parseKeyScript(writeKeyScript(items)) gives the same items.
export function writeKeyScript(items) {
  return items.map((item) => {
    if (item.wait !== undefined) return `{wait ${item.wait}}`;
    if (item.snap !== undefined) return `{snap ${item.snap}}`;
    const keys = item.keys.map(scriptKey).join('');
    return item.keys.length > 1 ? `{burst}${keys}{end}` : keys;
  }).join('');
}
