#!/usr/bin/env python3
"""Fails when a text the player reads lacks a language.

Every text scripts/extract-texts.py finds must have an entry in each
catalogue (po/zh_CN.po, po/en.po), none of them fuzzy or empty, and each
entry must keep the placeholders ({0}, {}, {:.1f}) of its text, as many of
each. Entries for texts no longer found are named too.

    scripts/check-catalogue.py                 check the tree
    scripts/check-catalogue.py --root DIR      check another tree (tests)
"""

import argparse
import collections
import importlib.machinery
import os
import pathlib
import re
import sys
import types

HERE = os.path.dirname(os.path.abspath(__file__))
LANGUAGES = ["zh_CN", "en"]
PLACEHOLDER = re.compile(r"\{[^{}]*\}")


def load_extractor():
    # Its file name is no module name, so it is loaded from its path.
    loader = importlib.machinery.SourceFileLoader("extract_texts", os.path.join(HERE, "extract-texts.py"))
    module = types.ModuleType(loader.name)
    loader.exec_module(module)
    return module


def unquote(text):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), text)


def read_po(path):
    """Entries as {(context, id): (text, fuzzy, line)}; entries are separated by blank lines."""
    entries = {}
    block, start = [], 0
    lines = open(path, encoding="utf-8").read().split("\n") + [""]
    for number, line in enumerate(lines, 1):
        line = line.strip()
        if line:
            if not block:
                start = number
            block.append(line)
            continue
        fields, field, fuzzy = {}, None, False
        for item in block:
            if item.startswith("#,") and "fuzzy" in item:
                fuzzy = True
            match = re.match(r'(msgctxt|msgid|msgstr)(?:\[0\])?\s+"(.*)"$', item)
            if match:
                field = match.group(1)
                fields[field] = unquote(match.group(2))
            elif item.startswith('"') and field:
                fields[field] += unquote(item[1:-1])
        if fields.get("msgid"):
            entries[(fields.get("msgctxt", ""), fields["msgid"])] = (fields.get("msgstr", ""), fuzzy, start)
        block = []
    return entries


def placeholders(text):
    return collections.Counter(PLACEHOLDER.findall(text))


def check(root):
    extractor = load_extractor()
    found = extractor.collect(pathlib.Path(root))
    texts = {("", text) for text in found}
    problems = []
    for language in LANGUAGES:
        path = os.path.join(root, "po", language + ".po")
        if not os.path.isfile(path):
            problems.append(f"po/{language}.po: missing")
            continue
        entries = read_po(path)
        for key in sorted(texts):
            shown = key[1].replace("\n", "\\n")
            if key not in entries:
                problems.append(f'po/{language}.po: no entry for "{shown}"')
                continue
            text, fuzzy, line = entries[key]
            if fuzzy:
                problems.append(f'po/{language}.po:{line}: "{shown}" is fuzzy')
            if not text:
                problems.append(f'po/{language}.po:{line}: "{shown}" has no text')
            elif placeholders(text) != placeholders(key[1]):
                wanted = " ".join(sorted(placeholders(key[1]).elements())) or "none"
                problems.append(f'po/{language}.po:{line}: "{shown}" must keep its placeholders ({wanted})')
        for key in sorted(set(entries) - texts):
            if not key[0]:
                shown = key[1].replace("\n", "\\n")
                problems.append(f'po/{language}.po:{entries[key][2]}: "{shown}" is no longer a text of the game')
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.dirname(HERE))
    arguments = parser.parse_args()
    problems = check(arguments.root)
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"catalogue check: {len(problems)} problem(s)", file=sys.stderr)
        return 1
    print("catalogue check: every text has both languages")
    return 0


if __name__ == "__main__":
    sys.exit(main())
