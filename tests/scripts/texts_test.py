#!/usr/bin/env python3
"""The texts' extraction finds what the player reads and leaves the log alone; the template and the English
catalogue match the sources; the desktop entry and the AppStream file name the game as the catalogues do.
Usage: texts_test.py SOURCE-ROOT [BUILT-METAINFO-FILE]"""
import importlib.machinery
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import types
import unittest
import xml.etree.ElementTree as ElementTree

ROOT = pathlib.Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
METAINFO = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else None
SCRIPT = ROOT / "scripts" / "extract-texts.py"
HANZI = re.compile(r"[\u3400-\u9fff\u3000-\u303f\uff00-\uffef]")
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"

loader = importlib.machinery.SourceFileLoader("extract_texts", str(SCRIPT))
extract = types.ModuleType(loader.name)
loader.exec_module(extract)


def read_catalogue(path):
    """msgid -> msgstr of a PO file (no plural forms, no contexts)."""
    entries = {}
    text = path.read_text(encoding="utf-8")
    for block in text.split("\n\n"):
        parts = {}
        key = None
        for line in block.splitlines():
            if line.startswith("msgid ") or line.startswith("msgstr "):
                key, _, rest = line.partition(" ")
                parts[key] = [rest]
            elif line.startswith('"') and key:
                parts[key].append(line)
        if "msgid" in parts:
            unquote = lambda pieces: "".join(extract.unescape(piece[1:-1]) for piece in pieces)
            msgid = unquote(parts["msgid"])
            if msgid:
                entries[msgid] = unquote(parts.get("msgstr", ['""']))
    return entries


class Extraction(unittest.TestCase):
    def setUp(self):
        self.root = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.root)

    def write(self, name, text):
        path = self.root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")

    def test_code_literals(self):
        self.write("game/UI/Sample.cpp", r'''
// "注释里的字" is a comment, never a text.
/* "块注释" neither */
constexpr const char* Caption = "赢得";
void Show() { Log::Write("日志不翻译"); Log::Write(fmt::format("也是{0}日志", 1)); }
std::string Message = fmt::format("剩余{0}次", count);
const char* Joined = "第一行\n"
    "第二行";
const char* Quoted = "说\"好\"";
const char* Latin = "no Chinese here";
char Brace = '{'; const char* After = "括号之后";
''')
        found = extract.collect(self.root)
        self.assertEqual(list(found), ["赢得", "剩余{0}次", "第一行\n第二行", '说"好"', "括号之后"])

    def test_forms_and_data_members(self):
        self.write("assets/UI/Form.prefab",
                   '{"name": "按钮", "components": [{"type": "Engine.Text", "text": "开始"},'
                   ' {"type": "UI.Paytable", "paysFormat": "{0}金币"}, {"type": "Engine.Text", "text": "42"}]}')
        self.write("assets/Data/Levels/one.asset", '{"levelName": "水果乐园", "describe": "新手首选", "img": "asset:图.png"}')
        self.write("assets/Data/AchieveKeys.asset", '{"AchieveListenDatas": [{"Key": "Spin", "Describe": "玩了一局"}]}')
        found = extract.collect(self.root)
        # A form's object names, file names and the log-only keys stay out; texts without Chinese need no entry.
        self.assertEqual(sorted(found), sorted(["开始", "{0}金币", "水果乐园", "新手首选"]))

    def test_check_fails_on_a_text_missing_from_the_template(self):
        self.write("game/A.h", 'const char* A = "甲";\n')
        run = lambda *arguments: subprocess.run([sys.executable, str(SCRIPT), str(self.root), *arguments],
                                                capture_output=True, text=True)
        self.assertEqual(run().returncode, 0)
        self.assertEqual(run("--check").returncode, 0)
        self.write("game/B.h", 'const char* B = "乙";\n')
        failed = run("--check")
        self.assertEqual(failed.returncode, 1)
        self.assertIn("luckyreels.pot", failed.stderr)

    def test_po_strings_read_back_as_written(self):
        for text in ["一行", "两\n行", "末尾换行\n", 'a "quoted" \\ back\tslash']:
            with self.subTest(text=text):
                block = "msgid " + extract.po_string(text) + '\nmsgstr ""\n'
                path = self.root / "one.po"
                path.write_text(block, encoding="utf-8")
                self.assertEqual(list(read_catalogue(path)), [text])


class Catalogues(unittest.TestCase):
    def test_template_is_up_to_date(self):
        result = subprocess.run([sys.executable, str(SCRIPT), str(ROOT), "--check"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_english_covers_every_text_without_chinese(self):
        template = read_catalogue(ROOT / "po" / "luckyreels.pot")
        english = read_catalogue(ROOT / "po" / "en.po")
        chinese = read_catalogue(ROOT / "po" / "zh_CN.po")
        self.assertEqual(sorted(english), sorted(template))
        for msgid, msgstr in english.items():
            with self.subTest(msgid=msgid):
                self.assertTrue(msgstr)
                self.assertIsNone(HANZI.search(msgstr), msgstr)
                self.assertEqual(sorted(re.findall(r"\{[^}]*\}", msgstr)), sorted(re.findall(r"\{[^}]*\}", msgid)))
                self.assertEqual(chinese.get(msgid), msgid)

    def test_rich_text_tags_and_links_survive(self):
        english = read_catalogue(ROOT / "po" / "en.po")
        tags = re.compile(r"<(?:link=\"[^\"]*\"|/?b|/link|color=#[0-9A-F]+|/color)>")
        for msgid, msgstr in english.items():
            if "<" in msgid:
                with self.subTest(msgid=msgid[:20]):
                    self.assertEqual(sorted(tags.findall(msgstr)), sorted(tags.findall(msgid)))


class DesktopFiles(unittest.TestCase):
    def setUp(self):
        catalogue = read_catalogue(ROOT / "po" / "en.po")
        self.title = "幸运三轮"
        self.english_title = catalogue[self.title]

    def test_desktop_entry_names_the_game_in_both_languages(self):
        entry = dict(line.split("=", 1) for line in (ROOT / "share" / "luckyreels.desktop").read_text(
            encoding="utf-8").splitlines() if "=" in line)
        self.assertEqual(entry["Name"], self.english_title)
        self.assertEqual(entry["Name[zh_CN]"], self.title)
        for key in ("Name", "GenericName", "Comment", "Keywords"):
            with self.subTest(key=key):
                self.assertIsNone(HANZI.search(entry[key]))
                self.assertIsNotNone(HANZI.search(entry[key + "[zh_CN]"]))
        if shutil.which("desktop-file-validate"):
            result = subprocess.run(["desktop-file-validate", str(ROOT / "share" / "luckyreels.desktop")],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_appstream_names_and_summaries_in_both_languages(self):
        source = (ROOT / "share" / "luckyreels.metainfo.xml.in").read_text(encoding="utf-8")
        component = ElementTree.fromstring(source)
        for tag in ("name", "summary"):
            with self.subTest(tag=tag):
                by_language = {element.get(XML_LANG): element.text for element in component.findall(tag)}
                self.assertEqual(set(by_language), {None, "zh_CN"})
                self.assertIsNone(HANZI.search(by_language[None]))
                self.assertIsNotNone(HANZI.search(by_language["zh_CN"]))
        names = {element.get(XML_LANG): element.text for element in component.findall("name")}
        self.assertEqual(names, {None: self.english_title, "zh_CN": self.title})
        if METAINFO is not None and METAINFO.is_file() and shutil.which("appstreamcli"):
            result = subprocess.run(["appstreamcli", "validate", "--no-net", "--pedantic", str(METAINFO)],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
