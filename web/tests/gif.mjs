// Reads the GIF recordings the tests compare: the header, the colour tables, each frame's place,
// delay and transparent index, and its LZW-coded pixels; compose() and play() give what a viewer
// shows after each frame.

function colourTable(bytes, at, size) {
  const colours = [];
  for (let i = 0; i < size; ++i) colours.push(bytes.readUIntBE(at + 3 * i, 3));
  return colours;
}

// The data sub-blocks from `at`: their bytes joined, and where they end.
function subBlocks(bytes, at) {
  const parts = [];
  while (bytes[at] !== 0) {
    parts.push(bytes.subarray(at + 1, at + 1 + bytes[at]));
    at += bytes[at] + 1;
  }
  return { data: Buffer.concat(parts), end: at + 1 };
}

function lzwDecode(data, minimumSize, count) {
  const clear = 1 << minimumSize, end = clear + 1;
  const out = new Uint8Array(count);
  let written = 0, bits = 0, buffer = 0, at = 0;
  let size = minimumSize + 1, table = [], previous = null;
  const reset = () => {
    table = Array.from({ length: clear }, (_, i) => [i]);
    table.push(null, null);
    size = minimumSize + 1;
    previous = null;
  };
  reset();
  for (;;) {
    while (bits < size) {
      if (at >= data.length) throw new Error('GIF data ends before its end code');
      buffer |= data[at++] << bits;
      bits += 8;
    }
    const code = buffer & ((1 << size) - 1);
    buffer >>>= size;
    bits -= size;
    if (code === clear) { reset(); continue; }
    if (code === end) break;
    let entry;
    if (code < table.length && table[code]) entry = table[code];
    else if (code === table.length && previous) entry = [...previous, previous[0]];
    else throw new Error(`GIF code ${code} is not in the table`);
    if (previous && table.length < 4096) table.push([...previous, entry[0]]);
    if (table.length === (1 << size) && size < 12) ++size;
    for (const index of entry) {
      if (written >= count) throw new Error('GIF frame holds more pixels than its size');
      out[written++] = index;
    }
    previous = entry;
  }
  if (written !== count) throw new Error(`GIF frame holds ${written} of its ${count} pixels`);
  return out;
}

export function decodeGif(bytes) {
  const version = bytes.toString('latin1', 0, 6);
  if (version !== 'GIF89a' && version !== 'GIF87a') throw new Error('not a GIF');
  const width = bytes.readUInt16LE(6), height = bytes.readUInt16LE(8), packed = bytes[10];
  let at = 13, globalColours = null, loops = false;
  if (packed & 0x80) {
    globalColours = colourTable(bytes, at, 2 << (packed & 7));
    at += 3 * globalColours.length;
  }
  const frames = [];
  let control = { delay: 0, transparent: -1 };
  for (;;) {
    const introducer = bytes[at];
    if (introducer === 0x3B) break;
    if (introducer === 0x21) {
      const label = bytes[at + 1];
      const { data, end } = subBlocks(bytes, at + 2);
      if (label === 0xF9) control = { delay: data.readUInt16LE(1), transparent: data[0] & 1 ? data[3] : -1 };
      if (label === 0xFF && data.toString('latin1', 0, 11) === 'NETSCAPE2.0') loops = true;
      at = end;
    } else if (introducer === 0x2C) {
      const frame = {
        left: bytes.readUInt16LE(at + 1), top: bytes.readUInt16LE(at + 3),
        width: bytes.readUInt16LE(at + 5), height: bytes.readUInt16LE(at + 7), ...control, colours: globalColours,
      };
      const flags = bytes[at + 9];
      at += 10;
      if (flags & 0x80) {
        frame.colours = colourTable(bytes, at, 2 << (flags & 7));
        frame.local = true;
        at += 3 * frame.colours.length;
      }
      const minimumSize = bytes[at];
      const { data, end } = subBlocks(bytes, at + 1);
      frame.indices = lzwDecode(data, minimumSize, frame.width * frame.height);
      frames.push(frame);
      control = { delay: 0, transparent: -1 };
      at = end;
    } else {
      throw new Error(`GIF block 0x${introducer?.toString(16)} at ${at}`);
    }
  }
  return { version, width, height, globalColours, loops, frames };
}

// Composes the frames as a viewer shows them: visit(i, frame, indices) after each frame, where
// indices is the one picture (its colour indices, in frame.colours), changed in place.
export function compose(gif, visit) {
  const indices = new Uint8Array(gif.width * gif.height);
  gif.frames.forEach((frame, i) => {
    for (let y = 0; y < frame.height; ++y) {
      for (let x = 0; x < frame.width; ++x) {
        const index = frame.indices[y * frame.width + x];
        if (index !== frame.transparent) indices[(frame.top + y) * gif.width + frame.left + x] = index;
      }
    }
    visit(i, frame, indices);
  });
}

// Colour indices as RGBA, in the shape decodePng gives.
export function rgbaOf(width, height, indices, colours) {
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    const colour = colours[indices[i]];
    rgba[4 * i] = colour >> 16;
    rgba[4 * i + 1] = (colour >> 8) & 0xFF;
    rgba[4 * i + 2] = colour & 0xFF;
    rgba[4 * i + 3] = 255;
  }
  return { width, height, rgba };
}

// The pictures a viewer shows after each frame: { width, height, rgba } each.
export function play(gif) {
  const shown = [];
  compose(gif, (i, frame, indices) => shown.push(rgbaOf(gif.width, gif.height, indices, frame.colours)));
  return shown;
}
