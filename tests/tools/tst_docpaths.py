#!/usr/bin/env python3
"""Every path, folder and test entry the four documents name in code (in
backticks, or in a code block, indented or fenced) and every link they make exists, so that a
rename cannot leave a document behind.

What counts (missing() below):
- A word with a '/' in path shape is a path: from the repository's root,
  or from the document's folder. A trailing '/' means a folder. '*', '?',
  '<placeholder>', '[optional part]', '{a,b}' and '...' make a pattern that
  must match at least one file or folder (each of {a,b} on its own). A path
  without an extension may name files by their stem (shell/PageTable for
  its .h and .cpp, tests/core/tst_x for the binary of tst_x.cpp).
- Paths in a build tree (build/, build-san/, build-tsan/, <build>/,
  $(BUILD)/) are made by the build: one that mirrors a source folder must
  mirror an existing one for its first two folder levels (CMake makes one
  binary folder per source folder; what lies deeper is made by a run);
  the rest (work/, screens/, bench-results/, ...) is not in git.
- A path or file name that is not under a folder of the repository and is
  not source (Files/, SysParams/sys_params.smt, access.ini, smt_param.db)
  is made by the programs at run time: the code must name it (its text
  appears in a file of the repository other than the documents).
- A bare file name with a source or build extension (AckWaiters.cpp,
  CMakeLists.txt, .h, .cmake, .py, .sh, .ui, .ts, .supp ...) exists
  somewhere in the repository.
- A test entry (tst_name, tst_name.part, a glob of them) is one the CMake
  files register: a tests/**/tst_name.cpp or .py, an add_test NAME, a part
  of smt_qtest_parts; fuzz_ and bench_ names are entries or targets.
  "tst_name function" (or ::function, function("tag"), function:tag) needs
  that function in the test's source, and a data function for a tag, or
  the entry tst_name.function. tst_name and tst_x stand for any entry.
- A link's target exists from the document's folder; its #anchor is a
  heading of the target.
Not paths: URLs, absolute paths (/dev/ttyS0), a program started from the
working directory (./smt), command-line options, code identifiers
(Machine::EndRun, smt.link), a benchmark and its argument (Name/10000),
Chinese texts. In a command line (a code span with spaces, a code block)
only words under a repository or build folder, source file names and test
entries are checked: its other words are the reader's own files.
"""
import fnmatch
import functools
import os
import re
import subprocess
import unittest
from pathlib import Path, PurePosixPath

ROOT = Path(__file__).resolve().parents[2]
DOCUMENTS = ("README.md", "docs/operating.md", "docs/developing.md", "ARCHITECTURE.md")

# Extensions of files the repository keeps: a bare name with one of them
# must be one of its files.
SOURCE_EXTENSIONS = {"cpp", "h", "hpp", "c", "cmake", "py", "sh", "ui", "ts", "qrc",
                     "supp", "sql", "qss", "svg", "md"}
# Extensions of files the programs, the build or a run make: a bare name
# with one of them is in the repository or named by its code.
RUN_TIME_EXTENSIONS = {"ini", "db", "dpv", "bin", "log", "png", "txt", "html", "json",
                       "csv", "qm", "smt"}
BUILD_ROOTS = {"build", "build-san", "build-tsan", "<build>", "$(BUILD)", "${CMAKE_BINARY_DIR}"}
SOURCE_ROOTS = ("<source>/", "${CMAKE_SOURCE_DIR}/")
# Run-time names the code builds from parts, so that no file holds them whole.
RUN_TIME_NAMES = {
    # 新建's new work files new1.dpv, new2.dpv, ... (run/FormWorkFileCommands.cpp).
    "newN.dpv",
}
# Test entry names that stand for any entry.
PLACEHOLDER_ENTRIES = {"tst_name", "tst_x", "tst_<name>"}

