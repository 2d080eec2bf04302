// The page's own logic without a browser: the key script it plays and writes, its address, and
// the size of the screen on the stage.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { readAddress, runAddress } from '../address.js';
import { screenFit } from '../fit.js';
import { parseKeyScript, scriptKey, writeKeyScript } from '../key_script.js';
import { playScript } from '../player.js';

const PROGRAMS = ['octants', 'segraster', 'seedfill'];
const keys = (...names) => ({ keys: names });

describe('the key script is read as the native build reads it', () => {
  const CASES = [
    ['characters type themselves', 'a1-', [keys('a'), keys('1'), keys('-')]],
    ['named keys, any case', '{Enter}{esc}{SPACE}{Backspace}{tab}', [keys('Enter'), keys('Escape'), keys(' '), keys('Backspace'), keys('Tab')]],
    ['extended keys', '{Up}{down}{Left}{Right}{Home}{End}{PgUp}{PgDn}{Ins}{Del}',
      [keys('ArrowUp'), keys('ArrowDown'), keys('ArrowLeft'), keys('ArrowRight'), keys('Home'), keys('End'),
       keys('PageUp'), keys('PageDown'), keys('Insert'), keys('Delete')]],
    ['function keys 1 to 10', '{F1}{f10}', [keys('F1'), keys('F10')]],
    ['a doubled brace types one', '{{x', [keys('{'), keys('x')]],
    ['a closing brace alone types itself', '}', [keys('}')]],
    ['Cyrillic letters', 'Жя', [keys('Ж'), keys('я')]],
    ['a wait before a key', '{wait 500}x', [{ wait: 500 }, keys('x')]],
    ['a wait with spaces before its number', '{wait   20}', [{ wait: 20 }]],
    ['a snapshot', '{snap start-1_b}', [{ snap: 'start-1_b' }]],
    ['a burst arrives together', '{burst}12{Enter}{end}3', [keys('1', '2', 'Enter'), keys('3')]],
    ['an empty burst is nothing', '{burst}{end}', []],
    ['{end} outside a burst is the End key', '{end}', [keys('End')]],
  ];
  for (const [name, script, expected] of CASES) {
    test(name, () => assert.deepEqual(parseKeyScript(script), expected));
  }

  const ERRORS = [
    ['an unclosed brace', 'ab{Enter', /'\{' at position 3 is not closed/],
    ['an unknown name', 'x{Foo}', /\{Foo\} at position 2 is no key/],
    ['F11, which the script does not have', '{F11}', /\{F11\} at position 1/],
    ['a wait without milliseconds', '{wait}', /\{wait\} at position 1 needs milliseconds/],
    ['a wait that is no number', '{wait 5s}', /the wait '5s' at position 1/],
    ['a negative wait', '{wait -5}', /the wait '-5'/],
    ['a wait longer than a day', '{wait 86400001}', /longer than a day/],
    ['a snapshot without a name', '{snap}', /needs a name/],
    ['a snapshot name with a space', '{snap a b}', /the snapshot name 'a b'/],
    ['a burst without its end', '{burst}ab', /\{burst\} has no \{end\}/],
    ['a wait inside a burst', '{burst}a{wait 5}{end}', /\{wait 5\} at position 9 is inside a burst/],
    ['a burst inside a burst', '{burst}{burst}', /inside another burst/],
    ['a character without a code', 'a€', /the character "€" at position 2 has no key code/],
    ['a control character', 'a\nb', /position 2 has no key code/],
  ];
  for (const [name, script, message] of ERRORS) {
    test(`refuses ${name}`, () => assert.throws(() => parseKeyScript(script), message));
  }
  test('a day of waiting is still allowed', () => assert.deepEqual(parseKeyScript('{wait 86400000}'), [{ wait: 86400000 }]));
});

