#!/usr/bin/env python3
"""Copies the assets folder with every picture of the package turned into a palette PNG (pngquant), so
that the browser's download is smaller; a picture the palette would spoil (below the quality floor) or
not shrink stays as it is. The copy is then packed like the desktop's package. Usage:
    small-pictures.py SOURCE-ASSETS OUTPUT-ASSETS"""
import os
import pathlib
import shutil
import subprocess
import sys

source, output = (pathlib.Path(argument) for argument in sys.argv[1:3])
# Close enough that the game looks the same: the floor is where banding starts to show on the gradients.
QUALITY = "85-100"
if output.exists():
    shutil.rmtree(output)
shutil.copytree(source, output)
kept = 0
shrunk = 0
for path in sorted((output / "DefaultPackage").rglob("*.png")):
    result = subprocess.run(["pngquant", "--quality=" + QUALITY, "--speed=1", "--strip", "--skip-if-larger",
                             "--force", "--output", str(path), "--", str(path)], stderr=subprocess.PIPE)
    # 98: not smaller; 99: below the quality floor. Both leave the file untouched.
    if result.returncode in (98, 99):
        kept += 1
    elif result.returncode == 0:
        shrunk += 1
    else:
        sys.stderr.write(result.stderr.decode(errors="replace"))
        sys.exit(f"small-pictures: pngquant failed on {path}")
before = sum(p.stat().st_size for p in (source / "DefaultPackage").rglob("*.png"))
after = sum(p.stat().st_size for p in (output / "DefaultPackage").rglob("*.png"))
print(f"small-pictures: {shrunk} pictures in a palette, {kept} kept, {before} -> {after} bytes")
os.utime(output)