CJK = re.compile(r"[\u3000-\u9fff\uff00-\uffef]")
PATH_WORD = re.compile(r"[A-Za-z0-9_.\-/*?<>{}\[\],…$()+]+")
ENTRY = re.compile(r"(tst_[A-Za-z0-9_*?]+)(?:\.([A-Za-z0-9_*?]+))?")
ENTRY_WITH_FUNCTION = re.compile(
    r"(tst_\w+)(?:\.[\w*]+)?(?:\s+|::)([A-Za-z_]\w*)(?:\((.*)\)|:(.+))?")
PROGRAM = re.compile(r"(?:bench|fuzz)_[A-Za-z0-9_*?]+")


def _strip(word):
    """A word without the punctuation of the sentence around it."""
    pairs = {"(": ")", "[": "]"}
    while word:
        first, last = word[0], word[-1]
        if first in "\"'" or (first in pairs and word.count(first) > word.count(pairs[first])):
            word = word[1:]
        elif last in "\"',.;:" or (last in ")]" and word.count(last) > word.count({")": "(", "]": "["}[last])):
            word = word[:-1]
        else:
            break
    return word


def _pattern(text):
    """The regular expression of a path pattern: *, ?, <placeholder>,
    [optional part], ... ({a,b} is expanded before)."""
    out, i = "", 0
    while i < len(text):
        c = text[i]
        if c == "<" and ">" in text[i:]:
            j = text.index(">", i)
            out, i = out + "[^/]+", j + 1
            continue
        if c == "[" and "]" in text[i:]:
            j = text.index("]", i)
            out, i = out + "(?:" + _pattern(text[i + 1:j]) + ")?", j + 1
            continue
        out += {"*": "[^/]*", "?": "[^/]", "…": ".*"}.get(c, re.escape(c))
        i += 1
    return out


def _expand(text):
    """{a,b} alternatives, each one on its own."""
    m = re.search(r"\{([^{}]*,[^{}]*)\}", text)
    if not m:
        return [text]
    return [alt for part in m.group(1).split(",")
            for alt in _expand(text[:m.start()] + part + text[m.end():])]


def _is_pattern(text):
    return any(c in text for c in "*?<[{…")


def slug(heading):
    """The anchor a Markdown renderer gives a heading."""
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", heading.strip().lower())
    return re.sub(r"[^\w\- ]", "", text).replace(" ", "-")


@functools.lru_cache(maxsize=None)
def anchors(text):
    seen, out = {}, set()
    for _, kind, body in scan(text):
        if kind == "heading":
            base = slug(body)
            n = seen.get(base, 0)
            seen[base] = n + 1
            out.add(base if n == 0 else f"{base}-{n}")
    return out


def _code_spans(block, first_line):
    """(line, text) of the code spans of a paragraph, and its text outside them."""
    spans, plain, i = [], [], 0
    for opening in re.finditer(r"\\`|`+", block):
        if opening.start() < i or opening.group().startswith("\\"):
            continue
        ticks = opening.group()
        closing = next((m for m in re.finditer(r"`+", block[opening.end():]) if m.group() == ticks), None)
        if closing is None:
            continue  # literal backticks
        end = opening.end() + closing.start()
        body = block[opening.end():end].replace("\n", " ")
        if body.startswith(" ") and body.endswith(" ") and body.strip():
            body = body[1:-1]
        spans.append((first_line + block.count("\n", 0, opening.start()), body))
        plain.append(block[i:opening.start()] + " ")
        i = end + len(ticks)
    plain.append(block[i:])
    return spans, "".join(plain)


