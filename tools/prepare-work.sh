#!/usr/bin/env bash
# tools/prepare-work.sh BUILD WORK
# Fills the working directory WORK for smt from the build BUILD: the
# parameter database, translations, style sheet, Files/ and SysParams/ with
# the two system stack files, the sample program while Files/ holds no
# program yet, and the settings files where they are missing (they are the
# operator's).
set -euo pipefail

src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
work=$2

mkdir -p "$work/Files" "$work/SysParams"
[ -f "$build/smt_param.db" ] && cp -f "$build/smt_param.db" "$work/"
for qm in "$build"/translations/*.qm; do
  [ -f "$qm" ] && cp -f "$qm" "$work/"
done
[ -f "$src/resources/smt.qss" ] && cp -f "$src/resources/smt.qss" "$work/"
# A sample program to load and run on the simulated controller.
if [ -z "$(find "$work/Files" -maxdepth 1 -iname '*.dpv' -print -quit)" ]; then
  cp "$src/tests/data/programs/demo.dpv" "$work/Files/"
fi

# The system stack files a set-up machine holds, with their defaults, where
# they are missing.
"$build/tools/sysstacks/smt-sysstacks" "$work"

[ -f "$work/smt.ini" ] || cat > "$work/smt.ini" <<'INI'
[Language]
language=LANGUAGE_CHINESE
[UIStyle]
style=UI_STYLE_BLUE
[SysSet]
SysAngleCp=0
SysXCp=0
SysYCp=0
SysVSDelay=100
CalibType=2
INI
[ -f "$work/workfile.ini" ] || printf '[SysSet]\nLastWorkfile=\n' > "$work/workfile.ini"
exit 0
