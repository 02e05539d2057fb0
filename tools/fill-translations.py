#!/usr/bin/env python3
"""Fills the open entries of the Chinese and Traditional Chinese translation
files and lists every entry still open in the three files.

Chinese: a source text with Chinese characters stands for itself and is
copied. Sources without Chinese characters (English sentences, identifiers
such as IDS_HELP_RUN) and sources marked as keys (a `/*: key */` comment in
front of the QT_TRANSLATE_NOOP, which lupdate keeps as an extracomment) are
left open: their wording is written by hand.

Traditional Chinese: opencc s2tw of the finished Simplified Chinese entry of
the same context and source, else of the source text under the same rule as
above. Check what it gives.

English: written by hand.

In all three files, a source without letters (digits, signs, ranges such as
"[1-12]") and the captions Qt Designer gives a new form ("Form", "Dialog",
"TextLabel"), which the pages replace or never show, stand for themselves.
"""
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

CJK = re.compile("[\u3400-\u9fff\uf900-\ufaff]")
PLACEHOLDERS = {"Form", "Dialog", "MainWindow", "TextLabel"}


def is_open(tr):
    return tr is not None and tr.get("type") not in ("obsolete", "vanished") \
        and (tr.get("type") == "unfinished" or not (tr.text or ""))


def is_key(message):
    return (message.findtext("extracomment") or "").strip().lower().startswith("key")


def messages(tree):
    for context in tree.getroot().iter("context"):
        cname = context.findtext("name")
        for message in context.iter("message"):
            yield cname, message


def same_in_every_language(message):
    source = message.findtext("source") or ""
    return not is_key(message) and (source in PLACEHOLDERS
                                     or not any(c.isalpha() for c in source))


def stands_for_itself(message):
    return same_in_every_language(message) \
        or (not is_key(message) and bool(CJK.search(message.findtext("source") or "")))


# Words opencc gets wrong in this machine's texts, and what they are.
TRADITIONAL_FIXES = {"託盤": "托盤", "系數": "係數"}


def to_traditional(texts):
    if not texts:
        return []
    joined = "\n\u2063\n".join(texts)
    out = subprocess.run(["opencc", "-c", "s2tw.json"], input=joined.encode("utf-8"),
                         capture_output=True, check=True).stdout.decode("utf-8")
    for wrong, right in TRADITIONAL_FIXES.items():
        out = out.replace(wrong, right)
    return out.split("\n\u2063\n")


def fill(path, pick, convert):
    """pick(context, message) gives the text to convert, or None to leave
    the entry open."""
    tree = ET.parse(path)
    todo = []
    for cname, message in messages(tree):
        tr = message.find("translation")
        if not is_open(tr):
            continue
        text = pick(cname, message)
        if text is not None:
            todo.append((text, tr))
    if todo:
        for (_, tr), text in zip(todo, convert([t for t, _ in todo])):
            tr.text = text
            tr.attrib.pop("type", None)
        tree.write(path, encoding="utf-8", xml_declaration=True)


def finished(path):
    done = {}
    for cname, message in messages(ET.parse(path)):
        tr = message.find("translation")
        if tr is not None and not is_open(tr):
            done[(cname, message.findtext("source"))] = tr.text
    return done


def list_open(path):
    missing = 0
    for cname, message in messages(ET.parse(path)):
        if is_open(message.find("translation")):
            missing += 1
            print(f"open in {path.name}: {cname}: {message.findtext('source')}")
    return missing


def main():
    out = Path(sys.argv[1])
    chinese, taiwan = out / "smt_Chinese.ts", out / "smt_Taiwan.ts"

    fill(chinese,
         lambda c, m: m.findtext("source") if stands_for_itself(m) else None,
         lambda texts: list(texts))

    simplified = finished(chinese)

    def taiwan_source(cname, message):
        source = message.findtext("source")
        if (cname, source) in simplified:
            return simplified[(cname, source)]
        return source if stands_for_itself(message) else None

    fill(taiwan, taiwan_source, to_traditional)

    fill(out / "smt_English.ts",
         lambda c, m: m.findtext("source") if same_in_every_language(m) else None,
         lambda texts: list(texts))

    total = sum(list_open(out / f"smt_{n}.ts") for n in ("Chinese", "Taiwan", "English"))
    if total:
        print(f"{total} entries to write by hand in {out}")


if __name__ == "__main__":
    main()
