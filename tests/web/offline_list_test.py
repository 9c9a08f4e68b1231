#!/usr/bin/env python3
"""web/make-offline-list.py writes the service worker from its template: it lists whatever files the build put
in the page's folder, leaves out the test scripts, compressed copies and itself, and names a new build by
a new version only when a file changed."""

import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
LISTER = os.path.join(ROOT, 'web', 'make-offline-list.py')
TEMPLATE = os.path.join(ROOT, 'web', 'service-worker.js')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as out:
        out.write(text)


class OfflineListTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix='luckyreels-offline-')
        self.page = self.folder.name
        for name in ('index.html', 'luckyreels-page.js', 'luckyreels.3f2a9c.wasm', 'luckyreels.3f2a9c.wasm.br',
                     'luckyreels.3f2a9c.wasm.gz', 'icons/luckyreels-192.png', 'scripts/first-launch.txt'):
            write(os.path.join(self.page, name), name)

    def tearDown(self):
        self.folder.cleanup()

    def worker(self):
        subprocess.run([sys.executable, LISTER, TEMPLATE, self.page], check=True)
        path = os.path.join(self.page, 'service-worker.js')
        with open(path, encoding='utf-8') as source:
            text = source.read()
        files = json.loads(re.search(r'^const FILES = (.*);$', text, re.M).group(1))
        build = re.search(r"^const BUILD = '([0-9a-f]+)';$", text, re.M).group(1)
        return files, build, os.stat(path).st_mtime_ns

    def test_the_worker_lists_the_pages_files_and_names_the_build(self):
        files, build, written = self.worker()
        self.assertEqual(files, ['icons/luckyreels-192.png', 'index.html', 'luckyreels-page.js',
                                 'luckyreels.3f2a9c.wasm'])
        self.assertEqual(self.worker(), (files, build, written), 'the same build leaves the worker as it was')
        write(os.path.join(self.page, 'luckyreels-page.js'), 'a new build')
        files_after, build_after, _ = self.worker()
        self.assertEqual(files_after, files)
        self.assertNotEqual(build_after, build, 'a changed file makes a new build')


if __name__ == '__main__':
    unittest.main()
