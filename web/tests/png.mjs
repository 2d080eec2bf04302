// Reads the PNG pictures the test compares: the headless snapshots (8-bit indexed) and the
// canvas's own export (8-bit RGB or RGBA). Both become RGBA so that they compare pixel for pixel.
import { inflateSync } from 'node:zlib';

const SIGNATURE = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
const CHANNELS = { 2: 3, 3: 1, 6: 4 };  // RGB, indexed, RGBA

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the row filters; returns the raw samples, `stride` bytes a row.
function unfilter(data, height, stride, bpp) {
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const type = data[y * (stride + 1)];
    const row = data.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= bpp ? out[y * stride + x - bpp] : 0;
      const up = y > 0 ? out[(y - 1) * stride + x] : 0;
      const upLeft = x >= bpp && y > 0 ? out[(y - 1) * stride + x - bpp] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][type];
      if (predictor === undefined) throw new Error(`PNG row ${y} has filter type ${type}`);
      out[y * stride + x] = (row[x] + predictor) & 255;
    }
  }
  return out;
}

// { width, height, rgba } of a PNG file's bytes; an indexed one also gives { depth, colourType,
// palette: [0xRRGGBB, ...], indices }.
export function decodePng(bytes) {
  if (!bytes.subarray(0, 8).equals(SIGNATURE)) throw new Error('not a PNG file');
  let width = 0, height = 0, depth = 0, colourType = 0, interlace = 0, palette = null;
  const idat = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      [depth, colourType] = [body[8], body[9]];
      interlace = body[12];
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const channels = CHANNELS[colourType];
  if (depth !== 8 || interlace !== 0 || !channels) {
    throw new Error(`PNG of bit depth ${depth}, colour type ${colourType}, interlace ${interlace} is not read here`);
  }
  if (colourType === 3 && !palette) throw new Error('indexed PNG without a palette');
  const samples = unfilter(inflateSync(Buffer.concat(idat)), height, width * channels, channels);
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    if (colourType === 3) {
      const index = samples[i];
      if (3 * index + 2 >= palette.length) throw new Error(`pixel ${i} has index ${index} beyond the palette`);
      palette.copy(rgba, 4 * i, 3 * index, 3 * index + 3);
      rgba[4 * i + 3] = 255;
    } else {
      samples.copy(rgba, 4 * i, channels * i, channels * i + 3);
      rgba[4 * i + 3] = channels === 4 ? samples[channels * i + 3] : 255;
    }
  }
  if (colourType !== 3) return { width, height, rgba };
  const colours = Array.from({ length: palette.length / 3 }, (_, i) => palette.readUIntBE(3 * i, 3));
  return { width, height, rgba, depth, colourType, palette: colours, indices: samples };
}

// Where two pictures differ: null when equal, else the first differing pixel and how many differ.
export function difference(actual, expected) {
  if (actual.width !== expected.width || actual.height !== expected.height) {
    return `size ${actual.width} x ${actual.height}, expected ${expected.width} x ${expected.height}`;
  }
  let first = null, count = 0;
  for (let i = 0; i < actual.width * actual.height; ++i) {
    if (actual.rgba.readUInt32BE(4 * i) !== expected.rgba.readUInt32BE(4 * i)) {
      if (first === null) first = i;
      ++count;
    }
  }
  if (first === null) return null;
  const hex = (picture) => picture.rgba.toString('hex', 4 * first, 4 * first + 3);
  return `${count} pixels differ; the first at (${first % actual.width}, ${Math.floor(first / actual.width)}) ` +
         `is #${hex(actual)}, expected #${hex(expected)}`;
}
