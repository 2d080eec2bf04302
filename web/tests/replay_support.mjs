// Replay for the browser tests: the lines replay shows on the page read as numbers, and the
// native journal's replay of a headless run, one GIF frame per pixel change, as the reference:
// the picture after any change, and for each pixel the changes that wrote it.
import assert from 'node:assert/strict';
import { readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';

import { headlessRun } from './browser_support.mjs';
import { compose, decodeGif, rgbaOf } from './gif.mjs';

// The replay lines' numbers: { change, of, call } (call null before the first call), and the pixel
// asked about: { x, y, index, writer } or null.
export function readReplay(lines) {
  const text = lines.replace(/\n {2}/g, ' ');
  const where = text.match(/change (\d+) of (\d+), (?:call (\d+) |before the first call)/);
  assert.ok(where, `replay lines without where they stand: ${lines}`);
  const pixel = text.match(/pixel \((\d+), (\d+)\) = (\d+): (.*)/);
  return {
    change: Number(where[1]), of: Number(where[2]), call: where[3] ? Number(where[3]) : null,
    pixel: pixel && { x: Number(pixel[1]), y: Number(pixel[2]), index: Number(pixel[3]), writer: pixel[4] },
  };
}

// The replay of `program` run headless with the key script.
export function nativeReplay(program, script) {
  const run = headlessRun(program, script, { RASTERLAB_REPLAY_GIF: 'FOLDER/replay.gif', RASTERLAB_REPLAY_EVERY: '1' });
  assert.equal(run.status, 0, run.stderr);
  const gif = decodeGif(readFileSync(join(run.folder, 'replay.gif')));
  rmSync(run.folder, { recursive: true, force: true });
  const inFrame = (frame, x, y) => x >= frame.left && x < frame.left + frame.width && y >= frame.top &&
                                   y < frame.top + frame.height;
  return {
    changes: gif.frames.length - 1,  // the first frame is the blank screen the mode opened with
    // The pictures after the changes asked for: RGBA and the palette indices of each.
    pictures(changes) {
      const wanted = new Set(changes);
      const found = new Map();
      compose(gif, (i, frame, indices) => {
        if (wanted.has(i)) found.set(i, { ...rgbaOf(gif.width, gif.height, indices, frame.colours), indices: Uint8Array.from(indices) });
      });
      return found;
    },
    // The last change up to `upTo` (all of them by default) that wrote pixel (x, y), or null.
    lastWrite(x, y, upTo = gif.frames.length - 1) {
      let last = null;
      gif.frames.forEach((frame, i) => {
        if (i > 0 && i <= upTo && inFrame(frame, x, y)) last = i;
      });
      return last;
    },
    // The pixel change number `change` wrote: { x, y }.
    changedPixel(change) {
      const frame = gif.frames[change];
      assert.ok(frame && frame.width === 1 && frame.height === 1, `change ${change} is not one pixel's frame`);
      return { x: frame.left, y: frame.top };
    },
  };
}