def scan(text):
    """(line, kind, text) of what a Markdown document names: kind "span"
    (a code span), "code" (a line of a code block), "link" (a link's
    target) or "heading"."""
    items, lines = [], text.split("\n")
    fence, list_indent, paragraph, start = None, 0, [], 0
    previous_blank, in_code = True, False

    def flush():
        if paragraph:
            block = "\n".join(paragraph)
            spans, plain = _code_spans(block, start)
            items.extend((line, "span", body) for line, body in spans)
            for m in re.finditer(r"\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)", plain):
                items.append((start + plain.count("\n", 0, m.start()), "link", m.group(1)))
            paragraph.clear()

    for number, line in enumerate(lines, 1):
        expanded = line.expandtabs(4)
        indent = len(expanded) - len(expanded.lstrip(" "))
        if fence:
            if expanded.strip().startswith(fence):
                fence = None
            else:
                items.append((number, "code", line))
            continue
        if not expanded.strip():
            flush()
            previous_blank = True
            continue
        # A fence opens up to three spaces past the list item it is in.
        m = re.match(r"\s*(`{3,}|~{3,})", expanded)
        if m and indent <= list_indent + 3:
            flush()
            fence = m.group(1)
            continue
        if indent >= list_indent + 4 and (previous_blank or in_code) and not paragraph:
            items.append((number, "code", line))
            in_code, previous_blank = True, False
            continue
        in_code = False
        heading = re.match(r" {0,3}(#{1,6})\s+(.*?)\s*#*\s*$", expanded)
        item = re.match(r"(\s*)([-*+]|\d+[.)])\s+", expanded)
        if item:
            flush()
            list_indent = len(item.group(0))
        elif previous_blank and indent == 0:
            list_indent = 0
        if heading:
            flush()
            start = number
            paragraph.append(heading.group(2))
            flush()
            items.append((number, "heading", heading.group(2)))
        else:
            if not paragraph or re.match(r"\s*\|", expanded):
                flush()
                start = number
            paragraph.append(line)
        previous_blank = False
    flush()
    return items


class Repository:
    """The files of the repository (path -> text) and what they register."""

    def __init__(self, files, documents):
        self.texts = files
        self.files = set(files)
        self.folders = {str(p) for f in files for p in PurePosixPath(f).parents if str(p) != "."}
        self.top = {f.split("/")[0] for f in self.files}
        self.names = {f.rsplit("/", 1)[-1] for f in self.files}
        self.code = "\n".join(t for f, t in files.items()
                              if f not in documents and not f.endswith(".md"))
        self.entries, self.programs = set(), set()
        self.test_sources = {}
        for f, t in files.items():
            name = f.rsplit("/", 1)[-1]
            if f.startswith("tests/") and re.fullmatch(r"tst_\w+\.(cpp|py)", name):
                stem = name.rsplit(".", 1)[0]
                self.entries.add(stem)
                self.test_sources.setdefault(stem, []).append(f)
            if name == "CMakeLists.txt" or name.endswith(".cmake"):
                self._cmake(re.sub(r"#[^\n]*", "", t))

    def _cmake(self, text):
        for m in re.finditer(r"\badd_test\(\s*NAME\s+([^\s)]+)", text):
            self.entries.add(m.group(1))
        for m in re.finditer(r"\b(smt_qtest|smt_fuzz_test|smt_benchmark|add_executable"
                             r"|add_library|add_custom_target)\(\s*([^\s)]+)", text):
            if m.group(1) in ("smt_qtest", "smt_fuzz_test"):
                self.entries.add(m.group(2))
            self.programs.add(m.group(2))
        for m in re.finditer(r"\bsmt_qtest_parts\(", text):
            words = re.findall(r'"[^"]*"|\)|[^\s()"]+', text[m.end():])
            words = words[:words.index(")")] if ")" in words else words
            name = words[0]
            if any(w.startswith("${") for w in words[1:]):
                words = re.findall(r'"[^"]*"|[^\s()"]+', text)  # parts listed ahead in a variable
            self.entries.add(name + ".parts")
            self.entries.update(f"{name}.{words[i + 1]}" for i, w in enumerate(words[:-1]) if w == "PART")

    def has_path(self, path, folder_only=False):
        """Whether a path (pattern) names a file or a folder; a name
        without an extension may be the stem of files."""
        for alternative in _expand(path):
            regex = re.compile(_pattern(alternative))
            pool = self.folders if folder_only else self.files | self.folders
            if _is_pattern(alternative):
                found = any(regex.fullmatch(p) for p in pool)
            else:
                found = alternative in pool
            if not found and not folder_only and "." not in alternative.rsplit("/", 1)[-1]:
                stem = re.compile(_pattern(alternative) + r"\.[^/.]+")
                found = any(stem.fullmatch(p) for p in self.files)
            if not found:
                return False
        return True

    def has_name(self, name):
        """Whether a bare file name (pattern) is a file somewhere."""
        if not _is_pattern(name):
            return name in self.names
        return all(any(re.fullmatch(_pattern(alt), n) for n in self.names) for alt in _expand(name))

    def named_in_code(self, text):
        """Whether the repository's code names a run-time file or path."""
        if text in self.code:
            return True
        if _is_pattern(text):
            if re.search(_pattern(text).replace("[^/]+", r"[^/\s]+"), self.code):
                return True
            # A name the code makes in a folder it names (Files/<name>.dpv).
            head = re.split(r"[*?<\[{…]", text)[0]
            return "/" in head and head[:head.rindex("/") + 1] in self.code
        # A name made of another file's name and a suffix of two or more
        # extensions (smt.db.unsaved.txt).
        parts = text.split(".")
        return len(parts) >= 4 and "." + ".".join(parts[2:]) in self.code

    def has_entry(self, entry):
        for registered in self.entries:
            if registered.startswith("$"):
                continue  # a helper's own add_test, for the names above
            if "${" in registered:
                if re.fullmatch(re.sub(r"\\\$\\\{[^}]*\\\}", ".+", re.escape(registered)), entry) \
                        or fnmatch.fnmatchcase(re.sub(r"\$\{[^}]*\}", "X", registered), entry):
                    return True
            elif fnmatch.fnmatchcase(registered, entry):
                return True
        return False

    def has_function(self, entry, function, data):
        sources = self.test_sources.get(entry, [])
        wanted = [function] + ([function + "_data"] if data else [])
        return bool(sources) and all(
            any(re.search(r"(?:\bvoid\s+(?:\w+::)?|\bdef\s+)" + w + r"\s*\(", self.texts[s]) for s in sources)
            for w in wanted)


