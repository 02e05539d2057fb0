#!/usr/bin/env python3
"""Writes index.html into a folder of screen pictures (build/screens/ after
`make test`): a contact sheet that shows every picture there as a titled
thumbnail, grouped by page, the three languages of one picture side by side.

Pictures are named <Page>[_<view>][_<Language>].png by the tests that take
them (FormAlarm_English.png, FormFileConvertView_stacks_Chinese.png,
varnolt_idle.png). The sheet lists what is there; a missing picture is no
error.

    tools/screens-sheet.py [folder]      (default: build/screens)
"""
import html
import os
import struct
import sys
import time
from pathlib import Path

LANGUAGES = ("Chinese", "English", "Taiwan")
PICTURES = (".png", ".jpg", ".jpeg")
THUMB = 320


def split_name(stem):
    """'FormFileConvertView_stacks_Chinese' -> ('FormFileConvertView',
    'FormFileConvertView_stacks', 'Chinese'); no language gives ''."""
    parts = stem.split("_")
    language = ""
    if len(parts) > 1 and parts[-1] in LANGUAGES:
        language = parts.pop()
    return parts[0], "_".join(parts), language


def png_size(path):
    try:
        with open(path, "rb") as f:
            head = f.read(24)
        if head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR":
            return struct.unpack(">II", head[16:24])
    except OSError:
        pass
    return None


def collect(folder):
    """{page: {picture: {language: path}}}"""
    pages = {}
    for path in sorted(folder.iterdir()):
        if not path.is_file() or path.suffix.lower() not in PICTURES:
            continue
        page, picture, language = split_name(path.stem)
        pages.setdefault(page, {}).setdefault(picture, {})[language] = path
    return pages


def language_order(language):
    return LANGUAGES.index(language) if language in LANGUAGES else len(LANGUAGES)


def cell(path, language):
    name = html.escape(path.name)
    size = png_size(path)
    caption = [language] if language else []
    if size:
        caption.append(f"{size[0]}×{size[1]}")
    caption.append(time.strftime("%H:%M:%S", time.localtime(path.stat().st_mtime)))
    width = min(THUMB, size[0]) if size else THUMB
    return (f'<figure><a href="{name}"><img src="{name}" width="{width}" loading="lazy" '
            f'alt="{name}"></a><figcaption>{" · ".join(caption)}</figcaption></figure>')


def count(pages):
    return sum(len(langs) for pictures in pages.values() for langs in pictures.values())


def page_html(folder, pages):
    out = ["<!DOCTYPE html>", '<html lang="en"><head><meta charset="utf-8">',
           "<title>smt screens</title>", "<style>",
           "body{font-family:sans-serif;margin:1em;background:#f4f4f4}",
           "nav a{margin-right:.8em;white-space:nowrap}",
           "section{background:#fff;margin:1em 0;padding:.5em 1em;border:1px solid #ccc}",
           "h2{margin:.2em 0}h3{margin:.6em 0 .2em;font-size:1em;color:#333}",
           ".row{display:flex;flex-wrap:wrap;gap:1em}",
           "figure{margin:0}img{border:1px solid #999;display:block}",
           "figcaption{font-size:.8em;color:#555}.missing{color:#b00;align-self:center}",
           "</style></head><body>",
           f"<h1>smt screens</h1><p>{count(pages)} pictures in {len(pages)} pages, "
           f"listed {time.strftime('%Y-%m-%d %H:%M:%S')} from {html.escape(str(folder))}.</p>"]
    if not pages:
        out.append("<p>No pictures yet: they are taken by <code>make test</code>.</p>")
    out.append("<nav>" + "".join(f'<a href="#{html.escape(p)}">{html.escape(p)}</a>'
                                 for p in sorted(pages, key=str.lower)) + "</nav>")
    for page in sorted(pages, key=str.lower):
        out.append(f'<section id="{html.escape(page)}"><h2>{html.escape(page)}</h2>')
        for picture in sorted(pages[page], key=str.lower):
            languages = pages[page][picture]
            if picture != page or len(pages[page]) > 1:
                out.append(f"<h3>{html.escape(picture)}</h3>")
            out.append('<div class="row">')
            for language in sorted(languages, key=language_order):
                out.append(cell(languages[language], language))
            # A picture taken per language should be there in all of them.
            if any(languages) and not all(l in languages for l in LANGUAGES):
                lacking = [l for l in LANGUAGES if l not in languages]
                out.append(f'<p class="missing">no {" or ".join(lacking)} picture</p>')
            out.append("</div>")
        out.append("</section>")
    out.append("</body></html>")
    return "\n".join(out) + "\n"


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "build/screens")
    folder.mkdir(parents=True, exist_ok=True)
    pages = collect(folder)
    target = folder / "index.html"
    temporary = folder / ".index.html.tmp"
    temporary.write_text(page_html(folder.resolve(), pages), encoding="utf-8")
    os.replace(temporary, target)
    print(f"{target}: {count(pages)} pictures of {len(pages)} pages")


if __name__ == "__main__":
    main()
