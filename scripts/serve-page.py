#!/usr/bin/env python3
"""Serves the browser build's page: every regular file in its folder and the folders below, nothing
outside it (no link leads out), and never a folder's listing; / is index.html. A file with a brotli
(NAME.br) or gzip (NAME.gz) form beside it goes out in that form to a browser that accepts it, with
Content-Encoding; a file whose name carries its hash may be kept by the browser for good.

    serve-page.py [--quiet] FOLDER ADDRESS PORT

PORT 0 takes a free port. The line "serving http://ADDRESS:PORT/" on standard output says it listens.
"""

import argparse
import email.utils
import http.server
import os
import shutil
import socket
import stat
import sys
import re
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.txt': 'text/plain; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
    '.css': 'text/css; charset=utf-8',
}


# luckyreels.0123456789abcdef.wasm: the build names these after their contents.
HASHED = re.compile(r'\.[0-9a-f]{16}\.[a-z]+$')
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    accepted = set()
    for item in (header or '').split(','):
        name, _, parameters = item.strip().partition(';')
        quality = 1.0
        for parameter in parameters.split(';'):
            key, _, value = parameter.strip().partition('=')
            if key.strip() == 'q':
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if name.strip() and quality > 0:
            accepted.add(name.strip().lower())
    return accepted


def file_for(root, request_path):
    """The real path of the regular file that request_path names inside root, or None."""
    path = urllib.parse.unquote(request_path.split('?', 1)[0].split('#', 1)[0], errors='strict')
    if path == '/':
        path = '/index.html'
    if not path.startswith('/') or '\0' in path or '\\' in path:
        return None
    parts = path[1:].split('/')
    # "a/" names a folder, "a//b" and "a/../b" are not a plain path to a file.
    if any(part in ('', '.', '..') for part in parts):
        return None
    return regular_inside(root, os.path.join(root, *parts))


def regular_inside(root, path):
    """The real path of path when it is a regular file inside root, else None."""
    candidate = os.path.realpath(path)
    if os.path.commonpath([root, candidate]) != root:
        return None
    try:
        mode = os.stat(candidate).st_mode
    except OSError:
        return None
    return candidate if stat.S_ISREG(mode) else None


class IPv6Server(http.server.ThreadingHTTPServer):
    address_family = socket.AF_INET6


class PageHandler(http.server.BaseHTTPRequestHandler):
    root = ''
    quiet = False
    server_version = 'luckyreels-page'
    sys_version = ''

    def send_caching(self, path, forms):
        if forms:
            self.send_header('Vary', 'Accept-Encoding')
        if HASHED.search(os.path.basename(path)):
            self.send_header('Cache-Control', 'public, max-age=31536000, immutable')
        else:
            # A rebuilt page is fetched again, never taken from the browser's cache unasked.
            self.send_header('Cache-Control', 'no-cache')

    def send_file(self, with_body):
        try:
            path = file_for(self.root, self.path)
        except UnicodeDecodeError:
            path = None
        if path is None:
            self.send_error(404, 'Not found')
            return
        accepted = accepted_encodings(self.headers.get('Accept-Encoding'))
        # Each compressed form is a file of the page too: none that links out of it.
        forms = [(name, regular_inside(self.root, path + suffix)) for name, suffix in ENCODINGS]
        forms = [(name, form) for name, form in forms if form is not None]
        encoding = None
        source = None
        for name, form in forms:
            if name in accepted:
                try:
                    source = open(form, 'rb')
                    encoding = name
                    break
                except OSError:
                    pass
        if source is None:
            try:
                source = open(path, 'rb')
            except OSError:
                self.send_error(404, 'Not found')
                return
        with source:
            size = os.fstat(source.fileno()).st_size
            # The service worker's copy of a file the page has just downloaded is a check, not a second download.
            modified = email.utils.formatdate(int(os.fstat(source.fileno()).st_mtime), usegmt=True)
            if self.headers.get('If-Modified-Since') == modified:
                self.send_response(304)
                self.send_header('Last-Modified', modified)
                self.send_caching(path, forms)
                self.end_headers()
                return
            self.send_response(200)
            self.send_header('Content-Type', TYPES.get(os.path.splitext(path)[1].lower(), 'application/octet-stream'))
            self.send_header('Content-Length', str(size))
            if encoding:
                self.send_header('Content-Encoding', encoding)
            self.send_header('Last-Modified', modified)
            self.send_caching(path, forms)
            self.end_headers()
            if with_body:
                shutil.copyfileobj(source, self.wfile)

    def do_GET(self):
        self.send_file(True)

    def do_HEAD(self):
        self.send_file(False)

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description='Serves the browser build\'s page folder.')
    parser.add_argument('--quiet', action='store_true', help='log no requests')
    parser.add_argument('folder')
    parser.add_argument('address')
    parser.add_argument('port', type=int)
    arguments = parser.parse_args()
    root = os.path.realpath(arguments.folder)
    if not os.path.isfile(os.path.join(root, 'index.html')):
        print(f'serve-page: no index.html in {root}', file=sys.stderr)
        return 2
    PageHandler.root = root
    PageHandler.quiet = arguments.quiet
    address = arguments.address.strip('[]')
    server_class = IPv6Server if ':' in address else http.server.ThreadingHTTPServer
    with server_class((address, arguments.port), PageHandler) as server:
        host, port = server.server_address[:2]
        shown = f'[{host}]' if ':' in host else host
        print(f'serving http://{shown}:{port}/', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
