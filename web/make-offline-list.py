#!/usr/bin/env python3
"""Writes the page's service worker from its template: the list of the files the build put in the page's
folder (whatever their names) and a version made of their contents, so that a new build names a new cache.
The test scripts' folder, compressed copies (the server sends those for the plain names) and the worker
itself are left out.

    make-offline-list.py TEMPLATE PAGE-FOLDER
"""

import hashlib
import json
import os
import sys

WORKER = 'service-worker.js'
SKIPPED_FOLDERS = {'scripts'}
SKIPPED_SUFFIXES = ('.br', '.gz')


def page_files(folder):
    files = []
    for root, folders, names in os.walk(folder):
        if root == folder:
            folders[:] = [f for f in folders if f not in SKIPPED_FOLDERS]
        folders.sort()
        for name in sorted(names):
            relative = os.path.relpath(os.path.join(root, name), folder).replace(os.sep, '/')
            if relative == WORKER or relative.endswith(SKIPPED_SUFFIXES) or name.startswith('.'):
                continue
            files.append(relative)
    return sorted(files)


def main():
    if len(sys.argv) != 3:
        print('usage: make-offline-list.py TEMPLATE PAGE-FOLDER', file=sys.stderr)
        return 2
    template, folder = sys.argv[1:]
    files = page_files(folder)
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b'\0')
        with open(os.path.join(folder, name), 'rb') as source:
            digest.update(hashlib.sha256(source.read()).digest())
    with open(template, encoding='utf-8') as source:
        text = source.read()
    for key, value in (('@BUILD@', digest.hexdigest()[:16]), ('[] /* @FILES@ */', json.dumps(files))):
        if key not in text:
            raise ValueError(f'{template} has no {key}')
        text = text.replace(key, value)
    target = os.path.join(folder, WORKER)
    # Written only when it changes: the browser takes a changed worker for a new build.
    if os.path.exists(target):
        with open(target, encoding='utf-8') as current:
            if current.read() == text:
                return 0
    with open(target + '.tmp', 'w', encoding='utf-8') as out:
        out.write(text)
    os.replace(target + '.tmp', target)
    return 0


if __name__ == '__main__':
    sys.exit(main())
