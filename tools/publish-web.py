#!/usr/bin/env python3
"""publish-web.py GAME WEB ICON_TOOL SVG OUT: the page as it is served, in OUT.

GAME holds the built index.js, .wasm and .data; they are copied under names carrying their content hash, so
a server may let browsers keep them for good. WEB holds the page, the manifest and the service worker, which
are filled in with those names and a hash of the whole build. ICON_TOOL renders SVG into the icons. Every
file is also written gzipped beside itself where that is smaller; the sizes are printed."""
import gzip
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys

HASHED = ('js', 'wasm', 'data')
ICONS = {'icon-192.png': 192, 'icon-512.png': 512, 'apple-touch-icon.png': 180}
MASKABLE = 'icon-maskable-512.png'
# The icon's plate, which a maskable icon fills the whole square with instead.
PLATE = '<rect x="8" y="8" width="240" height="240" rx="44" fill="#111318"/>'


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def write(path, data):
    with open(path, 'wb') as f:
        f.write(data)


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
        subprocess.run([tool, svg, str(size), os.path.join(out, name)], check=True)
    masked = os.path.join(out, 'maskable.svg')
    write(masked, maskable(svg).encode())
    subprocess.run([tool, masked, '512', os.path.join(out, MASKABLE)], check=True)
    os.remove(masked)
    with open(os.path.join(out, 'favicon-32.png'), 'rb') as f:
        write(os.path.join(out, 'favicon.ico'), favicon(f.read()))
    os.remove(os.path.join(out, 'favicon-32.png'))


def main(game, web, tool, svg, out):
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
    shutil.copy(os.path.join(web, 'manifest.webmanifest'), out)

    with open(os.path.join(web, 'index.html'), encoding='utf-8') as f:
        page = f.read()
    if '@ZUBO_FILES@' not in page:
        sys.exit('publish-web: %s/index.html has no @ZUBO_FILES@ to fill in' % web)
    write(os.path.join(out, 'index.html'), page.replace('@ZUBO_FILES@', json.dumps(files)).encode())

    cached = sorted(os.listdir(out))
    build = digest(b''.join(open(os.path.join(out, n), 'rb').read() for n in cached))
    with open(os.path.join(web, 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    head = 'const BUILD = %s;\nconst FILES = %s;\n' % (json.dumps(build), json.dumps(['./'] + [n for n in cached if n != 'index.html']))
    write(os.path.join(out, 'sw.js'), (head + worker).encode())

    raw = packed = 0
    for name in sorted(os.listdir(out)):
        path = os.path.join(out, name)
        with open(path, 'rb') as f:
            data = f.read()
        small = gzip.compress(data, 9, mtime=0)
        size = len(data)
        if len(small) < size * 0.95:  # pictures already packed are sent as they are
            write(path + '.gz', small)
            size = len(small)
        raw += len(data)
        packed += size
        print('%-28s %9d %9d' % (name, len(data), size))
    print('%-28s %9d %9d  (build %s)' % ('total, raw and gzipped', raw, packed, build))


if __name__ == '__main__':
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])
