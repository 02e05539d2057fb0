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
right afterwards (TRADITIONAL_FIXES, CONTEXT_TERMS) and its punctuation made
Chinese punctuation (「」 quotes, full-width marks and …… inside Chinese
text; markup, entities, placeholders and Latin words keep theirs).
Besides the open entries, an entry that still holds what the tool gave before
(the character conversion s2tw, or the phrase conversion with fewer fixes) is
filled again, so a Taiwan operator reads 檔案, 設定, 匯入 and 資料庫 rather
than mainland terms. An entry written by hand differs from both and keeps its
wording, but the fixes and the punctuation apply to it as well: no entry of
the file keeps a term the table puts right. The fixes only ever add to the
end of their list and each leaves its own output alone, so the entries an
earlier list gave are filled again with today's, and a second run changes
nothing. Check what it gives.

English: written by hand.

In all three files, a source without letters (digits, signs, ranges such as
"[1-12]") and the captions Qt Designer gives a new form ("Form", "Dialog",
"MainWindow", "TextLabel"), which the pages replace or never show, stand for themselves.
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
    # Applied to what the fixes above give: a feeder count and the IC tray's
    # feeder are 料站 words (the 棧 rule leaves 物料站, IC站).
    ("物料站", "料站"), ("IC站", "IC料站"),
    # Taiwan's machine terms for the mainland ones opencc keeps. 標定 is
    # 校正 only as a word of its own, not where 標 ends another word
    # (座標定位, 目標定位).
    ("拉針沒有復位", "拉針未歸位"), ("沒有回到復位位置", "未歸位"), ("復位", "復歸"), ("校準", "校正"),
    (re.compile("(?<![座坐目指商路游光圖錨])標定(?=板|位置)|(?<=視覺)標定"), "校正"),
    ("拼板", "連板"), ("出廠", "原廠"), ("超時", "逾時"), ("延時", "延遲"),
    (re.compile("(?<![適相恰妥應正])當前(?![往進])"), "目前"),
    # A key adds (新增); a file or a database is created (建立).
    (re.compile("新建(?=了?(?:記錄|工作)?(?:檔案|資料庫))"), "建立"), ("新建", "新增"),
    ("檢測到", "偵測到"), ("溫馨提示", "提示"), ("幫助資訊", "說明"), ("幫助", "說明"),
    ("皮膚", "外觀"), ("閾值", "臨界值"), ("丟失", "遺失"), ("缺失", "遺失"), ("丟步", "失步"),
    ("應答", "回應"), ("識別", "辨識"), ("調節", "調整"), ("匹配", "符合"), ("選中", "選取"),
    ("點擊", "按"), ("獲取", "擷取"), ("採集", "擷取"), ("捕獲", "擷取"), ("生成", "產生"),
    ("註釋", "註解"), ("配置", "設定"), ("自定義", "自訂"), ("簽收", "確認"),
    # A program or a file load ends (結束); a dialog is left (離開).
    ("退出程式", "結束程式"), ("異常退出", "異常結束"), ("退出檔案載入", "結束檔案載入"),
    ("退出", "離開"),
    # Taiwan's computer words: a serial port is a 序列埠; a backup is put
    # back (還原) where factory settings are restored (恢復原廠設定); a list
    # is narrowed (篩選) where a filter part (過濾器) filters; what was
    # changed is 變更; the picture's zoom key enlarges (放大).
    ("串列埠", "序列埠"),
    (re.compile("(?<=備份/)恢復|(?<=備份)恢復|(?<=備份檔案)恢復|(?<=系統設定)恢復|恢復(?=系統設定|使用者儲存)"), "還原"),
    (re.compile("過濾(?=查詢)|^過濾$"), "篩選"), (re.compile("(?<=的)改動"), "變更"), (re.compile("^擴大$"), "放大"),
]

# Sources whose Taiwan wording depends on where they stand: 调试 is the
# machine's manual test page on the home key and in the page title (its help
# text says 手動測試), but a fault of the link (除錯) as an event type.
CONTEXT_TERMS = {
    ("FormMain", "调试"): "手動測試",
    ("FormSmt", "调试页"): "手動測試頁",
}

