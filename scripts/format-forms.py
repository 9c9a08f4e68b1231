#!/usr/bin/env python3
"""Writes the scene and prefab files so that a form reads as a tree.

    format-forms.py [--check] FOLDER...

Every scene object (an object with a "name") starts a block of its own, its
members one per line; anything else that fits on one line is written on one
line ("rect": { "anchorMin": [0, 0], "anchorMax": [1, 1] }), a longer component
fills lines as a paragraph, and an array of numbers is always one line. Numbers and strings keep their text, so a file
reads back to the same content. With --check nothing is written: the files
that would change are listed and the exit status is 1.
"""

import json
import pathlib
import sys

WIDTH = 120
INDENT = "  "
SUFFIXES = (".prefab", ".scene")


class Number(str):
    """A number as the file spells it, so 0.05 stays 0.05 and 1.0 stays 1.0."""


def reject_repeats(pairs):
    keys = [key for key, _ in pairs]
    repeated = sorted({key for key in keys if keys.count(key) > 1})
    if repeated:
        raise ValueError("member written twice: " + ", ".join(repeated))
    return dict(pairs)


def read(text):
    return json.loads(text, parse_int=Number, parse_float=Number, object_pairs_hook=reject_repeats)


def scalar(value):
    if isinstance(value, Number):
        return str(value)
    return json.dumps(value, ensure_ascii=False)


def inline(value):
    if isinstance(value, dict):
        if not value:
            return "{}"
        return "{ " + ", ".join(scalar(key) + ": " + inline(item) for key, item in value.items()) + " }"
    if isinstance(value, list):
        if not value:
            return "[]"
        if all(isinstance(item, Number) for item in value):
            return "[" + ", ".join(str(item) for item in value) + "]"
        return "[ " + ", ".join(inline(item) for item in value) + " ]"
    return scalar(value)


def is_scene_object(value):
    return isinstance(value, dict) and "name" in value


def holds_scene_object(value):
    if is_scene_object(value):
        return True
    if isinstance(value, dict):
        return any(holds_scene_object(item) for item in value.values())
    if isinstance(value, list):
        return any(holds_scene_object(item) for item in value)
    return False


def write(value, depth, used):
    """The value's text starting `used` characters into a line at `depth`."""
    one_line = inline(value)
    numbers = isinstance(value, list) and all(isinstance(item, Number) for item in value)
    if numbers or not isinstance(value, (dict, list)):
        return one_line
    # One column stays free for the comma that may follow.
    if not holds_scene_object(value) and used + len(one_line) < WIDTH:
        return one_line
    if isinstance(value, dict) and not holds_scene_object(value):
        filled = fill(value, used)
        if filled:
            return filled
    inner = INDENT * (depth + 1)
    if isinstance(value, dict):
        lines = []
        for key, item in value.items():
            head = inner + scalar(key) + ": "
            lines.append(head + write(item, depth + 1, len(head)))
        return "{\n" + ",\n".join(lines) + "\n" + INDENT * depth + "}"
    lines = [inner + write(item, depth + 1, len(inner)) for item in value]
    return "[\n" + ",\n".join(lines) + "\n" + INDENT * depth + "]"


def fill(value, used):
    """Members packed into lines as a paragraph, the later lines under the first member; None when one does not fit."""
    members = [scalar(key) + ": " + inline(item) for key, item in value.items()]
    column = used + 2
    lines = []
    line = ""
    for index, member in enumerate(members):
        text = member + (" }" if index == len(members) - 1 else ",")
        if column + len(text) >= WIDTH:
            return None
        if line and column + len(line) + 1 + len(text) >= WIDTH:
            lines.append(line)
            line = text
        else:
            line = line + " " + text if line else text
    lines.append(line)
    return "{ " + ("\n" + " " * column).join(lines)


def formatted(text):
    return write(read(text), 0, 0) + "\n"


def files(folders):
    for folder in folders:
        path = pathlib.Path(folder)
        candidates = [path] if path.is_file() else sorted(path.rglob("*"))
        for candidate in candidates:
            if candidate.is_file() and candidate.suffix in SUFFIXES:
                yield candidate


def main(arguments):
    check = "--check" in arguments
    folders = [argument for argument in arguments if argument != "--check"]
    if not folders:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    changed = []
    for path in files(folders):
        text = path.read_text(encoding="utf-8")
        try:
            result = formatted(text)
        except ValueError as error:
            print(f"format-forms: {path}: {error}", file=sys.stderr)
            return 1
        if read(result) != read(text):
            print(f"format-forms: {path}: the written form would not read back the same", file=sys.stderr)
            return 1
        if result == text:
            continue
        changed.append(path)
        if not check:
            path.write_text(result, encoding="utf-8")
    for path in changed:
        print(f"format-forms: {'not formatted' if check else 'formatted'}: {path}")
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
