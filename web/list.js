// The list of programs: a card per program with its name, its line and one picture from the
// tour, whose animation plays only while the card is hovered or focused.
import { PROGRAMS, tourPictures } from './programs.js';

// The list's cards, one button each; choose(name) runs a program.
export function buildList(list, choose) {
  for (const program of PROGRAMS) {
    const item = document.createElement('li');
    item.dataset.program = program.name;
    const card = document.createElement('button');
    card.type = 'button';
    card.className = 'card';
    card.dataset.program = program.name;
    card.innerHTML = '<span class="picture"></span><span class="words"><span class="name"></span><span class="line"></span></span>';
    card.querySelector('.name').textContent = program.name;
    card.querySelector('.name').id = `name-${program.name}`;
    card.querySelector('.line').textContent = program.line;
    card.querySelector('.line').id = `line-${program.name}`;
    card.setAttribute('aria-labelledby', `name-${program.name}`);
    card.setAttribute('aria-describedby', `line-${program.name}`);
    card.addEventListener('click', () => choose(program.name));
    item.appendChild(card);
    list.appendChild(item);
  }
}

// One still picture per card from the tour; its animation plays only while the card is hovered
// or focused, so that an idle list costs nothing.
export async function showTour(list) {
  let names = [];
  try {
    const response = await fetch('tour/pictures.json');
    if (response.ok) names = await response.json();
  } catch { /* a site without the tour: cards without pictures */ }
  const still = matchMedia('(prefers-reduced-motion: reduce)');
  for (const program of PROGRAMS) {
    const card = list.querySelector(`button[data-program="${program.name}"]`);
    const pictures = tourPictures(program, names);
    if (!pictures.still) continue;
    const picture = document.createElement('img');
    picture.src = `tour/${pictures.still}`;
    picture.alt = `${program.name}: ${program.shows}`;
    picture.id = `picture-${program.name}`;
    picture.width = 640;
    picture.height = 480;
    card.querySelector('.picture').appendChild(picture);
    card.setAttribute('aria-describedby', `line-${program.name} picture-${program.name}`);
    if (!pictures.animation) continue;
    const animate = (on) => {
      const wanted = `tour/${on && !still.matches ? pictures.animation : pictures.still}`;
      if (picture.getAttribute('src') !== wanted) picture.src = wanted;
    };
    card.addEventListener('pointerenter', () => animate(true));
    card.addEventListener('pointerleave', () => animate(card === document.activeElement));
    card.addEventListener('focus', () => animate(true));
    card.addEventListener('blur', () => animate(false));
  }
}
