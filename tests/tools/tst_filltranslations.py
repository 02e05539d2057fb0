#!/usr/bin/env python3
"""The translation filler's rules for Traditional Chinese, and what a run
does to the entries of the three files. opencc stands in as a table. And
that the refreshing script, without opencc, changes no file."""
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "tools"
TOOL = TOOLS / "fill-translations.py"
spec = importlib.util.spec_from_file_location("fill_translations", TOOL)
filler = importlib.util.module_from_spec(spec)
spec.loader.exec_module(filler)


def ts(language, entries):
    """A translation file of one context: (source, translation) pairs."""
    messages = "".join(f"<message><source>{s}</source><translation>{t}</translation></message>"
                       for s, t in entries)
    return (f'<?xml version="1.0" encoding="utf-8"?><TS version="2.1" language="{language}">'
            f"<context><name>Ctx</name>{messages}</context></TS>")


class FillTranslations(unittest.TestCase):
    def test_punctuation(self):
        rows = [
            ("marks inside Chinese", "清除,請確認.", "清除，請確認。"),
            ("quotes around a placeholder", "開啟'%1'失敗", "開啟「%1」失敗"),
            ("ellipsis inside Chinese", "正在初始化料站座標...", "正在初始化料站座標……"),
            ("entity", "按&nbsp;確認", "按&nbsp;確認"),
            ("attribute", '<font title="說明">警報</font>', '<font title="說明">警報</font>'),
            ("name with a placeholder", "開啟檔案.%1失敗", "開啟檔案.%1失敗"),
            ("apostrophes in Latin words", "中文 don't 中文 it's", "中文 don't 中文 it's"),
        ]
        for name, text, expected in rows:
            with self.subTest(name):
                self.assertEqual(filler.chinese_punctuation(text), expected)

    def test_taiwan_terms(self):
        rows = [
            ("serial port", "目前使用串列埠", "目前使用序列埠"),
            ("backup put back", "系統參數備份/恢復", "系統參數備份/還原"),
            ("system settings put back", "恢復系統設定，請稍候……", "還原系統設定，請稍候……"),
            ("put back failed", "系統設定恢復失敗", "系統設定還原失敗"),
            ("factory settings", "系統參數恢復原廠設定", "系統參數恢復原廠設定"),
            ("filter key", "過濾", "篩選"),
            ("filter query", " 過濾查詢", " 篩選查詢"),
            ("filter part", "清潔過濾器", "清潔過濾器"),
            ("changes", "是否儲存工作檔案的改動？", "是否儲存工作檔案的變更？"),
            ("zoom key", "擴大", "放大"),
            ("widen", "擴大範圍", "擴大範圍"),
        ]
        for name, text, expected in rows:
            with self.subTest(name):
                self.assertEqual(filler.apply_fixes(text, filler.TRADITIONAL_FIXES), expected)

    def test_run(self):
        # The Simplified entries and what opencc gives for each.
        converted = {
            "摄像头打开失败": "攝像頭開啟失敗",
            "打开摄像头失败，请检查摄像头线。": "開啟攝像頭失敗，請檢查攝像頭線。",
        }
        filler.opencc = lambda config, texts, fixes: [filler.apply_fixes(converted[t], fixes) for t in texts]
        with tempfile.TemporaryDirectory() as folder:
            out = Path(folder)
            (out / "smt_Chinese.ts").write_text(ts("zh_CN", [
                ("摄像头打开失败", ""), ("摄像头打开失败详情", "打开摄像头失败，请检查摄像头线。")]), "utf-8")
            (out / "smt_English.ts").write_text(ts("en", [
                ("摄像头打开失败", "Camera open failure"), ("摄像头打开失败详情", "Camera open failure details")]), "utf-8")
            (out / "smt_Taiwan.ts").write_text(ts("zh_TW", [
                # What the tool gave before its camera rule; written by hand.
                ("摄像头打开失败", "攝像頭開啟失敗"), ("摄像头打开失败详情", "攝像頭無法開啟,請檢查線路")]), "utf-8")
            sys.argv = ["fill-translations.py", folder]
            filler.main()
            taiwan = {m.findtext("source"): m.findtext("translation")
                      for m in ET.parse(out / "smt_Taiwan.ts").getroot().iter("message")}
            self.assertEqual(taiwan, {"摄像头打开失败": "攝影機開啟失敗",
                                      "摄像头打开失败详情": "攝影機無法開啟，請檢查線路"})
            files = {name: (out / name).read_bytes() for name in ("smt_Chinese.ts", "smt_Taiwan.ts")}
            filler.main()
            for name, before in files.items():
                with self.subTest(f"second run, {name}"):
                    self.assertEqual((out / name).read_bytes(), before)


class UpdateScript(unittest.TestCase):
    @unittest.skipUnless(shutil.which("lupdate") and shutil.which("lconvert"), "needs lupdate and lconvert")
    def test_without_opencc_no_file_changes(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "tools").mkdir()
            for name in ("update-translations.sh", "fill-translations.py"):
                shutil.copy(TOOLS / name, root / "tools" / name)
            (root / "core").mkdir()
            (root / "core" / "Texts.cpp").write_text(
                'QString A() { return QObject::tr("新文字"); }\n', "utf-8")
            out = root / "resources" / "translations"
            out.mkdir(parents=True)
            before = ts("zh_CN", [("旧文字", "旧文字")])
            for name in ("Chinese", "English", "Taiwan"):
                (out / f"smt_{name}.ts").write_text(before, "utf-8")
            # A PATH with what the script runs, but opencc.
            bin_dir = root / "bin"
            bin_dir.mkdir()
            for tool in ("bash", "dirname", "mkdir", "lupdate", "lconvert"):
                os.symlink(shutil.which(tool), bin_dir / tool)
            os.symlink(os.path.realpath(sys.executable), bin_dir / "python3")
            run = subprocess.run(["/usr/bin/env", "bash", str(root / "tools" / "update-translations.sh")],
                                 env={"PATH": str(bin_dir)}, capture_output=True, text=True)
            self.assertNotEqual(run.returncode, 0, run.stderr)
            self.assertIn("opencc", run.stderr)
            for name in ("Chinese", "English", "Taiwan"):
                with self.subTest(name):
                    self.assertEqual((out / f"smt_{name}.ts").read_text("utf-8"), before)


if __name__ == "__main__":
    unittest.main()
