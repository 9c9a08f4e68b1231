#!/usr/bin/env python3
"""The catalogue check on a tiny tree: what it lets through and what it names."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-catalogue.py")

FORM = '{ "name": "Form", "components": [ { "type": "Engine.Text", "text": "开始" } ], "children": [' \
       ' { "name": "Score", "components": [ { "type": "Engine.Text", "text": "得分{0}" } ] } ] }'
CODE = 'void Show() { label->SetText("金币不足"); Engine::Log::Write("日志不翻译"); }\n'
HEADER = 'msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n'


def catalogue(entries):
    return HEADER + "".join(f'\n{flags}msgid "{text}"\nmsgstr "{translation}"\n' for text, translation, flags in entries)


CHINESE = [("开始", "开始", ""), ("得分{0}", "得分{0}", ""), ("金币不足", "金币不足", "")]
ENGLISH = [("开始", "Start", ""), ("得分{0}", "Score {0}", "#, python-brace-format\n"), ("金币不足", "Not enough gold", "")]


def replaced(entries, text, entry):
    return [entry if item[0] == text else item for item in entries if entry is not None or item[0] != text]


# (what the case is, English entries, whether it passes, texts the report names)
CASES = [
    ("both languages complete pass", ENGLISH, True, []),
    ("a text without its English entry fails", replaced(ENGLISH, "金币不足", None), False,
     ['po/en.po: no entry for "金币不足"']),
    ("an empty translation fails", replaced(ENGLISH, "开始", ("开始", "", "")), False, ['"开始" has no text']),
    ("a fuzzy translation fails", replaced(ENGLISH, "开始", ("开始", "Start", "#, fuzzy\n")), False,
     ['"开始" is fuzzy']),
    ("a lost placeholder fails", replaced(ENGLISH, "得分{0}", ("得分{0}", "Score", "")), False,
     ['"得分{0}" must keep its placeholders ({0})']),
    ("a renumbered placeholder fails", replaced(ENGLISH, "得分{0}", ("得分{0}", "Score {1}", "")), False,
     ["must keep its placeholders"]),
    ("an entry for a text that is gone fails", ENGLISH + [("旧的", "Old", "")], False,
     ['"旧的" is no longer a text of the game']),
]


class CatalogueCheckTest(unittest.TestCase):
    def run_check(self, english):
        with tempfile.TemporaryDirectory() as root:
            for path, text in {"assets/UI/Form.prefab": FORM, "game/UI/Show.cpp": CODE,
                               "po/zh_CN.po": catalogue(CHINESE), "po/en.po": catalogue(english)}.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                    out.write(text)
            return subprocess.run([sys.executable, CHECKER, "--root", root], capture_output=True, text=True)

    def test_cases(self):
        for name, english, passes, named in CASES:
            with self.subTest(name):
                result = self.run_check(english)
                self.assertEqual(result.returncode == 0, passes, result.stderr)
                for text in named:
                    self.assertIn(text, result.stderr)

    def test_log_lines_are_not_texts(self):
        result = self.run_check(ENGLISH)
        self.assertNotIn("日志不翻译", result.stderr)


if __name__ == "__main__":
    unittest.main()