def _check_entry(repo, token):
    """What is wrong with a test entry or program name, or None."""
    if token in PLACEHOLDER_ENTRIES or "<" in token:
        return None
    if token.startswith("tst_"):
        return None if repo.has_entry(token) else "no test entry of this name"
    if repo.has_entry(token) or any(fnmatch.fnmatchcase(p, token) for p in repo.programs):
        return None
    return "no test entry or program of this name"


def _check_path(repo, token, document, command_line):
    """What is wrong with a path-shaped word, or None."""
    path = token
    for root in SOURCE_ROOTS:
        if path.startswith(root):
            path = path[len(root):]
    if path.startswith("./"):
        if "/" not in path[2:]:
            return None  # a program in the working directory
        path = path[2:]
    parts = path.split("/")
    folder_only = path.endswith("/")
    if parts[0].startswith("$") and parts[0] not in BUILD_ROOTS:
        return None  # under a place of the reader's ($HOME)
    if parts[0] in BUILD_ROOTS:
        inside = [p for p in parts[1:] if p]
        if not inside or inside[0] not in repo.top:
            return None  # made by the build or a run, not kept in git
        folders = inside if folder_only else inside[:-1]
        mirror = "/".join(folders[:2])
        if mirror and not repo.has_path(mirror, folder_only=True):
            return "the build tree mirrors no such source folder"
        last = inside[-1]
        if not folder_only and ENTRY.fullmatch(last) and "." not in last:
            return _check_entry(repo, last)
        return None
    candidates = [path]
    here = str(PurePosixPath(document).parent)
    if here != ".":
        candidates.append(os.path.normpath(here + "/" + path) + ("/" if folder_only else ""))
    for candidate in candidates:
        if repo.has_path(candidate.rstrip("/"), folder_only):
            return None
    name = parts[-1] if parts[-1] else parts[-2]
    source = name.rsplit(".", 1)[-1] in SOURCE_EXTENSIONS or name == "CMakeLists.txt"
    under_repository = parts[0] in repo.top or (here != "." and repo.has_path(here + "/" + parts[0]))
    if under_repository or source or parts[0] == "..":
        return "no such folder" if folder_only else "no such file or folder"
    if command_line:
        return None  # the reader's own file
    if repo.named_in_code(token):
        return None
    return "not in the repository, and no code names it"