describe('keys are written back as a script', () => {
  const KEYS = [['Enter', '{Enter}'], [' ', '{Space}'], ['Escape', '{Esc}'], ['ArrowLeft', '{Left}'], ['F1', '{F1}'],
    ['a', 'a'], ['{', '{{'], ['Ж', 'Ж'], ['F11', null], ['Shift', null], ['€', null], ['ab', null]];
  for (const [key, text] of KEYS) {
    test(`${JSON.stringify(key)} is ${text ?? 'not typed'}`, () => assert.equal(scriptKey(key), text));
  }
  test('what is written reads back as the same items', () => {
    const script = '{wait 20}1{Enter}{burst}a{Up}b{end}{snap x}{{Ж{Space}';
    assert.equal(writeKeyScript(parseKeyScript(script)), script);
  });
});

describe('the address', () => {
  const CASES = [
    ['nothing', '', { run: null, slow: '', aspect: false, problems: 0 }],
    ['a program to run', '?run=seedfill', { run: 'seedfill', problems: 0 }],
    ['slow motion', '?slow=2000', { slow: '2000', problems: 0 }],
    ['slow motion with a leading zero', '?slow=0100', { slow: '100', problems: 0 }],
    ['full speed', '?slow=0', { slow: '0', problems: 0 }],
    ['the 4:3 aspect', '?aspect=1', { aspect: true, problems: 0 }],
    ['keys for the program', '?run=octants&keys=%7BEnter%7D12', { run: 'octants', keys: '{Enter}12', problems: 0 }],
  ];
  for (const [name, query, expected] of CASES) {
    test(name, () => {
      const address = readAddress(query, PROGRAMS);
      for (const [field, value] of Object.entries(expected)) {
        if (field === 'problems') assert.equal(address.problems.length, value, address.problems.join(' '));
        else assert.deepEqual(address[field], value, field);
      }
    });
  }

  const PROBLEMS = [
    ['slow motion that is no number', '?slow=abc', /slow=abc: slow motion needs pixels per second, a whole number/],
    ['slow motion beyond the fastest', '?slow=1000000000', /slow=1000000000/],
    ['an unknown program', '?run=paint', /"paint", which is not one of the programs: octants, segraster, seedfill/],
    ['keys without a program', '?keys=abc', /keys= but no run=NAME/],
    ['keys that cannot be played', '?run=octants&keys=%7BFoo%7D', /keys in the address \(keys=\) cannot be played: \{Foo\} at position 1/],
    ['an aspect that is neither 0 nor 1', '?aspect=yes', /aspect=yes/],
    ['a parameter given twice', '?slow=5&slow=6', /"slow=" more than once/],
  ];
  for (const [name, query, message] of PROBLEMS) {
    test(`explains ${name} in terms of the address`, () => {
      const { problems } = readAddress(query, PROGRAMS);
      assert.equal(problems.length, 1, problems.join(' '));
      assert.match(problems[0], message);
      assert.doesNotMatch(problems[0], /RASTERLAB_|environment/);
    });
  }
  test('a parameter of another site is noted and stops nothing', () => {
    const address = readAddress('?run=seedfill&fbclid=x1', PROGRAMS);
    assert.deepEqual([address.run, address.problems], ['seedfill', []]);
    assert.equal(address.notes.length, 1);
    assert.match(address.notes[0], /"fbclid=", which this page does not use/);
  });
  test('a bad setting is left out, the rest is kept', () => {
    const address = readAddress('?run=seedfill&slow=abc', PROGRAMS);
    assert.equal(address.run, 'seedfill');
    assert.equal(address.slow, '');
  });
  test('the address of a run reads back as that run', () => {
    const link = runAddress('http://host/page/', { program: 'octants', keys: '{wait 300}1 2{Enter}&{{', slow: '2000', aspect: true });
    const address = readAddress(new URL(link).search, PROGRAMS);
    assert.deepEqual([address.run, address.keys, address.slow, address.aspect, address.problems],
                     ['octants', '{wait 300}1 2{Enter}&{{', '2000', true, []]);
  });
});

