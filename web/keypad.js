// The on-screen key pad for touch screens: the keys the programs read (digits, minus, point, e,
// Enter, Backspace, Esc, the arrows, F1, Space), and a button that raises the system keyboard for
// any other character, Cyrillic included, through a text field whose input becomes key presses.

// [label, the browser's key name, what a screen reader says]
const KEYS = [
  ['7', '7'], ['8', '8'], ['9', '9'], ['0', '0'], ['−', '-', 'Minus'], ['.', '.', 'Point'],
  ['4', '4'], ['5', '5'], ['6', '6'], ['e', 'e'], ['Esc', 'Escape', 'Escape'], ['F1', 'F1', 'F1'],
  ['1', '1'], ['2', '2'], ['3', '3'], ['⌫', 'Backspace', 'Backspace'], ['Space', ' ', 'Space'],
  ['←', 'ArrowLeft', 'Left'], ['↑', 'ArrowUp', 'Up'], ['↓', 'ArrowDown', 'Down'], ['→', 'ArrowRight', 'Right'],
  ['Enter', 'Enter', 'Enter'],
];
const WIDE = ['Enter', ' '];

// Builds the pad into `pad`; type(key) is called with the browser's name of each key pressed.
export function buildKeypad(pad, typing, type) {
  for (const [label, key, spoken] of KEYS) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.dataset.key = key;
    if (spoken) button.setAttribute('aria-label', spoken);
    if (WIDE.includes(key)) button.classList.add('wide');
    pad.appendChild(button);
  }
  const keyboard = document.createElement('button');
  keyboard.type = 'button';
  keyboard.textContent = 'Keyboard: Aa Яя …';
  keyboard.title = 'Raise the system keyboard for any other character';
  keyboard.dataset.keyboard = '';
  keyboard.classList.add('whole-row');
  pad.appendChild(keyboard);

  // A tap must not take the focus: the system keyboard stays up while pad keys are tapped.
  pad.addEventListener('pointerdown', (event) => {
    if (event.target.closest('button')) event.preventDefault();
  });
  pad.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (!button) return;
    if (button.dataset.keyboard !== undefined) {
      typing.value = '';
      typing.focus();
      return;
    }
    type(button.dataset.key);
  });

  // What the system keyboard types arrives as input, often with no key name of its own; a word
  // being composed (suggestions, accents) is typed when it is finished.
  typing.addEventListener('beforeinput', (event) => {
    if (event.isComposing || event.inputType === 'insertCompositionText') return;
    event.preventDefault();
    if (event.inputType === 'deleteContentBackward') type('Backspace');
    else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') type('Enter');
    else if (event.data) for (const character of event.data) type(character);
  });
  typing.addEventListener('compositionend', (event) => {
    for (const character of event.data || '') type(character);
    typing.value = '';
  });
  typing.addEventListener('input', (event) => { if (!event.isComposing) typing.value = ''; });
}
