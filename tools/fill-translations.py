#!/usr/bin/env python3
"""Fills the open entries of the Chinese and Traditional Chinese translation
files from their source texts and lists the English entries still open."""
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path


def open_messages(path):
    tree = ET.parse(path)
    for context in tree.getroot().iter("context"):
        cname = context.findtext("name")
        for message in context.iter("message"):
            tr = message.find("translation")
            if tr is not None and (tr.get("type") == "unfinished" or not (tr.text or "")):
                if tr.get("type") in ("obsolete", "vanished"):
                    continue
                yield tree, cname, message, tr
    return tree


def to_traditional(texts):
    if not texts:
        return []
    joined = "\n\u2063\n".join(texts)
    out = subprocess.run(["opencc", "-c", "s2tw.json"], input=joined.encode("utf-8"),
                         capture_output=True, check=True).stdout.decode("utf-8")
    return out.split("\n\u2063\n")


def fill(path, convert):
    tree = ET.parse(path)
    todo = []
    for context in tree.getroot().iter("context"):
        for message in context.iter("message"):
            tr = message.find("translation")
            if tr is None or tr.get("type") in ("obsolete", "vanished"):
                continue
            if tr.get("type") == "unfinished" or not (tr.text or ""):
                todo.append((message.findtext("source") or "", tr))
    if not todo:
        return
    results = convert([s for s, _ in todo])
    for (_, tr), text in zip(todo, results):
        tr.text = text
        tr.attrib.pop("type", None)
    tree.write(path, encoding="utf-8", xml_declaration=True)


def main():
    out = Path(sys.argv[1])
    fill(out / "smt_Chinese.ts", lambda texts: list(texts))
    fill(out / "smt_Taiwan.ts", to_traditional)
    tree = ET.parse(out / "smt_English.ts")
    missing = 0
    for context in tree.getroot().iter("context"):
        for message in context.iter("message"):
            tr = message.find("translation")
            if tr is not None and tr.get("type") not in ("obsolete", "vanished") \
                    and (tr.get("type") == "unfinished" or not (tr.text or "")):
                missing += 1
                print(f"English open: {context.findtext('name')}: {message.findtext('source')}")
    if missing:
        print(f"{missing} English entries to write in {out / 'smt_English.ts'}")


if __name__ == "__main__":
    main()
