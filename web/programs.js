// The nine programs as the list shows them: each one's line, its still picture from the tour
// (docs/, copied into tour/) with what that picture shows, and the tour's animation of it, which
// plays only while its card is hovered or focused.
export const PROGRAMS = [
  {
    name: 'octants',
    line: 'a point and a segment carried into the other quarters of the axes, step by step',
    still: 'octants-reflections.png',
    shows: 'four quarters of the axes, a segment in the first and its mirror images in the fourth',
  },
  {
    name: 'segraster',
    line: 'a typed segment rasterised by the step method, the DDA or Bresenham\'s method',
    still: 'segraster-dda.png',
    shows: 'a red segment drawn by the DDA across a white field with green axes',
  },
  {
    name: 'seedfill',
    line: 'four- and eight-connected seed fills, a scan-line triangle fill and a span fill',
    still: 'seedfill-fills.png',
    shows: 'a triangle filled green and blue, blue squares touching at their corners and a pink face, all filled',
  },
  {
    name: 'rastergrid',
    line: 'an enlarged raster of m x n cells, octant images, a polar point, a moving block',
    still: 'rastergrid-octants.png',
    shows: 'a blue grid of enlarged cells with axes, a point and its seven octant images lit in magenta',
  },
  {
    name: 'fplot',
    line: 'five functions y = f(x), chosen from a text menu, plotted with automatic scaling',
    still: 'fplot-plot.png',
    shows: 'a white curve rising, dipping in the middle and falling, scaled to fill the screen',
  },
  {
    name: 'polarplot',
    line: 'five polar curves, chosen from a text menu, with two typed parameters',
    still: 'polarplot-rose.png',
    shows: 'a five-petalled rose drawn in white dots',
  },
  {
    name: 'curveplot',
    line: 'y = K x cos(M x) on auto-scaled labelled axes, then a polar curve',
    still: 'curveplot-cartesian.png',
    shows: 'a growing black wave on white with red axes, grid lines and labelled scales',
  },
  {
    name: 'surfview',
    line: 'a wireframe saddle surface turned, tilted and scaled with the keys',
    still: 'surfview-saddle.png',
    shows: 'a yellow wireframe saddle surface, with the keys listed below it',
  },
  {
    name: 'cartoon',
    line: 'a landscape with a tractor and a helicopter, animated on two video pages',
    still: 'cartoon-scene.png',
    shows: 'green hills with two houses, a tractor on the road, a helicopter, a rain cloud and the sun',
  },
];

export const PROGRAM_NAMES = PROGRAMS.map((program) => program.name);

// The tour's pictures of a program among the names the site lists: the still one (the chosen
// picture, else its first PNG) and the animation (NAME.gif), either of them null when missing.
export function tourPictures(program, names) {
  const own = names.filter((file) => file.startsWith(`${program.name}-`) && file.endsWith('.png'));
  const still = names.includes(program.still) ? program.still : own.sort()[0] ?? null;
  const animation = names.includes(`${program.name}.gif`) ? `${program.name}.gif` : null;
  return { still, animation };
}
