#!/usr/bin/env python3
"""publish-web.py GAME WEB ICON_TOOL SVG PLAYER OUT: the page as it is served, in OUT.

GAME holds the built index.js, .wasm and .data; they are copied under names carrying their content hash, so
a server may let browsers keep them for good. WEB holds the page, the manifest and the service worker, which
are filled in with those names and a hash of the whole build. ICON_TOOL renders SVG into the icons. PLAYER,
the desktop game, takes the screenshot of its menu that the manifest shows an installer. Every file is also
written gzipped and in brotli (by the brotli program, Debian package brotli) beside itself where that is
smaller; the sizes are printed."""
import gzip
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

HASHED = ('js', 'wasm', 'data')
ICONS = {'icon-192.png': 192, 'icon-512.png': 512, 'apple-touch-icon.png': 180}
MASKABLE = 'icon-maskable-512.png'
SCREENSHOT = 'screenshot-menu.png'
SCREENSHOT_FRAME = 180  # the menu has faded in
# The icon's plate, which a maskable icon fills the whole square with instead.
PLATE = '<rect x="8" y="8" width="240" height="240" rx="44" fill="#111318"/>'


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def write(path, data):
    with open(path, 'wb') as f:
        f.write(data)


def run(command, data=None):
    """What a tool writes to its standard output; a tool that fails stops publishing, with one line."""
    try:
        return subprocess.run(command, input=data, stdout=subprocess.PIPE, check=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        sys.exit('publish-web: %s failed: %s' % (os.path.basename(command[0]), e))


def brotli(data):
    return run(['brotli', '--best', '--stdout'], data)


def favicon(png):
    # An .ico holding one PNG, which every current browser reads.
    width = 32
    header = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', width, width, 0, 0, 1, 32, len(png), 6 + 16)
    return header + entry + png


def maskable(svg):
    """The icon for a launcher that cuts its own shape: a plate to every edge, the picture inside the
    middle 80%, which every shape keeps."""
    with open(svg, encoding='utf-8') as f:
        text = f.read()
    if PLATE not in text:
        sys.exit('publish-web: %s has no plate %s to fill the maskable icon with' % (svg, PLATE))
    body = text.replace(PLATE, '')
    start = body.index('>', body.index('<svg')) + 1
    end = body.rindex('</svg>')
    return (body[:start] + '\n<rect width="256" height="256" fill="#111318"/>\n' +
            '<g transform="translate(128 128) scale(0.8) translate(-128 -128)">' + body[start:end] + '</g>\n' + body[end:])


def icons(tool, svg, out):
    for name, size in list(ICONS.items()) + [('favicon-32.png', 32)]:
        run([tool, svg, str(size), os.path.join(out, name)])
    masked = os.path.join(out, 'maskable.svg')
    write(masked, maskable(svg).encode())
    run([tool, masked, '512', os.path.join(out, MASKABLE)])
    os.remove(masked)
    with open(os.path.join(out, 'favicon-32.png'), 'rb') as f:
        write(os.path.join(out, 'favicon.ico'), favicon(f.read()))
    os.remove(os.path.join(out, 'favicon-32.png'))


def png_size(path):
    with open(path, 'rb') as f:
        head = f.read(24)
    if head[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit('publish-web: %s is not a PNG picture' % path)
    return struct.unpack('>II', head[16:24])


def screenshot(player, out):
    """The menu as the game draws it, listed in the manifest with its real size."""
    path = os.path.join(out, SCREENSHOT)
    with tempfile.TemporaryDirectory(prefix='zubo-publish-') as store:
        run([player, '--headless', '--seed', '1', '--store', store, '--frames', str(SCREENSHOT_FRAME),
             '--screenshot', '%d:%s' % (SCREENSHOT_FRAME, path)])
    width, height = png_size(path)
    return {'src': SCREENSHOT, 'sizes': '%dx%d' % (width, height), 'type': 'image/png',
            'form_factor': 'narrow' if width < height else 'wide', 'label': 'The menu of Zubo'}


def main(game, web, tool, svg, player, out):
    if not shutil.which('brotli'):
        sys.exit('publish-web: the brotli program is missing: install the Debian package brotli (scripts/setup web)')
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    files = {}
    for kind in HASHED:
        with open(os.path.join(game, 'index.' + kind), 'rb') as f:
            data = f.read()
        name = 'index.%s.%s' % (digest(data), kind)
        write(os.path.join(out, name), data)
        files[kind] = {'url': name, 'size': len(data)}
    icons(tool, svg, out)
    with open(os.path.join(web, 'manifest.webmanifest'), encoding='utf-8') as f:
        manifest = json.load(f)
    manifest['screenshots'] = [screenshot(player, out)]
    write(os.path.join(out, 'manifest.webmanifest'), (json.dumps(manifest, indent=2, ensure_ascii=False) + '\n').encode())

    with open(os.path.join(web, 'index.html'), encoding='utf-8') as f:
        page = f.read()
    if '@ZUBO_FILES@' not in page:
        sys.exit('publish-web: %s/index.html has no @ZUBO_FILES@ to fill in' % web)
    write(os.path.join(out, 'index.html'), page.replace('@ZUBO_FILES@', json.dumps(files)).encode())

    cached = sorted(os.listdir(out))
    build = digest(b''.join(open(os.path.join(out, n), 'rb').read() for n in cached))
    with open(os.path.join(web, 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    # The screenshot is for an installer online, not for play offline.
    offline = ['./'] + [n for n in cached if n not in ('index.html', SCREENSHOT)]
    head = 'const BUILD = %s;\nconst FILES = %s;\n' % (json.dumps(build), json.dumps(offline))
    write(os.path.join(out, 'sw.js'), (head + worker).encode())

    raw = zipped = squeezed = 0
    for name in sorted(os.listdir(out)):
        path = os.path.join(out, name)
        with open(path, 'rb') as f:
            data = f.read()
        small = gzip.compress(data, 9, mtime=0)
        if len(small) < len(data) * 0.95:  # pictures already packed are sent as they are
            smaller = brotli(data)
            write(path + '.gz', small)
            write(path + '.br', smaller)
        else:
            small = smaller = data
        raw += len(data)
        zipped += len(small)
        squeezed += len(smaller)
        print('%-28s %9d %9d %9d' % (name, len(data), len(small), len(smaller)))
    print('%-28s %9d %9d %9d  (build %s)' % ('total: raw, gzip, brotli', raw, zipped, squeezed, build))


if __name__ == '__main__':
    if len(sys.argv) != 7:
        sys.exit(__doc__)
    main(*sys.argv[1:])