def _check_word(repo, word, document, command_line):
    """What is wrong with one word of code, or None when it is fine or not a path."""
    if not word or CJK.search(word) or "://" in word or "::" in word:
        return None
    if "=" in word:
        word = word.rsplit("=", 1)[1]
    word = _strip(word)
    if not re.search(r"[A-Za-z]", word) or not PATH_WORD.fullmatch(word):
        return None
    if word in PLACEHOLDER_ENTRIES:
        return None
    if "/" in word:
        if word.startswith(("/", "~")):
            return None  # a path of the system
        if word.rstrip("/").rsplit("/", 1)[-1].isdigit():
            return None  # a benchmark and its argument
        return _check_path(repo, word, document, command_line)
    m = re.fullmatch(r"([^.][^/]*)\.([A-Za-z0-9]+)", word)
    extension = m.group(2) if m else None
    if extension not in SOURCE_EXTENSIONS | RUN_TIME_EXTENSIONS and (ENTRY.fullmatch(word) or PROGRAM.fullmatch(word)):
        return _check_entry(repo, word)
    if extension in SOURCE_EXTENSIONS or word == "CMakeLists.txt":
        return None if repo.has_name(word) else "no file of this name in the repository"
    if extension in RUN_TIME_EXTENSIONS and not command_line:
        if word in RUN_TIME_NAMES or repo.has_name(word) or repo.named_in_code(word):
            return None
        return "not in the repository, and no code names it"
    return None


def _check_link(repo, target, document, documents):
    if re.match(r"[a-z]+:", target):
        return None  # a URL or mail address
    path, _, anchor = target.partition("#")
    here = PurePosixPath(document).parent
    resolved = os.path.normpath(str(here / path)) if path else document
    if path and not repo.has_path(resolved.rstrip("/")):
        return "the link's target does not exist"
    text = documents.get(resolved, repo.texts.get(resolved))
    if anchor and text is not None and resolved.endswith(".md") and anchor not in anchors(text):
        return f"no heading gives the anchor #{anchor}"
    return None


def missing(documents, files):
    """What the documents name that the repository lacks.

    documents: {path from the repository's root: text}
    files: {path of each file of the repository: its text}
    Returns (document, line, token, why) for each."""
    repo = Repository(files, documents)
    found = []
    for document, text in documents.items():
        for line, kind, body in scan(text):
            if kind == "heading":
                continue
            if kind == "link":
                why = _check_link(repo, body, document, documents)
                if why:
                    found.append((document, line, body, why))
                continue
            m = ENTRY_WITH_FUNCTION.fullmatch(body.strip())
            if kind == "span" and m:
                entry, function, tag = m.group(1), m.group(2), m.group(3) or m.group(4)
                why = _check_entry(repo, body.split()[0].split("::")[0])
                part = f"{entry}.{function}"  # tst_x stops: the entry tst_x.stops
                if not why and entry not in PLACEHOLDER_ENTRIES and not repo.has_function(entry, function, tag) \
                        and not (tag is None and repo.has_entry(part)):
                    why = f"{entry} has no test function {function}" + (" with data rows" if tag else "")
                if why:
                    found.append((document, line, body, why))
                continue
            command_line = kind == "code" or len(body.split()) > 1
            for word in body.split():
                why = _check_word(repo, word, document, command_line)
                if why:
                    found.append((document, line, word if command_line else body, why))
    return found


def repository_files(root):
    """path -> text of the files of the checkout at root: git's list of
    its files (tracked, and new ones not ignored), or, outside git, every
    file below root but build trees."""
    try:
        listed = subprocess.run(["git", "-C", str(root), "ls-files", "-z", "--cached", "--others",
                                 "--exclude-standard"], capture_output=True, check=True).stdout
        paths = [p for p in listed.decode("utf-8").split("\0") if p]
    except (OSError, subprocess.CalledProcessError):
        paths = []
        for folder, subfolders, names in os.walk(root):
            subfolders[:] = [s for s in subfolders if s != ".git"
                             and not (Path(folder) / s / "CMakeCache.txt").exists()]
            paths += [os.path.relpath(os.path.join(folder, n), root).replace(os.sep, "/") for n in names]
    files = {}
    for p in paths:
        try:
            files[p] = (root / p).read_bytes().decode("utf-8", "replace")
        except (FileNotFoundError, IsADirectoryError):
            pass  # removed from the working tree, not yet from git's list
    return files


