#!/usr/bin/env python3
"""The page's server (scripts/serve-page.py) over a browser build's folder as scripts/web.sh lays it out:
the page's files are served, in the compressed form a browser accepts, the build's other folders, listings
and links out are not."""

import os
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.request

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'serve-page.py')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as out:
        out.write(text)


class ServePageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix='luckyreels-serve-')
        build = cls.folder.name
        write(f'{build}/cmake/CMakeCache.txt', 'CMAKE_HOME_DIRECTORY:INTERNAL=/home/someone/luckyreels\n')
        write(f'{build}/cmake/compile_commands.json', '[]\n')
        write(f'{build}/host/packages/DefaultPackage/manifest.json', '{}\n')
        write(f'{build}/deps/src/libsdl2-2.26.5/README.md', 'sources\n')
        write(f'{build}/secret.txt', 'outside the page\n')
        page = f'{build}/page'
        write(f'{page}/index.html', '<!DOCTYPE html><title>page</title>\n')
        write(f'{page}/luckyreels.wasm', 'wasm')
        write(f'{page}/luckyreels.webmanifest', '{}\n')
        write(f'{page}/scripts/first-launch.txt', 'frames 3\n')
        write(f'{page}/scripts/sub/index.html', 'a folder with an index is still no listing\n')
        os.symlink('../cmake/CMakeCache.txt', f'{page}/cache-link.txt')
        os.symlink('../deps', f'{page}/deps-link')
        os.symlink('luckyreels.wasm', f'{page}/inside-link.wasm')
        os.mkfifo(f'{page}/a-fifo')
        write(f'{page}/luckyreels.0123456789abcdef.js', 'plain')
        write(f'{page}/luckyreels.0123456789abcdef.js.br', 'brotli')
        write(f'{page}/luckyreels.0123456789abcdef.js.gz', 'gzip')
        write(f'{page}/only-gzip.js', 'plain')
        write(f'{page}/only-gzip.js.gz', 'gzip')
        write(f'{page}/leaky.js', 'plain')
        os.symlink('../secret.txt', f'{page}/leaky.js.br')
        cls.server = subprocess.Popen([sys.executable, SERVER, '--quiet', page, '127.0.0.1', '0'],
                                      stdout=subprocess.PIPE, text=True)
        line = cls.server.stdout.readline()
        if not line.startswith('serving http://127.0.0.1:'):
            cls.server.kill()
            raise RuntimeError(f'the server did not start: {line!r}')
        cls.base = line.split()[1].rstrip('/')

    @classmethod
    def tearDownClass(cls):
        cls.server.kill()
        cls.server.wait()
        cls.folder.cleanup()

    def get(self, path, method='GET', headers=None, response_headers=None):
        # The path goes as written: urllib would not resolve "..", a browser would, a hand-made request need not.
        request = urllib.request.Request(self.base + path, method=method, headers=headers or {})
        try:
            with urllib.request.urlopen(request, timeout=10) as response:
                if response_headers is not None:
                    response_headers.update(response.headers.items())
                return response.status, response.headers.get('Content-Type'), response.read()
        except urllib.error.HTTPError as error:
            return error.code, error.headers.get('Content-Type'), error.read()

    def test_a_compressed_form_goes_to_a_browser_that_accepts_it(self):
        hashed = '/luckyreels.0123456789abcdef.js'
        cases = [
            (hashed, 'gzip, deflate, br', b'brotli', 'br', 'Accept-Encoding'),
            (hashed, 'br;q=0, gzip', b'gzip', 'gzip', 'Accept-Encoding'),
            (hashed, 'identity', b'plain', None, 'Accept-Encoding'),
            (hashed, None, b'plain', None, 'Accept-Encoding'),
            ('/only-gzip.js', 'br', b'plain', None, 'Accept-Encoding'),
            ('/only-gzip.js', 'br, gzip', b'gzip', 'gzip', 'Accept-Encoding'),
            # A compressed form that links out of the page is none.
            ('/leaky.js', 'br', b'plain', None, None),
            ('/index.html', 'br, gzip', b'<!DOCTYPE html><title>page</title>\n', None, None),
        ]
        for path, accept, body, encoding, vary in cases:
            with self.subTest(path=path, accept=accept):
                headers = {}
                status, served_type, served = self.get(path, headers={'Accept-Encoding': accept} if accept else {},
                                                       response_headers=headers)
                self.assertEqual(status, 200)
                self.assertEqual(served_type, 'text/javascript; charset=utf-8' if path.endswith('.js')
                                 else 'text/html; charset=utf-8')
                self.assertEqual(served, body)
                self.assertEqual(headers.get('Content-Encoding'), encoding)
                self.assertEqual(headers.get('Vary'), vary)
                self.assertEqual(headers.get('Content-Length'), str(len(body)))

    def test_a_file_named_after_its_contents_is_kept_and_the_page_is_asked_again(self):
        for path, cache in [('/luckyreels.0123456789abcdef.js', 'public, max-age=31536000, immutable'),
                            ('/index.html', 'no-cache'), ('/luckyreels.wasm', 'no-cache')]:
            with self.subTest(path=path):
                headers = {}
                self.assertEqual(self.get(path, response_headers=headers)[0], 200)
                self.assertEqual(headers.get('Cache-Control'), cache)

    def test_the_pages_files_are_served_with_their_types(self):
        cases = [
            ('/', 'text/html; charset=utf-8', b'<!DOCTYPE html><title>page</title>\n'),
            ('/index.html', 'text/html; charset=utf-8', b'<!DOCTYPE html><title>page</title>\n'),
            ('/index.html?script=first-launch.txt', 'text/html; charset=utf-8', None),
            ('/luckyreels.wasm', 'application/wasm', b'wasm'),
            ('/scripts/first-launch.txt', 'text/plain; charset=utf-8', b'frames 3\n'),
            ('/scripts/first%2Dlaunch.txt', 'text/plain; charset=utf-8', b'frames 3\n'),
            ('/inside-link.wasm', 'application/wasm', b'wasm'),
            ('/luckyreels.webmanifest', 'application/manifest+json', b'{}\n'),
        ]
        for path, content_type, body in cases:
            with self.subTest(path=path):
                status, served_type, served = self.get(path)
                self.assertEqual(status, 200)
                self.assertEqual(served_type, content_type)
                if body is not None:
                    self.assertEqual(served, body)

    def test_a_file_the_browser_has_is_checked_not_sent_again(self):
        status, _, _ = self.get('/luckyreels.wasm')
        self.assertEqual(status, 200)
        with urllib.request.urlopen(self.base + '/luckyreels.wasm', timeout=10) as response:
            modified = response.headers.get('Last-Modified')
        self.assertTrue(modified)
        cases = [(modified, 304, b''), ('Mon, 01 Jan 2001 00:00:00 GMT', 200, b'wasm')]
        for since, expected, body in cases:
            with self.subTest(since=since):
                request = urllib.request.Request(self.base + '/luckyreels.wasm', headers={'If-Modified-Since': since})
                try:
                    with urllib.request.urlopen(request, timeout=10) as response:
                        status, served = response.status, response.read()
                except urllib.error.HTTPError as error:
                    status, served = error.code, error.read()
                self.assertEqual(status, expected)
                self.assertEqual(served, body)

    def test_nothing_else_of_the_build_and_no_listing_is_served(self):
        paths = [
            '/cmake/', '/cmake/CMakeCache.txt', '/cmake/compile_commands.json',
            '/host/', '/host/packages/DefaultPackage/manifest.json',
            '/deps/', '/deps/src/libsdl2-2.26.5/README.md',
            '/scripts/', '/scripts', '/scripts/sub/', '/scripts/sub',
            '/../secret.txt', '/%2e%2e/secret.txt', '/scripts/..%2f..%2fsecret.txt', '/./index.html',
            '/scripts//first-launch.txt', '/..%5csecret.txt',
            '/cache-link.txt', '/deps-link/', '/deps-link/src/libsdl2-2.26.5/README.md',
            '/a-fifo', '/no-such-file', '/%ff',
        ]
        for path in paths:
            for method in ('GET', 'HEAD'):
                with self.subTest(path=path, method=method):
                    status, _, body = self.get(path, method)
                    self.assertEqual(status, 404)
                    self.assertNotIn(b'CMAKE_HOME_DIRECTORY', body)
                    self.assertNotIn(b'first-launch.txt', body, 'a listing names the files')


if __name__ == '__main__':
    unittest.main()
