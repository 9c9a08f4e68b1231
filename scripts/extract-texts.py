#!/usr/bin/env python3
"""Writes the template of every text the player reads (po/luckyreels.pot): the forms' texts, the data
assets' names and descriptions, and the Chinese string literals of game/, platform/ and app/ that are not
log lines. The msgid is the Chinese text exactly as it stands. With --check the template must already be
what it would write (so a text added without its catalogue entry fails); with --identity FILE it also
writes FILE as the Chinese catalogue, each text translated by itself.
Usage:
    extract-texts.py SOURCE-ROOT [--check] [--identity po/zh_CN.po]"""
import json
import pathlib
import re
import sys

CJK = re.compile(r"[\u3000-\u303f\u3400-\u9fff\uff00-\uffef]")
# Members of form and data files that the player reads; file names, keys and object names stay out.
FORM_MEMBERS = {"text", "paysFormat", "waitingText"}
DATA_MEMBERS = {"levelName", "describe", "Describe", "name", "Name"}
# Achievement keys' descriptions only ever reach the log.
DATA_SKIPPED = {"AchieveKeys.asset"}
CODE_FOLDERS = ("game", "platform", "app")
# What these files hold in Chinese are checks of the content and exceptions' fixed messages.
CODE_SKIPPED = {"game/Content/ValidateGameContent.cpp", "game/Core/Asset/AssetManager.h"}
# A statement that writes to the log keeps its Chinese text in either language.
LOG_CALL = re.compile(r"Log::Write\s*\(|LogWrite\s*\(|TapLoginLog::")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def add(found, text, where):
    if CJK.search(text):
        found.setdefault(text, [])
        if where not in found[text]:
            found[text].append(where)


def walk_json(value, members, where, found):
    if isinstance(value, dict):
        for key, member in value.items():
            if isinstance(member, str) and key in members:
                add(found, member, where)
            else:
                walk_json(member, members, where, found)
    elif isinstance(value, list):
        for member in value:
            walk_json(member, members, where, found)


def strip_comments(source):
    """Blanks // and /* */ comments, keeping string and character literals."""
    out = []
    i = 0
    while i < len(source):
        if source.startswith("//", i):
            end = source.find("\n", i)
            i = len(source) if end < 0 else end
        elif source.startswith("/*", i):
            end = source.find("*/", i + 2)
            end = len(source) if end < 0 else end + 2
            out.append("\n" * source.count("\n", i, end))
            i = end
        elif source[i] == '"':
            match = LITERAL.match(source, i)
            if not match:
                out.append(source[i])
                i += 1
                continue
            out.append(match.group(0))
            i = match.end()
        elif source[i] == "'":
            end = i + 1
            while end < len(source) and source[end] != "'":
                end += 2 if source[end] == "\\" else 1
            out.append(source[i : end + 1])
            i = end + 1
        else:
            out.append(source[i])
            i += 1
    return "".join(out)


def unescape(literal):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(0)), literal)


def statements(source):
    """The source's statements, split at ; { and } outside string literals."""
    start = 0
    i = 0
    while i < len(source):
        if source[i] == '"':
            match = LITERAL.match(source, i)
            i = match.end() if match else i + 1
        elif source[i] in ";{}":
            yield source[start:i]
            start = i = i + 1
        else:
            i += 1
    yield source[start:]


def code_texts(path, relative, found):
    for body in statements(strip_comments(path.read_text(encoding="utf-8"))):
        if LOG_CALL.search(body):
            continue
        pieces = list(LITERAL.finditer(body))
        run = []
        for index, piece in enumerate(pieces):
            run.append(unescape(piece.group(1)))
            following = pieces[index + 1].start() if index + 1 < len(pieces) else None
            # Adjacent literals are one string.
            if following is not None and body[piece.end() : following].strip() == "":
                continue
            add(found, "".join(run), relative)
            run = []


def collect(root):
    found = {}
    assets = root / "assets"
    for path in sorted(assets.rglob("*")):
        if path.suffix not in (".prefab", ".scene", ".asset") or not path.is_file():
            continue
        relative = path.relative_to(root).as_posix()
        document = json.loads(path.read_text(encoding="utf-8"))
        if path.suffix == ".asset":
            if path.name not in DATA_SKIPPED:
                walk_json(document, DATA_MEMBERS, relative, found)
        else:
            walk_json(document, FORM_MEMBERS, relative, found)
    for folder in CODE_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            relative = path.relative_to(root).as_posix()
            if path.suffix in (".cpp", ".h") and path.is_file() and relative not in CODE_SKIPPED:
                code_texts(path, relative, found)
    return found


def po_string(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    lines = escaped.split("\n")
    if len(lines) == 1:
        return f'"{escaped}"'
    parts = [line + "\\n" for line in lines[:-1]] + ([lines[-1]] if lines[-1] else [])
    return '""\n' + "\n".join(f'"{part}"' for part in parts)


HEADER = """# The texts of Lucky Reels that the player reads, extracted by scripts/extract-texts.py.
msgid ""
msgstr ""
"Project-Id-Version: luckyreels\\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
"""


def write_catalogue(found, identity_language=None):
    out = [HEADER if identity_language is None else HEADER + f'"Language: {identity_language}\\n"\n']
    for text, places in found.items():
        out.append("")
        out.append("#: " + " ".join(places))
        if "{" in text:
            out.append("#, no-c-format")
        out.append("msgid " + po_string(text))
        out.append("msgstr " + (po_string(text) if identity_language else '""'))
    return "\n".join(out) + "\n"


def main(arguments):
    if not arguments:
        print(__doc__, file=sys.stderr)
        return 2
    root = pathlib.Path(arguments[0])
    found = collect(root)
    template = write_catalogue(found)
    target = root / "po" / "luckyreels.pot"
    if "--check" in arguments:
        if not target.is_file() or target.read_text(encoding="utf-8") != template:
            print(f"{target} is not up to date: run scripts/extract-texts.py {root}", file=sys.stderr)
            return 1
        return 0
    target.parent.mkdir(exist_ok=True)
    target.write_text(template, encoding="utf-8")
    if "--identity" in arguments:
        identity = pathlib.Path(arguments[arguments.index("--identity") + 1])
        identity.write_text(write_catalogue(found, "zh_CN"), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
