#!/usr/bin/env python3
"""Writes the characters the browser build's fonts keep: every character of the game's texts and data
(assets, sources and the language catalogues), the common hanzi (GB 2312 level 1), and what a player types
(ASCII, Latin-1, the punctuation English uses, the full-width forms and the punctuation of GB 2312). The bold font keeps only the game's own texts and ASCII: what a
player types is drawn bold from the regular font. Usage:
    font-chars.py SOURCE-ROOT OUTPUT-TEXT OUTPUT-EMOJI OUTPUT-BOLD"""
import pathlib
import sys

root, text_out, emoji_out, bold_out = (pathlib.Path(argument) for argument in sys.argv[1:5])
SUFFIXES = {".asset", ".prefab", ".scene", ".json", ".cpp", ".h", ".txt", ".po"}
found = set()
for folder in ("assets", "game", "platform", "engine", "app", "po"):
    for path in sorted((root / folder).rglob("*")):
        if path.is_file() and path.suffix in SUFFIXES:
            found.update(path.read_text(encoding="utf-8", errors="ignore"))

ascii = {chr(c) for c in range(0x20, 0x7F)}
typed = set(ascii)
# Latin-1 (names typed in English and its neighbours) and English punctuation: dashes, quotes, the ellipsis.
typed.update(chr(c) for c in range(0xA0, 0x100))
typed.update("\u2013\u2014\u2018\u2019\u201c\u201d\u2022\u2026\u2212")
# GB 2312 row 1 (punctuation), row 3 (full-width ASCII) and rows 16-55 (level 1 hanzi).
for row in [1, 3] + list(range(16, 56)):
    for cell in range(1, 95):
        try:
            typed.add(bytes([0xA0 + row, 0xA0 + cell]).decode("gb2312"))
        except UnicodeDecodeError:
            pass
chars = {c for c in found | typed if ord(c) >= 0x20 and c not in "\x7f"}


def is_emoji(c):
    o = ord(c)
    return 0x1F000 <= o <= 0x1FAFF or 0x2600 <= o <= 0x27BF or o in (0x2B50, 0x2B55, 0xFE0F)


text_out.write_text("".join(sorted(chars)), encoding="utf-8")
emoji_out.write_text("".join(sorted(c for c in chars if is_emoji(c))), encoding="utf-8")
bold_out.write_text("".join(sorted(c for c in (found & chars) | ascii if not is_emoji(c))), encoding="utf-8")
