#!/usr/bin/env python3
"""Fills the open entries of the Chinese and Traditional Chinese translation
files and lists every entry still open in the three files.

Chinese: a source text with Chinese characters stands for itself and is
copied. Sources without Chinese characters (English sentences, identifiers
such as IDS_HELP_RUN) and sources marked as keys (a `/*: key */` comment in
front of the QT_TRANSLATE_NOOP, which lupdate keeps as an extracomment) are
left open: their wording is written by hand.

Traditional Chinese: opencc's Taiwan phrase conversion (s2twp) of the
finished Simplified Chinese entry of the same context and source, else of the
source text under the same rule as above, with the machine's own terms put
right afterwards (TRADITIONAL_FIXES). Besides the open entries, an entry that
still holds what the tool gave before (the character conversion s2tw, or the
phrase conversion with fewer fixes) is filled again, so a Taiwan operator
reads 檔案, 設定, 匯入 and 資料庫 rather than mainland terms; an entry written
by hand differs from both and is kept. Check what it gives.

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


# What opencc gives and what a Taiwan SMT line reads instead, applied in
# this order after the phrase conversion: its programming words where the
# machine means something else (參數 is a machine parameter, not a function
# argument; 代碼 an alarm code, not source code), and the machine's own terms
# (a feeder position is a 料站, a component a 元件, a camera a 攝影機, a
# motor a 馬達; a work file is loaded, 載入, into the machine, not imported).
TRADITIONAL_FIXES = [
    ("託盤", "托盤"), ("系數", "係數"),
    ("引數", "參數"), ("程式碼", "代碼"), ("型別", "類型"), ("許可權", "權限"),
    ("影象", "影像"), ("映象", "鏡像"), ("高階", "進階"), ("快取", "緩衝"),
    ("執行速度", "運轉速度"), ("泵執行", "泵運轉"), ("機執行", "機運轉"), ("機器執行", "機器運轉"),
    ("棧", "站"), ("元器件", "元件"), ("器件", "元件"),
    ("攝像頭", "攝影機"), ("攝像機", "攝影機"), ("報警", "警報"), ("電機", "馬達"),
    ("檔名稱", "檔案名稱"), ("匯入工作檔案", "載入工作檔案"), ("程式檔案未匯入", "程式檔案未載入"),
]

# What the tool gave in earlier runs, before the fixes above: the character
# conversion, then the phrase conversion.
EARLIER_CONFIGS = ["s2tw.json", "s2twp.json"]


def opencc(config, texts, fixes):
    if not texts:
        return []
    joined = "\n\u2063\n".join(texts)
    out = subprocess.run(["opencc", "-c", config], input=joined.encode("utf-8"),
                         capture_output=True, check=True).stdout.decode("utf-8")
    return [apply_fixes(text, fixes) for text in out.split("\n\u2063\n")]


def apply_fixes(text, fixes):
    for wrong, right in fixes:
        text = text.replace(wrong, right)
    return text


def to_traditional(texts):
    return opencc("s2twp.json", texts, TRADITIONAL_FIXES)


def fill(path, pick, convert, refill=lambda text, translation: False):
    """pick(context, message) gives the text to convert, or None to leave
    the entry open. refill(text, translation) says whether a finished entry
    still holds what the tool gave for that text before, so it is converted
    again."""
    tree = ET.parse(path)
    todo = []
    for cname, message in messages(tree):
        tr = message.find("translation")
        if tr is None or tr.get("type") in ("obsolete", "vanished"):
            continue
        text = pick(cname, message)
        if text is not None and (is_open(tr) or refill(text, tr.text or "")):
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


def earlier_conversion(path, pick):
    """The refill test of fill(): translation is what one of the earlier
    conversions gave for text, with none, some or all of today's fixes."""
    texts = []
    for cname, message in messages(ET.parse(path)):
        text = pick(cname, message)
        if text is not None:
            texts.append(text)
    given = {}
    for config in EARLIER_CONFIGS:
        for text, out in zip(texts, opencc(config, texts, TRADITIONAL_FIXES)):
            given.setdefault(text, set()).add(out)
    return lambda text, translation: apply_fixes(translation, TRADITIONAL_FIXES) in given.get(text, ())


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

    fill(taiwan, taiwan_source, to_traditional, earlier_conversion(taiwan, taiwan_source))

    fill(out / "smt_English.ts",
         lambda c, m: m.findtext("source") if same_in_every_language(m) else None,
         lambda texts: list(texts))

    total = sum(list_open(out / f"smt_{n}.ts") for n in ("Chinese", "Taiwan", "English"))
    if total:
        print(f"{total} entries to write by hand in {out}")


if __name__ == "__main__":
    main()
