#!/usr/bin/env bash
# tools/run-smt.sh BUILD
# Prepares BUILD/work, starts the simulated controller on a pseudo-terminal,
# points serial.ini at it and starts smt there. Without a display smt runs
# under Xvfb, watched through a VNC server on 127.0.0.1:5900.
set -euo pipefail

src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
work="$build/work"

"$src/tools/prepare-work.sh" "$build" "$work"

pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM

link="$work/ctrlsim.tty"
"$build/tools/ctrlsim/ctrlsim" "$link" "$work/smt_param.db" > "$work/ctrlsim.out" 2> "$work/ctrlsim.log" &
pids+=($!)
for _ in $(seq 50); do
  [ -L "$link" ] && break
  sleep 0.1
done
[ -L "$link" ] || { echo "ctrlsim did not start (see $work/ctrlsim.log)" >&2; exit 1; }
echo "ctrlsim on $(cat "$work/ctrlsim.out") via $link"

printf '[SerialComm]\nport=%s\nbaud=115200\n' "$link" > "$work/serial.ini"
export SMT_SIM_CAMERA=1
export SMT_SIM_HEAD_FILE="$link.head"

if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:99
  Xvfb :99 -screen 0 1024x576x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do
    [ -e /tmp/.X11-unix/X99 ] && break
    sleep 0.1
  done
  x11vnc -display :99 -localhost -rfbport 5900 -forever -shared -nopw -quiet > "$work/x11vnc.log" 2>&1 &
  pids+=($!)
  echo "no display: smt runs on Xvfb :99, VNC on 127.0.0.1:5900"
fi

cd "$work"
"$build/app/smt" &
pids+=($!)
wait "${pids[-1]}"