describe('the screen on the stage', () => {
  // [what, screen width, shown height, stage width, stage height, ratio, factor, whole, device width, device height]
  const CASES = [
    ['a full-HD stage doubles 640 x 480', 640, 480, 1920, 1000, 1, 2, true, 1280, 960],
    ['exactly twice the screen is twice', 640, 480, 1280, 960, 1, 2, true, 1280, 960],
    ['one device pixel short of twice is once', 640, 480, 1280, 959, 1, 1, true, 640, 480],
    ['640 x 350 on a 1440p stage triples', 640, 350, 2560, 1380, 1, 3, true, 1920, 1050],
    ['at a ratio of 1.25 the factor counts device pixels', 640, 480, 1280, 700, 1.25, 1, true, 640, 480],
    ['at 1.25 a larger stage doubles in device pixels', 640, 480, 1100, 800, 1.25, 2, true, 1280, 960],
    ['at 1.5 a fraction of a device pixel is no pixel', 640, 480, 1707, 1000, 1.5, 3, true, 1920, 1440],
    ['a phone at ratio 3 shows each pixel on one device pixel', 640, 480, 390, 600, 3, 1, true, 640, 480],
    ['the 4:3 aspect stretches 350 rows to 480', 640, 480, 1920, 1000, 1, 2, true, 1280, 960],
    ['a stage smaller than the screen shrinks it', 640, 480, 300, 400, 1, 300 / 640, false, 300, 225],
    ['the hidden page beside the screen shrinks to the width', 1288, 480, 800, 500, 1, 800 / 1288, false, 800, 298],
    ['no stage, no screen', 640, 480, 0, 400, 1, 0, false, 0, 0],
  ];
  for (const [name, width, shownHeight, spaceWidth, spaceHeight, ratio, factor, whole, deviceWidth, deviceHeight] of CASES) {
    test(name, () => {
      const fit = screenFit({ width, shownHeight, spaceWidth, spaceHeight, ratio });
      assert.ok(Math.abs(fit.factor - factor) < 1e-9, `factor ${fit.factor}, not ${factor}`);
      assert.deepEqual([fit.whole, fit.width, fit.height], [whole, deviceWidth, deviceHeight]);
    });
  }
});

describe('a script is played when the program looks at the keyboard', () => {
  // A run whose program looks at the keyboard at the times given; what each look handed over.
  function play(script, looks) {
    const run = { session: { events: [], played: [], wake: null }, typed: [], lookedAt: 5 };
    let finished = 0;
    const player = playScript(run, parseKeyScript(script), () => { ++finished; });
    const handed = looks.map((now) => {
      player.look(now);
      const keys = run.session.events.map((event) => event.key);
      run.session.events.length = 0;  // the program takes them
      return keys.join(',');
    });
    return { handed, finished, typed: writeKeyScript(run.typed), lookedAt: run.lookedAt };
  }

  test('one key a look, a burst together', () => {
    const { handed, finished } = play('a{Enter}{burst}12{end}', [0, 1, 2, 3]);
    assert.deepEqual(handed, ['a', 'Enter', '1,2', '']);
    assert.equal(finished, 1);
  });
  test('a wait counts from the first look that reaches it', () => {
    const { handed } = play('a{wait 100}b', [0, 10, 60, 109, 110, 111]);
    assert.deepEqual(handed, ['a', '', '', '', 'b', '']);
  });
  test('snapshots are passed over', () => {
    assert.deepEqual(play('{snap one}a{snap two}', [0, 1]).handed, ['a', '']);
  });
  test('what was played is what Share writes, and a handed key starts a new wait for the user', () => {
    const { typed, lookedAt } = play('x{wait 20}y', [0, 1, 21, 30]);
    assert.equal(typed, 'x{wait 20}y');
    assert.equal(lookedAt, null);
  });
  test('the end is told once, after the last item, even a wait', () => {
    const early = play('a{wait 50}', [0, 10]);
    assert.equal(early.finished, 0);
    assert.equal(play('a{wait 50}', [0, 10, 60, 70]).finished, 1);
  });
});
