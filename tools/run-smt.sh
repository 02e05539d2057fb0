#!/usr/bin/env bash
# tools/run-smt.sh BUILD [--varnolt]
# Prepares BUILD/work, starts the simulated controller on a pseudo-terminal,
# points serial.ini at it and starts smt there. Without a display smt runs
# under Xvfb, watched through a VNC server on 127.0.0.1:5900.
# Both get a stand-in removable disk (BUILD/work/usb-disk, SMT_USB_DIR).
# With --varnolt the download tool Varnolt starts in place of smt, the disk
# holding a sample image; its Exit starts smt against the same controller,
# which runs until Ctrl-C.
set -euo pipefail

src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
work="$build/work"
varnolt=${2:-}

"$src/tools/prepare-work.sh" "$build" "$work"

pids=()
cleanup() {
  # An smt that Varnolt started here (its working directory is this one).
  if [ -n "$varnolt" ]; then
    for pid in $(pgrep -x -U "$(id -u)" smt || true); do
      [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$work" ] && kill "$pid" 2>/dev/null || true
    done
  fi
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM

link="$work/ctrlsim.tty"
# In the working directory: its boot loader stores firmware images there.
(cd "$work" && exec "$build/tools/ctrlsim/ctrlsim" "$link" "$work/smt_param.db" > "$work/ctrlsim.out" 2> "$work/ctrlsim.log") &
pids+=($!)
for _ in $(seq 50); do
  [ -L "$link" ] && break
  sleep 0.1
done
[ -L "$link" ] || { echo "ctrlsim did not start (see $work/ctrlsim.log)" >&2; exit 1; }
echo "ctrlsim on $(cat "$work/ctrlsim.out") via $link"

printf '[SerialComm]\nport=%s\nbaud=115200\n' "$link" > "$work/serial.ini"
export SMT_SIM_CAMERA=1
# The debug lines are quiet; rules given in QT_LOGGING_RULES come after
# this one and win, e.g. QT_LOGGING_RULES="smt.link.debug=true" make run.
export QT_LOGGING_RULES="smt.*.debug=false${QT_LOGGING_RULES:+;$QT_LOGGING_RULES}"
# The date and time page records its clock commands here instead of
# setting the host's clock.
export SMT_SIM_CLOCK="$work/clock-commands.log"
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
# A stand-in removable disk for both programs: Varnolt lists its images,
# smt's USB pages import from and export to it.
disk="$work/usb-disk"
mkdir -p "$disk"
export SMT_USB_DIR="$disk"
if [ "$varnolt" = "--varnolt" ]; then
  [ -f "$disk/demo_firmware.bin" ] || head -c 150000 /dev/urandom > "$disk/demo_firmware.bin"
  printf '[SerialComm]\nport=%s\nbaud=115200\n' "$link" > "$work/Dornvale.ini"
  # Exit starts the smt of the working directory.
  ln -sfn "$build/app/smt" "$work/smt"
  echo "Varnolt: stand-in disk $disk; images the controller takes land in $work (see ctrlsim.log)"
  "$build/downloader/Varnolt" || true
  echo "Varnolt ended; the controller keeps running for smt until Ctrl-C"
  wait "${pids[0]}"
  exit 0
fi
echo "smt: stand-in disk $disk"
"$build/app/smt" &
pids+=($!)
wait "${pids[-1]}"
