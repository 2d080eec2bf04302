// The WebAssembly build computes the same bits as the native one: the maths sweep
// (platform/maths/tests/maths_sweep.cpp) prints one hash per family of arguments of sin, cos, exp,
// log and pow, and of the arcs, sectors and pixel estimates decided in extended precision; the
// two builds must print the same lines. A family that differs is dumped from both, and its first
// differing results are named.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';

import { nativeTestTool, site } from './browser_support.mjs';

const webSweep = join(process.env.RASTERLAB_WEB_BUILD || join(site, '..'), 'tests/maths-sweep.js');

function run(command, args) {
  const result = spawnSync(command, args, { encoding: 'utf8', maxBuffer: 256 * 1024 * 1024 });
  assert.equal(result.status, 0, `${command} ${args.join(' ')} failed:\n${result.stderr}`);
  return result.stdout.trim().split('\n');
}

const nativeSweep = () => nativeTestTool('maths_sweep', 'platform/maths/tests/maths_sweep');

test('the WebAssembly maths and arcs give the native bits for every family of arguments', () => {
  assert.ok(existsSync(webSweep), `${webSweep} is missing: build the page first (web/build.sh)`);
  const native = nativeSweep();
  const nativeLines = run(native, []);
  const webLines = run('node', [webSweep]);
  assert.ok(nativeLines.length > 30, `the native sweep printed only:\n${nativeLines.join('\n')}`);
  const differing = nativeLines.filter((line, i) => line !== webLines[i]);
  if (differing.length === 0 && nativeLines.length === webLines.length) return;
  // Name the first results that differ, from both builds' dumps.
  const nativeDump = run(native, ['--dump']);
  const webDump = run('node', [webSweep, '--dump']);
  const firstDifferences = nativeDump.filter((line, i) => line !== webDump[i]).slice(0, 10)
    .map((line) => `native ${line}, WebAssembly ${webDump[nativeDump.indexOf(line)]}`);
  assert.fail(`families that differ:\n${differing.join('\n')}\nfirst results that differ:\n${firstDifferences.join('\n')}`);
});
