#!/usr/bin/env python3
"""web/finish-page.py writes the page folder: index.html names the hashed set of the program it was built
with and their sizes, each file lies beside a brotli and a gzip form holding the same bytes, favicon.ico holds
the game's icons, the manifest and the installed page's icons are in it, and a rebuild leaves no file of the
build before it (scripts/ and the service worker stay)."""

import gzip
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')
FINISH = os.path.join(ROOT, 'web', 'finish-page.py')
WEB = os.path.join(ROOT, 'web')
ICONS = os.path.join(ROOT, 'assets', 'Icons')


@unittest.skipUnless(shutil.which('brotli'), 'needs brotli (package brotli)')
class FinishPageTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix='luckyreels-finish-')
        self.program = os.path.join(self.folder.name, 'program')
        self.page = os.path.join(self.folder.name, 'page')
        os.makedirs(self.program)

    def tearDown(self):
        self.folder.cleanup()

    def build(self, version, icons=('luckyreels-192.png',)):
        for suffix in ('js', 'wasm', 'data'):
            with open(os.path.join(self.program, 'luckyreels.' + suffix), 'wb') as out:
                out.write(f'{suffix} of build {version} '.encode() * 50)
        self.page_icons = os.path.join(self.folder.name, 'page-icons')
        shutil.rmtree(self.page_icons, ignore_errors=True)
        os.makedirs(self.page_icons)
        for icon in icons:
            with open(os.path.join(self.page_icons, icon), 'wb') as out:
                out.write(f'{icon} of build {version}'.encode())
        subprocess.run([sys.executable, FINISH, self.program, WEB, ICONS, self.page, self.page_icons], check=True,
                       stdout=subprocess.DEVNULL)
        with open(os.path.join(self.page, 'index.html'), encoding='utf-8') as page:
            html = page.read()
        table = re.search(r'<script id="luckyreels-files" type="application/json">(.*?)</script>', html)
        self.assertIsNotNone(table, 'index.html carries the file table')
        return html, json.loads(table.group(1))

    def read(self, name):
        with open(os.path.join(self.page, name), 'rb') as source:
            return source.read()

    def test_the_page_names_the_set_it_was_built_with(self):
        _, files = self.build(1)
        for kind in ('js', 'wasm', 'data'):
            with self.subTest(kind=kind):
                with open(os.path.join(self.program, 'luckyreels.' + kind), 'rb') as source:
                    contents = source.read()
                name = files[kind]['name']
                self.assertEqual(name, f'luckyreels.{hashlib.sha256(contents).hexdigest()[:16]}.{kind}')
                self.assertEqual(files[kind]['size'], len(contents))
                self.assertEqual(self.read(name), contents)

    def test_every_file_has_its_compressed_forms(self):
        html, files = self.build(1)
        page_script = re.search(r'<script src="(luckyreels-page\.[0-9a-f]{16}\.js)"></script>', html)
        self.assertIsNotNone(page_script, 'index.html loads the page script under its hashed name')
        names = [entry['name'] for entry in files.values()] + [page_script.group(1), 'index.html', 'favicon.ico',
                                                              'luckyreels.webmanifest', 'icons/luckyreels-192.png']
        for name in names:
            with self.subTest(name=name):
                plain = self.read(name)
                self.assertEqual(gzip.decompress(self.read(name + '.gz')), plain)
                unpacked = subprocess.run(['brotli', '--decompress', '--stdout', os.path.join(self.page, name + '.br')],
                                          check=True, stdout=subprocess.PIPE).stdout
                self.assertEqual(unpacked, plain)

    def test_the_favicon_holds_the_games_icons(self):
        self.build(1)
        icon = self.read('favicon.ico')
        reserved, kind, count = struct.unpack_from('<HHH', icon)
        self.assertEqual((reserved, kind), (0, 1))
        sizes = []
        for index in range(count):
            width, _, _, _, _, _, length, offset = struct.unpack_from('<BBBBHHII', icon, 6 + 16 * index)
            with open(os.path.join(ICONS, f'luckyreels-{width}.png'), 'rb') as source:
                self.assertEqual(icon[offset:offset + length], source.read())
            sizes.append(width)
        self.assertEqual(sizes, [16, 32, 48])

    def test_a_rebuild_leaves_nothing_of_the_old_build_but_the_scripts(self):
        _, old = self.build(1)
        os.makedirs(os.path.join(self.page, 'scripts'), exist_ok=True)
        with open(os.path.join(self.page, 'scripts', 'mine.txt'), 'w', encoding='utf-8') as out:
            out.write('frames 1\n')
        with open(os.path.join(self.page, 'service-worker.js'), 'w', encoding='utf-8') as out:
            out.write('// the worker of build 1\n')
        html, new = self.build(2, icons=('luckyreels-512.png',))
        for kind in ('js', 'wasm', 'data'):
            with self.subTest(kind=kind):
                self.assertNotEqual(old[kind]['name'], new[kind]['name'])
                for suffix in ('', '.br', '.gz'):
                    self.assertFalse(os.path.exists(os.path.join(self.page, old[kind]['name'] + suffix)))
        left = set(os.listdir(self.page))
        expected = {'scripts', 'index.html', 'favicon.ico', 'luckyreels.webmanifest', 'luckyreels.en.webmanifest'}
        expected |= {entry['name'] for entry in new.values()}
        expected |= set(re.findall(r'luckyreels-page\.[0-9a-f]{16}\.js', html))
        compressed = {name + suffix for name in expected - {'scripts'} for suffix in ('.br', '.gz')}
        self.assertEqual(left, expected | compressed | {'icons', 'service-worker.js'})
        self.assertEqual(os.listdir(os.path.join(self.page, 'scripts')), ['mine.txt'])
        self.assertEqual(sorted(os.listdir(os.path.join(self.page, 'icons'))),
                         ['luckyreels-512.png', 'luckyreels-512.png.br', 'luckyreels-512.png.gz'])


if __name__ == '__main__':
    unittest.main()