def report(found):
    return "\n".join(f"{d}:{line}: `{token}`: {why}" for d, line, token, why in found)


# A small repository for the rows below.
FIXTURE_FILES = {
    "CMakeLists.txt": "add_subdirectory(core)\n",
    "core/AckWaiters.cpp": "",
    "core/AckWaiters.h": "",
    "core/Machine.cpp": 'QFile f(QStringLiteral("Files/parts.csv")); // access.ini, SysParams/sys_params.smt\n'
                        'QString fallback = dbPath + ".unsaved.txt";\n',
    "tools/run-smt.sh": "",
    "tests/CMakeLists.txt": "smt_qtest_parts(tst_run PART run a b PART stops c)\n"
                            "foreach(l Chinese English)\n  list(APPEND fit PART ${l}_pages \"f:${l}\")\nendforeach()\n"
                            "smt_qtest_parts(tst_fit ${fit})\n"
                            "add_test(NAME screens_sheet COMMAND x)\n"
                            "smt_fuzz_test(fuzz_frames SECONDS 20)\n",
    "tests/core/tst_link.cpp": "void TestLink::lost_data() {}\nvoid TestLink::lost() {}\nvoid TestLink::gone() {}\n",
    "tests/run/tst_run.cpp": "",
    "tests/app/tst_fit.cpp": "",
    "tests/tools/tst_fill.py": "    def test_rows(self):\n",
    "resources/translations/smt_Chinese.ts": "",
    "resources/translations/smt_English.ts": "",
    "docs/guide.md": "# Guide\n\n## The link, and its loss\n",
}