# Chinese text: ideographs and the full-width marks.
CHINESE = "\u3400-\u9fff\uf900-\ufaff\u3000-\u303f\uff00-\uffef"
FULL_WIDTH = {",": "，", ";": "；", ":": "：", "!": "！", "?": "？", ".": "。"}
QUOTES = "\"'\u201c\u201d\u2018\u2019"
QUOTED = re.compile(f"([{QUOTES}])([^{QUOTES}<>=\n]+)([{QUOTES}])")
# What the marks leave as it is: markup, entities and Latin words with an
# apostrophe (don't).
KEPT = re.compile("<[^<>]*>|&(?:[A-Za-z][A-Za-z0-9]*|#[0-9]+|#[xX][0-9A-Fa-f]+);|[A-Za-z]+(?:['\u2019][A-Za-z]+)+")
# Stands in for a kept piece while the marks are changed: a character of the
# private use area, none of which is Chinese or a mark.
KEPT_FIRST = 0xE000
ELLIPSIS = re.compile(f"(?<=[{CHINESE}])\\.\\.\\.|\\.\\.\\.(?=[{CHINESE}])")
BRACKETED = re.compile("\\(([^()\n]*)\\)")
# A comma, semicolon, colon, exclamation or question mark after a Chinese
# character (with the blanks after it) or right before one; a full stop after
# a Chinese character that is neither an ellipsis nor part of a name (smt.db,
# 文件.%1).
HALF_WIDTH_MARK = re.compile(f"(?<=[{CHINESE}])([,;:!?]|\\.(?![.A-Za-z0-9_%])) *|[,;:!?](?=[{CHINESE}])")
CHINESE_CHAR = re.compile(f"[{CHINESE}]")


def chinese_punctuation(text):
    """Quotes around or beside Chinese become 「」, brackets that open or
    close on Chinese become full-width, and so do the marks and an ellipsis
    inside Chinese text; format strings, numbers, placeholders, names,
    markup, entities and Latin words keep theirs."""
    if not CJK.search(text):
        return text
    kept = []

    def keep(m):
        kept.append(m[0])
        return chr(KEPT_FIRST + len(kept) - 1)

    text = KEPT.sub(keep, text)

    def quote(m):
        before, after = text[m.start() - 1:m.start()], text[m.end():m.end() + 1]
        if CJK.search(m[2]) or CHINESE_CHAR.match(before) or CHINESE_CHAR.match(after):
            return f"「{m[2]}」"
        return m[0]

    text = QUOTED.sub(quote, text)
    text = BRACKETED.sub(lambda m: f"（{m[1]}）" if CHINESE_CHAR.match(m[1][:1]) or CHINESE_CHAR.match(m[1][-1:])
                         else m[0], text)
    text = ELLIPSIS.sub("……", text)
    text = HALF_WIDTH_MARK.sub(lambda m: FULL_WIDTH[m[0].strip()[0]], text)
    return re.sub(f"[{chr(KEPT_FIRST)}-{chr(KEPT_FIRST + len(kept) - 1)}]",
                  lambda m: kept[ord(m[0]) - KEPT_FIRST], text) if kept else text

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
        text = wrong.sub(right, text) if isinstance(wrong, re.Pattern) else text.replace(wrong, right)
    return chinese_punctuation(text)


def to_traditional(texts, contexts):
    converted = opencc("s2twp.json", texts, TRADITIONAL_FIXES)
    return [CONTEXT_TERMS.get((c, t), out) for c, t, out in zip(contexts, texts, converted)]


def fill(path, pick, convert, refill=lambda text, translation: False, mend=lambda translation: translation):
    """pick(context, message) gives the text to convert, or None to leave
    the entry open; convert(texts, contexts) gives their translations.
    refill(text, translation) says whether a finished entry still holds what
    the tool gave for that text before, so it is converted again; every
    other finished entry, one written by hand too, becomes
    mend(translation)."""
    tree = ET.parse(path)
    todo = []
    mended = False
    for cname, message in messages(tree):
        tr = message.find("translation")
        if tr is None or tr.get("type") in ("obsolete", "vanished"):
            continue
        text = pick(cname, message)
        if text is not None and (is_open(tr) or refill(text, tr.text or "")):
            todo.append((cname, text, tr))
        elif not is_open(tr) and mend(tr.text) != tr.text:
            tr.text = mend(tr.text)
            mended = True
    if todo:
        for (_, _, tr), text in zip(todo, convert([t for _, t, _ in todo], [c for c, _, _ in todo])):
            tr.text = text
            tr.attrib.pop("type", None)
    if todo or mended:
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
         lambda texts, contexts: list(texts))

    simplified = finished(chinese)

    def taiwan_source(cname, message):
        source = message.findtext("source")
        if (cname, source) in simplified:
            return simplified[(cname, source)]
        return source if stands_for_itself(message) else None

    fill(taiwan, taiwan_source, to_traditional, earlier_conversion(taiwan, taiwan_source),
         lambda translation: apply_fixes(translation, TRADITIONAL_FIXES))

    fill(out / "smt_English.ts",
         lambda c, m: m.findtext("source") if same_in_every_language(m) else None,
         lambda texts, contexts: list(texts))

    total = sum(list_open(out / f"smt_{n}.ts") for n in ("Chinese", "Taiwan", "English"))
    if total:
        print(f"{total} entries to write by hand in {out}")


if __name__ == "__main__":
    main()
