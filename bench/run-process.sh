#!/bin/sh
# Whole-process timings with hyperfine: fplot headless from its menu through a plot to its exit
# beside gnuplot plotting the same function to a PNG, and every program's headless start to its
# first snapshot (the run ends when the program first looks at the keyboard with no keys left),
# beside the floor: a program linked only to libpng that writes one 640 x 480 16-colour PNG.
#
# usage: bench/run-process.sh [build-directory]   (default: build; needs hyperfine, gnuplot-nox, cc)
set -e
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export RASTERLAB_DISPLAY=headless RASTERLAB_SNAPSHOTS="$out/shots"

# Function 5, y = 6 + 2x^2 - x^4, over -2..2: Enter on the first row needs four Downs first.
plot_keys='{Down}{Down}{Down}{Down}{Enter}-2{Enter}2{Enter}{snap plot} {Up}{Enter}'
RASTERLAB_KEYS="$plot_keys" hyperfine -N -i --warmup 3 --min-runs 20 --style basic \
  --export-json "$out/plot.json" \
  -n fplot "$build/fplot/fplot" \
  -n gnuplot "gnuplot -e \"set terminal png size 640,480; set output '$out/gnuplot.png'; plot [-2:2] 6+2*x*x-x**4\""

cat > "$out/floor.c" <<'C'
#include <png.h>
#include <stdio.h>
#include <string.h>
int main(int argc, char** argv) {
  static png_byte rows[480][640];
  png_color palette[16];
  memset(palette, 0, sizeof palette);
  FILE* f = fopen(argv[argc - 1], "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
  png_infop info = png_create_info_struct(png);
  if (!f || !png || !info || setjmp(png_jmpbuf(png))) return 1;
  png_init_io(png, f);
  png_set_IHDR(png, info, 640, 480, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < 480; ++y) png_write_row(png, rows[y]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return fclose(f) != 0;
}
C
cc -O2 -o "$out/floor" "$out/floor.c" -lpng

programs=$(cut -f1 programs.txt)  # every program, the first field of each line
set -- -n floor "$out/floor $out/floor.png"
for p in $programs; do
  [ -x "$build/$p/$p" ] && set -- "$@" -n "$p" "$build/$p/$p"
done
RASTERLAB_KEYS='' hyperfine -N -i --warmup 3 --min-runs 20 --style basic \
  --export-json "$out/start.json" "$@"

python3 - "$out/plot.json" "$out/start.json" <<'PY'
import json, sys
plot = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
ours, theirs = plot["fplot"]["median"], plot["gnuplot"]["median"]
print(f"\nfplot menu -> plot -> exit: {ours * 1e3:.1f} ms, gnuplot PNG: {theirs * 1e3:.1f} ms, "
      f"ratio {ours / theirs:.2f}x (target 0.3x)")
starts = {r["command"]: r["median"] for r in json.load(open(sys.argv[2]))["results"]}
floor = starts.pop("floor")
print(f"floor, a program linked only to libpng writing one PNG: {floor * 1e3:.1f} ms")
for name, seconds in starts.items():
    ratio = seconds / floor
    print(f"{name}: start to first snapshot {seconds * 1e3:.1f} ms, {ratio:.2f}x the floor "
          f"({'met' if ratio <= 2 else 'missed'}, target 2x)")
PY
