#!/usr/bin/env python3
"""publish_web_test.py ICON_TOOL PLAYER: a build as it is published, fetched by a browser from the site server."""
import gzip
import http.client
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')
from site_server import start, stop
ICON_TOOL = sys.argv.pop(1) if len(sys.argv) > 1 else ''
PLAYER = sys.argv.pop(1) if len(sys.argv) > 1 else ''

# A built game: code that packs well, and a module of random bytes that does not.
BUILT = {'js': b'var game = 1;\n' * 400, 'wasm': os.urandom(6000), 'data': b'\0' * 3000}


class PublishedSite(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix='zubo-publish-')
        game = os.path.join(cls.work, 'game')
        os.makedirs(game)
        for kind, data in BUILT.items():
            with open(os.path.join(game, 'index.' + kind), 'wb') as f:
                f.write(data)
        cls.site = os.path.join(cls.work, 'site')
        subprocess.run([sys.executable, os.path.join(ROOT, 'tools', 'publish-web.py'), game, os.path.join(ROOT, 'web'),
                        ICON_TOOL, os.path.join(ROOT, 'packaging', 'zubo.svg'), PLAYER, cls.site], check=True, stdout=subprocess.DEVNULL)
        cls.server = start(cls.site)

    @classmethod
    def tearDownClass(cls):
        stop(cls.server)
        shutil.rmtree(cls.work)

    def get(self, path):
        conn = http.client.HTTPConnection('127.0.0.1', self.server.server_address[1], timeout=5)
        conn.request('GET', path, headers={'Accept-Encoding': 'gzip'})
        response = conn.getresponse()
        body = response.read()
        conn.close()
        if response.getheader('Content-Encoding') == 'gzip':
            body = gzip.decompress(body)
        return response, body

    def files(self):
        _, page = self.get('/')
        found = re.search(rb'<script id="files" type="application/json">(.*?)</script>', page, re.S)
        self.assertIsNotNone(found, 'the page names the game files')
        return json.loads(found.group(1))

    def test_the_game_files_the_page_names_are_kept_by_the_browser_for_good(self):
        for kind, entry in self.files().items():
            with self.subTest(kind=kind):
                response, body = self.get('/' + entry['url'])
                self.assertEqual(response.status, 200)
                self.assertEqual(body, BUILT[kind])
                self.assertEqual(entry['size'], len(BUILT[kind]))
                self.assertEqual(response.getheader('Cache-Control'), 'public, max-age=31536000, immutable')

    def test_what_packs_well_is_sent_gzipped_and_what_does_not_as_it_is(self):
        files = self.files()
        for path, zipped in [('/', True), ('/' + files['js']['url'], True), ('/' + files['wasm']['url'], False)]:
            with self.subTest(path=path):
                response, _ = self.get(path)
                self.assertEqual(response.getheader('Content-Encoding') == 'gzip', zipped)

    def test_the_manifest_shows_the_portrait_menu_as_a_narrow_screenshot_of_its_real_size(self):
        _, body = self.get('/manifest.webmanifest')
        shots = json.loads(body)['screenshots']
        self.assertEqual(len(shots), 1)
        shot = shots[0]
        response, png = self.get('/' + shot['src'])
        self.assertEqual(response.status, 200)
        self.assertEqual(png[:8], b'\x89PNG\r\n\x1a\n')
        width, height = int.from_bytes(png[16:20], 'big'), int.from_bytes(png[20:24], 'big')
        self.assertLess(width, height, 'the game is portrait')
        self.assertEqual(shot['sizes'], '%dx%d' % (width, height))
        self.assertEqual(shot['type'], 'image/png')
        self.assertEqual(shot['form_factor'], 'narrow')


if __name__ == '__main__':
    unittest.main()
