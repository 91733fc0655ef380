#!/usr/bin/env python3
"""The site server as a browser and a careless or hostile client see it, request by request."""
import gzip
import http.client
import os
import resource
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

from site_server import SERVER, serve_web, start, stop
DEFAULT_IDLE_SECONDS = serve_web.Handler.timeout

PAGE = b'<!doctype html><title>Zubo</title>' + b' ' * 2000
# The server only picks a copy: any bytes stand for the page in brotli.
PAGE_BR = b'\x1b\xd0\x07the page in brotli'
PAGE_GZ = gzip.compress(PAGE)
WORKER = b'self;' + b' ' * 500


class SiteServer(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = tempfile.mkdtemp(prefix='zubo-site-')
        cls.outside = tempfile.mkdtemp(prefix='zubo-outside-')
        files = {'index.html': PAGE, 'index.0123456789ab.js': b'var game;', 'icon-192.png': b'\x89PNG',
                 'LICENSE.txt': b'licence text', 'sw.js': WORKER, '.hidden.js': b'secret',
                 'index.html.gz': PAGE_GZ, 'index.html.br': PAGE_BR, 'sw.js.gz': gzip.compress(WORKER)}
        for name, body in files.items():
            with open(os.path.join(cls.site, name), 'wb') as f:
                f.write(body)
        os.makedirs(os.path.join(cls.site, 'game'))
        with open(os.path.join(cls.outside, 'index.js'), 'wb') as f:
            f.write(b'outside the site')
        serve_web.Handler.timeout = 0.5  # the idle limit, short for the test
        cls.server = start(cls.site)
        cls.port = cls.server.server_address[1]

    @classmethod
    def tearDownClass(cls):
        stop(cls.server)
        shutil.rmtree(cls.site)
        shutil.rmtree(cls.outside)

    def get(self, path, headers=None, method='GET'):
        conn = http.client.HTTPConnection('127.0.0.1', self.port, timeout=5)
        conn.putrequest(method, path, skip_accept_encoding=True)  # the path goes out exactly as written
        for name, value in (headers or {}).items():
            conn.putheader(name, value)
        conn.endheaders()
        response = conn.getresponse()
        body = response.read()
        conn.close()
        return response, body

    def test_nothing_outside_the_published_files_is_served(self):
        outside = os.path.basename(self.outside)
        for path in ['/../' + outside + '/index.js', '/%2e%2e/' + outside + '/index.js', '/..%5c' + outside + '%5cindex.js',
                     '/index.html%00.png', '/.hidden.js', '/index.html.gz', '/index.html.br', '/game/', '/missing.js', '//etc/passwd']:
            with self.subTest(path=path):
                response, body = self.get(path)
                self.assertEqual(response.status, 404)
                self.assertNotIn(b'outside the site', body)
                self.assertNotIn(b'secret', body)

    def test_each_kind_of_file_has_its_type_and_caching(self):
        cases = [('/', 'text/html; charset=utf-8', 'no-cache'),
                 ('/sw.js', 'text/javascript; charset=utf-8', 'no-cache'),
                 ('/index.0123456789ab.js', 'text/javascript; charset=utf-8', 'public, max-age=31536000, immutable'),
                 ('/icon-192.png', 'image/png', 'public, max-age=86400'),
                 ('/LICENSE.txt', 'text/plain; charset=utf-8', 'no-cache')]
        for path, kind, caching in cases:
            with self.subTest(path=path):
                response, body = self.get(path)
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader('Content-Type'), kind)
                self.assertEqual(response.getheader('Cache-Control'), caching)
                self.assertEqual(int(response.getheader('Content-Length')), len(body))

    def test_the_smallest_copy_the_browser_takes(self):
        cases = [('gzip, deflate, br', 'br'), ('BR', 'br'), ('br;q=0.5, gzip;q=0.5', 'br'), ('br, gzip;q=0.5', 'br'),
                 ('br;q=0.5, gzip', 'gzip'), ('br;q=0, gzip', 'gzip'), ('gzip;q=0.2, *;q=0.4', 'br'), ('x-gzip', 'gzip'),
                 ('*', 'br'), ('*;q=0', None), ('br;q=0, gzip;q=0, identity', None), ('GZIP;Q=0', None),
                 ('br;q=x', None), ('identity', None), ('', None)]
        sent = {'br': PAGE_BR, 'gzip': PAGE_GZ, None: PAGE}
        for accepts, coding in cases:
            with self.subTest(accepts=accepts):
                response, body = self.get('/', {'Accept-Encoding': accepts} if accepts else {})
                self.assertEqual(response.getheader('Content-Encoding'), coding)
                self.assertEqual(response.getheader('Vary'), 'Accept-Encoding')
                self.assertEqual(body, sent[coding])

    def test_a_file_with_no_brotli_copy_goes_gzipped(self):
        response, body = self.get('/sw.js', {'Accept-Encoding': 'gzip, deflate, br'})
        self.assertEqual(response.getheader('Content-Encoding'), 'gzip')
        self.assertEqual(gzip.decompress(body), WORKER)

    def test_an_unchanged_file_is_answered_304_with_no_body_or_length(self):
        tags = {}
        for accepts in ['br', 'gzip', 'identity']:
            with self.subTest(accepts=accepts):
                first, _ = self.get('/', {'Accept-Encoding': accepts})
                tag = tags[accepts] = first.getheader('ETag')
                again, body = self.get('/', {'Accept-Encoding': accepts, 'If-None-Match': tag})
                self.assertEqual(again.status, 304)
                self.assertEqual(body, b'')
                self.assertIsNone(again.getheader('Content-Length'))
                self.assertEqual(again.getheader('ETag'), tag)
        self.assertEqual(len(set(tags.values())), 3, 'each encoding is a different body: %s' % tags)
        other, _ = self.get('/', {'Accept-Encoding': 'gzip', 'If-None-Match': tags['br']})
        self.assertEqual(other.status, 200, 'a tag of another encoding is no match')

    def test_idle_connections_are_closed(self):
        self.assertTrue(0 < DEFAULT_IDLE_SECONDS <= 30, 'the server closes idle connections by default')
        idle = [socket.create_connection(('127.0.0.1', self.port)) for _ in range(50)]
        try:
            deadline = time.monotonic() + 10
            for s in idle:
                s.settimeout(max(0.1, deadline - time.monotonic()))
                self.assertEqual(s.recv(1), b'', 'an idle connection is closed by the server')
        finally:
            for s in idle:
                s.close()

    def test_over_a_thousand_idle_connections_do_not_block_a_request(self):
        """The server as started, under the usual soft limit of 1024 open files."""
        _, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
        if hard < 2400:
            self.skipTest('the hard open-file limit leaves no room for so many connections')
        resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))  # this end's thousand sockets
        with socket.socket() as probe:
            probe.bind(('127.0.0.1', 0))
            port = probe.getsockname()[1]
        server = subprocess.Popen([sys.executable, SERVER, self.site, '127.0.0.1', str(port)],
                                  preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (1024, hard)),
                                  env=dict(os.environ, ZUBO_WEB_QUIET='1'))
        idle = []
        try:
            for _ in range(100):
                try:
                    socket.create_connection(('127.0.0.1', port)).close()
                    break
                except ConnectionRefusedError:
                    time.sleep(0.05)
            for _ in range(1100):  # more than the soft limit would let the server hold
                idle.append(socket.create_connection(('127.0.0.1', port)))
            time.sleep(0.5)  # the server has taken them all in
            conn = http.client.HTTPConnection('127.0.0.1', port, timeout=5)
            conn.request('GET', '/LICENSE.txt')
            response = conn.getresponse()
            self.assertEqual((response.status, response.read()), (200, b'licence text'))
            conn.close()
        finally:
            for s in idle:
                s.close()
            server.terminate()
            server.wait()

if __name__ == '__main__':
    unittest.main()
