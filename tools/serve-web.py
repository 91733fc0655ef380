#!/usr/bin/env python3
"""serve-web.py FOLDER HOST PORT: serves the published page in FOLDER.

A file's brotli or gzipped copy (NAME.br, NAME.gz) goes to browsers that take it. The page, the service
worker and the manifest are revalidated on every load; the hashed game files are kept for good; icons for a
day. A connection that sends nothing for IDLE_SECONDS is closed, so idle ones cannot hold every open file."""
import email.utils
import http.server
import os
import re
import resource
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
    '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
    '.ico': 'image/x-icon', '.txt': 'text/plain; charset=utf-8',
}
HASHED = re.compile(r'\.[0-9a-f]{12}\.[a-z]+$')
IDLE_SECONDS = 10


def encoding(accept_encoding, available):
    """Of the encodings `available` ("br", "gzip"), the one an Accept-Encoding header weighs highest above
    q=0, named or covered by "*"; brotli, the smaller, when they weigh the same. None for the file as it is."""
    weights = {}
    for item in accept_encoding.split(','):
        name, _, params = item.strip().partition(';')
        q = 1.0
        for param in params.split(';'):
            key, _, value = param.strip().partition('=')
            if key.strip().lower() == 'q':
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name.strip():
            weights[name.strip().lower()] = q
    anything = weights.get('*', 0.0)
    offered = {'br': weights.get('br', anything), 'gzip': weights.get('gzip', weights.get('x-gzip', anything))}
    best = max(available, key=lambda e: (offered[e], e == 'br'), default=None)
    return best if best and offered[best] > 0 else None


def cache_control(name):
    if HASHED.search(name):
        return 'public, max-age=31536000, immutable'
    if name.endswith('.png') or name.endswith('.ico'):
        return 'public, max-age=86400'
    return 'no-cache'


class Handler(http.server.BaseHTTPRequestHandler):
    root = '.'
    protocol_version = 'HTTP/1.1'
    timeout = IDLE_SECONDS  # per read of the socket

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)

    def target(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith('/'):
            path += 'index.html'
        parts = [p for p in path.split('/') if p]
        # Only the published files themselves: no walking out of the folder, no hidden or compressed copies.
        if not parts or any(p.startswith('.') for p in parts) or path.endswith(('.gz', '.br')):
            return None
        full = os.path.join(self.root, *parts)
        return full if os.path.isfile(full) and os.path.splitext(full)[1] in TYPES else None

    def answer(self, body):
        full = self.target()
        if not full:
            self.send_error(404)
            return
        accepts = self.headers.get('Accept-Encoding', '')
        copies = {'br': full + '.br', 'gzip': full + '.gz'}
        coding = encoding(accepts, [e for e, copy in copies.items() if os.path.isfile(copy)])
        sent = copies[coding] if coding else full
        stat = os.stat(sent)
        tag = '"%x-%x%s"' % (stat.st_mtime_ns, stat.st_size, '-' + coding if coding else '')
        unchanged = self.headers.get('If-None-Match') == tag
        self.send_response(304 if unchanged else 200)
        self.send_header('Content-Type', TYPES[os.path.splitext(full)[1]])
        self.send_header('Cache-Control', cache_control(os.path.basename(full)))
        self.send_header('ETag', tag)
        self.send_header('Last-Modified', email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('X-Content-Type-Options', 'nosniff')
        if coding:
            self.send_header('Content-Encoding', coding)
        if not unchanged:  # a 304 has no body to measure
            self.send_header('Content-Length', str(stat.st_size))
        self.end_headers()
        if body and not unchanged:
            with open(sent, 'rb') as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)

    def log_message(self, format, *args):
        if os.environ.get('ZUBO_WEB_QUIET') != '1':
            super().log_message(format, *args)


def raise_open_file_limit():
    """Idle connections wait out their timeout: the usual soft limit of 1024 open files would run out first."""
    _, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    try:
        resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    except (ValueError, OSError):
        pass


class Server(http.server.ThreadingHTTPServer):
    request_queue_size = 128  # a burst of connections waits instead of being refused


def main(folder, host, port):
    Handler.root = os.path.abspath(folder)
    raise_open_file_limit()
    server = Server((host, int(port)), Handler)
    server.daemon_threads = True
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
