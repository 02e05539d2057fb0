#!/usr/bin/env bash
# Refreshes resources/translations/smt_{Chinese,English,Taiwan}.ts from the
# sources. Source texts are Simplified Chinese. New Chinese entries are
# copied from their source text, new Traditional Chinese entries come from
# opencc (check them), English entries are written by hand: the script lists
# the ones still open.
set -euo pipefail
cd "$(dirname "$0")/.."
# Without opencc the filler stops after lupdate has rewritten the files:
# stop before any of them changes.
if ! command -v opencc >/dev/null; then
  echo "update-translations.sh: opencc is missing (make ts installs it); no file changed" >&2
  exit 1
fi
dirs=()
for d in core program vision shell run calib edit records params files app; do
  [ -d "$d" ] && dirs+=("$d")
done
out=resources/translations
mkdir -p "$out"
for lang in Chinese:zh_CN English:en Taiwan:zh_TW; do
  name=${lang%%:*}; code=${lang##*:}
  lupdate -silent -I . -recursive "${dirs[@]}" -locations none -no-obsolete \
          -source-language zh_CN -target-language "$code" -ts "$out/smt_$name.ts"
done
python3 tools/fill-translations.py "$out"
for name in Chinese English Taiwan; do
  lconvert -i "$out/smt_$name.ts" -o "$out/smt_$name.ts" -locations none
done
