#!/bin/bash
# cartoon in a real window on a virtual X display, at scales 1, 2 and 3: the pictures it shows a
# second against its paced rate, and what a present costs against a memcpy of the frame as
# scaled in the window. Run by hand (never by CTest): it takes SECONDS at each scale and each
# setup. Each run writes one line through RASTERLAB_WINDOW_TIMES; the table is printed from them.
#
# usage: bench/run-window.sh [build-directory] [seconds] [setup...]
#   a setup is RENDERER/TEXTURE[/aspect]: RENDERER as SDL_RENDER_DRIVER takes it (software,
#   opengl, opengles2) or "default", TEXTURE lock or update (RASTERLAB_WINDOW_UPLOAD) or
#   "default", /aspect to show the screen at 4:3 (RASTERLAB_ASPECT=1). Default: the build's own
#   choice, "default/default". CARTOON names another build of cartoon to measure; variables in
#   the environment reach the program (SDL_RENDER_BATCHING=0 makes SDL draw at the call, so that
#   "draw" is the copy into the window and "show" the X server's part alone).
# The paced rate is 1000 / (10 ms + a frame's drawing); the drawing is taken as DRAW_MS (0.036,
# Ours_Cartoon_Kadr in rasterlab_bench). In the table, a present is "upload" (the frame made
# into the texture at the size shown), "draw" (the renderer given the texture) and "show"
# (SDL_RenderPresent, to the X server and back); medians, the first second left out. "cores" is
# the process's processor time over its run (all threads: OpenGL under Xvfb draws on several).
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-bench}
seconds=${2:-8}
shift $(( $# > 2 ? 2 : $# ))
setups=("$@")
[ ${#setups[@]} -gt 0 ] || setups=(default/default)
cartoon=${CARTOON:-$build/cartoon/cartoon}  # CARTOON: another build of it to measure
for tool in xvfb-run xdotool; do
  command -v $tool >/dev/null || { echo "run-window: $tool is needed (Debian packages xvfb, xdotool)" >&2; exit 2; }
done
[ -x "$cartoon" ] || { echo "run-window: $cartoon is missing: build the cartoon target" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
paced=$(python3 -c "print(1000 / (10 + ${DRAW_MS:-0.036}))")

run_one() {  # run_one SCALE RENDERER UPLOAD ASPECT
  local env=(RASTERLAB_DISPLAY=window RASTERLAB_SCALE=$1 RASTERLAB_WINDOW_TIMES=$out/times.txt)
  [ "$2" = default ] || env+=(SDL_RENDER_DRIVER=$2)
  [ "$3" = default ] || env+=(RASTERLAB_WINDOW_UPLOAD=$3)
  [ -z "$4" ] || env+=(RASTERLAB_ASPECT=1)
  # The program runs alone on its display; the X server ends with it.
  xvfb-run -a -s '-screen 0 2560x1440x24 -nolisten tcp' bash -c '
    env "${@:3}" "$1" & p=$!
    sleep "$2"; kill -TERM $p; wait $p || true' run "$cartoon" "$seconds" "${env[@]}" >/dev/null 2>"$out/err.txt" ||
    { cat "$out/err.txt" >&2; exit 2; }
  [ -s "$out/times.txt" ] || { echo "run-window: no times from scale $1 $2/$3 $4" >&2; cat "$out/err.txt" >&2; exit 2; }
  tail -n 1 "$out/times.txt" | sed "s/^/scale=$1 aspect=${4:-no} /" >>"$out/all.txt"
}

for setup in "${setups[@]}"; do
  IFS=/ read -r renderer upload aspect <<<"$setup"
  for scale in 1 2 3; do run_one "$scale" "$renderer" "${upload:-default}" "${aspect:-}"; done
done
python3 - "$out/all.txt" "$paced" <<'PY'
import sys
paced = float(sys.argv[2])
print(f"paced rate {paced:.1f} pictures/s")
print("| scale | aspect | renderer | texture | window pixels | pictures/s | / paced | present µs (p90) | upload µs | draw µs | show µs | memcpy µs | present / memcpy | cores |")
print("|---|---|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
for line in open(sys.argv[1]):
    f = dict(kv.split("=", 1) for kv in line.split())
    print(f"| {f['scale']} | {f['aspect']} | {f['renderer']} | {f['upload']} | {f['output']} | {float(f['per_second']):.1f} | "
          f"{float(f['per_second']) / paced:.3f} | {float(f['present_us']):.0f} ({float(f['present_p90_us']):.0f}) | "
          f"{float(f['upload_us']):.0f} | {float(f.get('draw_us', 0)):.0f} | {float(f['show_us']):.0f} | {float(f['memcpy_us']):.0f} | {float(f['present_per_memcpy']):.2f} | {f.get('cores', '-')} |")
PY
