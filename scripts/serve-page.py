#!/usr/bin/env python3
"""Serves the browser build's page: every regular file in its folder and the folders below, nothing
outside it (no link leads out), and never a folder's listing; / is index.html.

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
    candidate = os.path.realpath(os.path.join(root, *parts))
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

    def send_file(self, with_body):
        try:
            path = file_for(self.root, self.path)
        except UnicodeDecodeError:
            path = None
        if path is None:
            self.send_error(404, 'Not found')
            return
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
                self.send_header('Cache-Control', 'no-cache')
                self.end_headers()
                return
            self.send_response(200)
            self.send_header('Content-Type', TYPES.get(os.path.splitext(path)[1].lower(), 'application/octet-stream'))
            self.send_header('Content-Length', str(size))
            self.send_header('Last-Modified', modified)
            # A rebuilt page is fetched again, never taken from the browser's cache unasked.
            self.send_header('Cache-Control', 'no-cache')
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