class DocumentPaths(unittest.TestCase):
    def test_the_documents(self):
        files = repository_files(ROOT)
        documents = {d: (ROOT / d).read_text("utf-8") for d in DOCUMENTS}
        found = missing(documents, files)
        if found:
            self.fail("The documents name what the repository lacks:\n" + report(found))

    def test_rows(self):
        # (row, the document's text, the tokens it must report)
        rows = [
            ("paths, folders and patterns that exist",
             "`core/AckWaiters.h`, `core/`, `tests/<folder>/tst_*.cpp`, `core/*.cpp`, `core/AckWaiters`,\n"
             "`resources/translations/smt_{Chinese,English}.ts`, `<source>/tools/run-smt.sh`, `./tools/run-smt.sh`",
             []),
            ("a file, a folder and a pattern that do not", "`core/Gone.h` and `tools/nothere/`\n"
             "beside `tests/<folder>/bench_*.cpp`", ["core/Gone.h", "tools/nothere/", "tests/<folder>/bench_*.cpp"]),
            ("a file where a folder is named", "`core/AckWaiters.h/`", ["core/AckWaiters.h/"]),
            ("one alternative missing", "`resources/translations/smt_{Chinese,Taiwan}.ts`",
             ["resources/translations/smt_{Chinese,Taiwan}.ts"]),
            ("from the document's own folder", "`guide.md`, `../core/Machine.cpp`, `../core/Gone.cpp`,\n"
             "[a](guide.md#guide) [b](../core/) [c](../docs/gone.md)", ["../core/Gone.cpp", "../docs/gone.md"]),
            ("bare source names", "`AckWaiters.cpp`, `CMakeLists.txt`, `Machine*.cpp`, `Gone.cpp`, `tst_gone.py`",
             ["Gone.cpp", "tst_gone.py"]),
            ("run-time names the code names", "`Files/`, `SysParams/sys_params.smt`, `access.ini`,\n"
             "`smt.db.unsaved.txt`, `newN.dpv`, `Files/<name>.dpv`", []),
            ("run-time names no code names", "`smt.ini`, `Settings/` and `Settings/<name>.ini`",
             ["smt.ini", "Settings/", "Settings/<name>.ini"]),
            ("build trees", "`build/work/ctrlsim.log`, `build-san/tests/core/tst_link`, `<build>/tests/<folder>/x`,\n"
             "`$(BUILD)/core`, `build/screens/<Page>[_<view>].png`", []),
            ("a build path mirroring no source folder", "`build/tests/gone/tst_link` and `build/core/base/x`",
             ["build/tests/gone/tst_link", "build/core/base/x"]),
            ("test entries", "`tst_link`, `tst_run.stops`, `tst_run.parts`, `tst_run.*`, `tst_fill`, `fuzz_frames`,\n"
             "`screens_sheet`, `tst_name`", []),
            ("parts given in a variable", "`tst_fit.*_pages`, `tst_fit.Chinese_pages`, `tst_fit.parts`", []),
            ("a renamed test entry", "`tst_linkloss`, `tst_run.stop` and `tst_fit.*_page`",
             ["tst_linkloss", "tst_run.stop", "tst_fit.*_page"]),
            ("test functions", '`tst_link lost("offline")`, `tst_link gone`, `tst_link::lost:offline`, `tst_fill test_rows`,\n'
             '`tst_run stops`', []),
            ("a missing function, a tag without data rows",
             '`tst_link vanished` and `tst_link gone("x")`', ["tst_link vanished", 'tst_link gone("x")']),
            ("command lines", "`tools/run-smt.sh build/work out/x.log` and `python3 tools/gone.py`\n"
             "\n    cd build && tests/core/tst_link > my/own.log\n    sh tools/old.sh\n",
             ["tools/gone.py", "tools/old.sh"]),
            ("not paths", "`https://example.com/a/b`, `/dev/ttyS0`, `./smt`, `Machine::EndRun`, `smt.link`,\n"
             "`ConvertDistinctParts/10000`, `$HOME/x/y`, `-DSMT_FUZZ=ON`, `工作文件/新建`, `.cpp`, `LSAN_OPTIONS=x=<source>/core/`", []),
            ("a span across lines", "text `python3\ntools/gone.py` text", ["tools/gone.py"]),
            ("fenced code blocks", "```sh\ncat core/Gone.h\n\n    tools/gone.sh core/AckWaiters.h\n```\n\n~~~\n"
             "cd build && ctest -R tst_gone\n~~~\n", ["core/Gone.h", "tools/gone.sh", "tst_gone"]),
            ("fenced code blocks in list items", "- a\n  - b:\n\n    ```\n    core/Gone.h\n\n    tools/gone.sh\n"
             "    ```\n\n1. c:\n\n   ~~~\n   tools/old.sh\n   ~~~\n", ["core/Gone.h", "tools/gone.sh", "tools/old.sh"]),
            ("links and their anchors", "[a](docs/guide.md#the-link-and-its-loss) [b](https://x.org/y) [c](docs/gone.md)\n"
             "[d](docs/guide.md#the-loss) [e](#here)\n\n## Here\n",
             ["docs/gone.md", "docs/guide.md#the-loss"]),
        ]
        for name, text, expected in rows:
            with self.subTest(name):
                document = "docs/notes.md" if "own folder" in name else "notes.md"
                found = missing({document: text}, FIXTURE_FILES)
                self.assertEqual([token for _, _, token, _ in found], expected, report(found))

    def test_the_message_names_document_line_and_token(self):
        text = "# Notes\n\nThe link is in\n`core/Gone.h`; the test is `tst_linkloss`.\n\n- see `tools/nothere/`\n"
        found = missing({"docs/notes.md": text}, FIXTURE_FILES)
        self.assertEqual([(d, line, token) for d, line, token, _ in found],
                         [("docs/notes.md", 4, "core/Gone.h"), ("docs/notes.md", 4, "tst_linkloss"),
                          ("docs/notes.md", 6, "tools/nothere/")])
        self.assertIn("docs/notes.md:4: `core/Gone.h`: no such file or folder", report(found))


if __name__ == "__main__":
    unittest.main()
