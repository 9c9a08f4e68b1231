#!/usr/bin/env python3
"""Writes the page folder from the linked program: luckyreels.js, .wasm and .data and the page's script
(its words, luckyreels-texts.js, in front of it) under names that carry a hash of their contents (an old .wasm never meets a new .js: index.html names
the set it belongs to), index.html naming them with their sizes, favicon.ico from the game's icons, and
the web app manifests (Chinese and English) and the installed page's icons (icons/, made by make-icons.py into PAGE-ICONS-FOLDER),
beside every file its brotli (.br) and gzip (.gz) form for the server to send. What an older build left
in the folder goes; scripts/ and the service worker (written after this, by make-offline-list.py) stay. Usage:
    finish-page.py PROGRAM-FOLDER WEB-SOURCE-FOLDER ICONS-FOLDER PAGE-FOLDER [PAGE-ICONS-FOLDER]"""
import gzip
import hashlib
import json
import os
import pathlib
import shutil
import struct
import subprocess
import sys

program, web, icons, page = (pathlib.Path(argument) for argument in sys.argv[1:5])
page_icons = pathlib.Path(sys.argv[5]) if len(sys.argv) > 5 else None
KEPT = {"scripts", "service-worker.js"}
PAGE_SCRIPT = '<script src="luckyreels-page.js"></script>'
ICON_SIZES = (16, 32, 48)


def hashed_name(stem, suffix, contents):
    return f"{stem}.{hashlib.sha256(contents).hexdigest()[:16]}{suffix}"


def favicon():
    # An .ico whose images are PNGs, which every browser reads.
    images = [(size, (icons / f"luckyreels-{size}.png").read_bytes()) for size in ICON_SIZES]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b""
    for size, image in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return header + entries + b"".join(image for _, image in images)


written = {}
files = {}
for kind, suffix in (("js", ".js"), ("wasm", ".wasm"), ("data", ".data")):
    contents = (program / f"luckyreels{suffix}").read_bytes()
    name = hashed_name("luckyreels", suffix, contents)
    written[name] = contents
    files[kind] = {"name": name, "size": len(contents)}
page_script = (web / "luckyreels-texts.js").read_bytes() + (web / "luckyreels-page.js").read_bytes()
page_script_name = hashed_name("luckyreels-page", ".js", page_script)
written[page_script_name] = page_script
written["favicon.ico"] = favicon()
for manifest in ("luckyreels.webmanifest", "luckyreels.en.webmanifest"):
    written[manifest] = (web / manifest).read_bytes()
if page_icons is not None:
    for icon in sorted(page_icons.glob("*.png")):
        written["icons/" + icon.name] = icon.read_bytes()

html = (web / "index.html").read_text(encoding="utf-8")
if html.count(PAGE_SCRIPT) != 1:
    sys.exit(f"finish-page: index.html must load the page's script once as {PAGE_SCRIPT}")
table = json.dumps(files, separators=(",", ":"))
html = html.replace(PAGE_SCRIPT, f'<script id="luckyreels-files" type="application/json">{table}</script>\n'
                    f'<script src="{page_script_name}"></script>')
written["index.html"] = html.encode("utf-8")

page.mkdir(parents=True, exist_ok=True)
keep = set(written) | {name + ".br" for name in written} | {name + ".gz" for name in written}
for entry in sorted(page.rglob("*"), key=lambda path: len(path.parts), reverse=True):
    name = entry.relative_to(page).as_posix()
    if name.split("/")[0] in KEPT or name in keep:
        continue
    if entry.is_dir() and not entry.is_symlink():
        if not any(entry.iterdir()):
            entry.rmdir()
    else:
        entry.unlink()
for name, contents in written.items():
    target = page / name
    target.parent.mkdir(parents=True, exist_ok=True)
    if target.exists() and target.read_bytes() == contents and (page / (name + ".br")).exists() \
            and (page / (name + ".gz")).exists():
        continue
    for path, data in ((target, contents), (page / (name + ".gz"), gzip.compress(contents, 9, mtime=0))):
        path.with_name(path.name + ".tmp").write_bytes(data)
        os.replace(path.with_name(path.name + ".tmp"), path)
    subprocess.run(["brotli", "--quality=11", "--force", "--output=" + str(page / (name + ".br.tmp")), str(target)],
                   check=True)
    os.replace(page / (name + ".br.tmp"), page / (name + ".br"))
(page / "scripts").mkdir(exist_ok=True)
total = sum((page / (name + ".br")).stat().st_size for name in written if name != "index.html")
print(f"finish-page: {len(written)} files, {total} bytes in brotli besides index.html")
