#!/usr/bin/env python3
"""Generate the 40 Zubo face pictures: assets/gfx/gfx_zubo{S}_{E}.svg.

S = face set 0..7, E = emotion 1..5 (1 normal, 2 good, 3 bad, 4 happy, 5 sad).

Every picture is drawn white / light so the game can tint it by per-channel
multiplication; the features (eyes, mouth, brows, outline) are black so they
stay dark under any tint.  viewBox "-20 -20 40 40", registration at (0,0) =
the centre of the cell the face sits on.  Only SVG that nanosvg (SDL2_image's
built-in loader) understands is used: no filters, masks, clip paths, text.

Usage: python3 tools/make_faces.py [output_dir]   (default: assets/gfx)
Standard library only.
"""
import math
import os
import sys

INK = "#000"          # feature colour (stays dark when tinted)
OUTLINE = 'stroke="#000" stroke-opacity="0.75" stroke-width="1.3" stroke-linejoin="round"'


def f(v):
    """Compact number formatting."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    if s in ("-0", ""):
        s = "0"
    return s


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


# ---------------------------------------------------------------- geometry

def ellipse_poly(cx, cy, rx, ry, n=28):
    return [(cx + rx * math.cos(2 * math.pi * i / n),
             cy + ry * math.sin(2 * math.pi * i / n)) for i in range(n)]


def clip_below(poly, x0, y0, slope):
    """Keep the part of a convex polygon below (larger y than) the line
    through (x0, y0) with the given slope."""
    return clip_below_v(poly, x0, y0, slope, slope)


def clip_below_v(poly, x0, y0, left, right):
    """Keep the part of a polygon (traced by angle, convex) below the lid
    curve made of two straight pieces meeting at (x0, y0): slope `left`
    for x < x0 and `right` for x > x0 (equal slopes = a straight line)."""
    def g(x):
        return y0 + (left if x < x0 else right) * (x - x0)

    def d(p):
        return p[1] - g(p[0])

    def cut(p, q):
        # the lid is piecewise linear: bisect for the crossing point
        lo, hi = 0.0, 1.0
        for _ in range(40):
            t = (lo + hi) / 2
            m = (p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]))
            if (d(m) >= 0) == (d(p) >= 0):
                lo = t
            else:
                hi = t
        return (p[0] + lo * (q[0] - p[0]), p[1] + lo * (q[1] - p[1]))

    out = []
    exit_pt = None
    for i in range(len(poly)):
        p, q = poly[i], poly[(i + 1) % len(poly)]
        if d(p) >= 0:
            out.append(p)
            if d(q) < 0:
                exit_pt = cut(p, q)
                out.append(exit_pt)
        elif d(q) >= 0:
            entry = cut(p, q)
            if exit_pt is not None and left != right and \
                    min(exit_pt[0], entry[0]) < x0 < max(exit_pt[0], entry[0]):
                out.append((x0, y0))  # the kink of the lid
            out.append(entry)
    return out


# ---------------------------------------------------------------- face sets
#
# Each set: body outline (path/element drawn white with a soft gradient),
# "back" decorations drawn before the body, "front" decorations drawn after
# it, eye list [(x, y, side)], eye size, mouth position/size, brow gap.
# side: -1 left eye, +1 right eye, 0 a single centred eye.

def body_circle(cx, cy, r):
    return '<circle cx="%s" cy="%s" r="%s"' % (f(cx), f(cy), f(r))


def ghost_path():
    # round top, straight sides, a hem of 3 rounded lobes
    r, cy, bottom = 14, -3, 12.5
    n = 3
    w = 2 * r / n
    # hem built from cubic scallops, right to left
    d = "M%s,%s A%s,%s 0 0 1 %s,%s L%s,%s" % (f(-r), f(cy), r, r, f(r), f(cy), f(r), f(bottom))
    x = r
    for i in range(n):
        x1 = x - w
        d += " C%s,%s %s,%s %s,%s" % (f(x - w * 0.05), f(bottom + 4.5), f(x1 + w * 0.05), f(bottom + 4.5), f(x1), f(bottom))
        x = x1
    d += " Z"
    return '<path d="%s"' % d


SETS = [
    # 0 -- Zubo classic: a round blob with a little three-hair tuft
    dict(name="blob",
         body=body_circle(0, 1, 16),
         back="",
         front=('<path d="M-1.5,-14.5 Q-4,-19 -7,-18.5 M0,-15 Q0.5,-19 -1.5,-19.1 '
                'M1.5,-14.5 Q4.5,-18.5 6.5,-17" fill="none" stroke="#000" stroke-width="1.4" '
                'stroke-linecap="round"/>'),
         eyes=[(-5.5, -1, -1), (5.5, -1, 1)], eye=2.9,
         mouth=(0, 6.5, 1.0), brow=4.2, cheeks=(9.5, 4.5)),
    # 1 -- cat: pointy ears, little nose, whiskers
    dict(name="cat",
         body=body_circle(0, 2, 15),
         back=('<polygon points="-14,-3 -12.5,-18 -3.5,-10.5" fill="#fff" %s/>'
               '<polygon points="14,-3 12.5,-18 3.5,-10.5" fill="#fff" %s/>' % (OUTLINE, OUTLINE)),
         front=('<polygon points="-11.3,-8.5 -11.6,-14.6 -6.8,-10.6" fill="#000" fill-opacity="0.55"/>'
                '<polygon points="11.3,-8.5 11.6,-14.6 6.8,-10.6" fill="#000" fill-opacity="0.55"/>'
                '<path d="M-9,4.5 L-17.5,3 M-9,6.5 L-17,7.8 M9,4.5 L17.5,3 M9,6.5 L17,7.8" '
                'stroke="#000" stroke-width="0.9" stroke-linecap="round"/>'
                '<path d="M-1.6,3.4 L1.6,3.4 L0,5 Z" fill="#000" stroke="#000" stroke-width="0.8" '
                'stroke-linejoin="round"/>'),
         eyes=[(-5.5, -0.5, -1), (5.5, -0.5, 1)], eye=2.8,
         mouth=(0, 7.6, 0.85), brow=4.0, cheeks=None),
    # 2 -- robot-ish rounded square head with an antenna and a glowing bulb
    dict(name="antenna",
         body='<rect x="-15" y="-11" width="30" height="28" rx="8" ry="8"',
         back=('<circle cx="0" cy="-16.5" r="5.5" fill="url(#h)"/>'
               '<line x1="0" y1="-11" x2="0" y2="-15" stroke="#000" stroke-opacity="0.75" stroke-width="3.2"/>'
               '<line x1="0" y1="-11" x2="0" y2="-15" stroke="#fff" stroke-width="1.2"/>'
               '<circle cx="0" cy="-16.5" r="2.6" fill="#fff" %s/>' % OUTLINE),
         front=('<circle cx="-15" cy="3" r="1.6" fill="#fff" %s/>'
                '<circle cx="15" cy="3" r="1.6" fill="#fff" %s/>' % (OUTLINE, OUTLINE)),
         eyes=[(-6, 1.5, -1), (6, 1.5, 1)], eye=3.0,
         mouth=(0, 9.5, 1.0), brow=4.2, cheeks=None),
    # 3 -- little devil: two curved horns
    dict(name="horns",
         body=body_circle(0, 2, 15),
         back=('<path d="M-11,-6 Q-16.5,-12 -14.5,-19 Q-11,-13 -5,-11.5 Z" fill="#fff" %s/>'
               '<path d="M11,-6 Q16.5,-12 14.5,-19 Q11,-13 5,-11.5 Z" fill="#fff" %s/>' % (OUTLINE, OUTLINE)),
         front="",
         eyes=[(-5.5, 0, -1), (5.5, 0, 1)], eye=2.8,
         mouth=(0, 7.5, 1.0), brow=3.9, cheeks=None, fang=True),
    # 4 -- cyclops: one big eye and a few monster spots
    dict(name="cyclops",
         body='<ellipse cx="0" cy="1.5" rx="15" ry="16"',
         back="",
         front=('<g fill="#000" fill-opacity="0.3"><circle cx="-9.5" cy="-7.5" r="1.6"/>'
                '<circle cx="-11.8" cy="-3" r="0.9"/><circle cx="10" cy="-8" r="1.2"/>'
                '<circle cx="11.5" cy="8.5" r="1.3"/><circle cx="-10.5" cy="10.5" r="0.8"/></g>'),
         eyes=[(0, -2.5, 0)], eye=6.2,
         mouth=(0, 9.2, 0.9), brow=8.6, cheeks=(8.5, 4.5)),
    # 5 -- glasses: big round spectacles
    dict(name="glasses",
         body=body_circle(0, 1, 16),
         back="",
         front=('<circle cx="-6.3" cy="-1.5" r="5.3" fill="#fff" fill-opacity="0.6" stroke="#000" stroke-width="1.7"/>'
                '<circle cx="6.3" cy="-1.5" r="5.3" fill="#fff" fill-opacity="0.6" stroke="#000" stroke-width="1.7"/>'
                '<path d="M-1.5,-2.2 Q0,-3.6 1.5,-2.2 M-11.6,-2.4 L-15.6,-3.6 M11.6,-2.4 L15.6,-3.6" '
                'fill="none" stroke="#000" stroke-width="1.5" stroke-linecap="round"/>'),
         eyes=[(-6.3, -1.5, -1), (6.3, -1.5, 1)], eye=2.3,
         mouth=(0, 8, 0.95), brow=6.2, cheeks=None, tear=(8.2, 4.4)),
    # 6 -- king: a small crown with jewels
    dict(name="crown",
         body=body_circle(0, 3, 15),
         back="",
         front=('<path d="M-8,-9 L-9.5,-18 L-4.5,-13.8 L0,-18.8 L4.5,-13.8 L9.5,-18 L8,-9 Q0,-11.5 -8,-9 Z" '
                'fill="#fff" %s/>'
                '<circle cx="0" cy="-12.8" r="1.4" fill="#000"/>'
                '<circle cx="-5.3" cy="-11.8" r="0.9" fill="#000"/>'
                '<circle cx="5.3" cy="-11.8" r="0.9" fill="#000"/>' % OUTLINE),
         eyes=[(-5.5, 1.5, -1), (5.5, 1.5, 1)], eye=2.8,
         mouth=(0, 8.8, 0.95), brow=3.9, cheeks=None),
    # 7 -- ghost: round top and a wavy hem
    dict(name="ghost",
         body=ghost_path(),
         back="",
         front="",
         eyes=[(-5.2, -3, -1), (5.2, -3, 1)], eye=3.0,
         mouth=(0, 4.5, 0.9), brow=4.3, cheeks=None),
]

EMOTIONS = {1: "normal", 2: "good", 3: "bad", 4: "happy", 5: "sad"}


# ---------------------------------------------------------------- features

def eye_open(x, y, a, highlight=True, clips=()):
    """A dark oval eye (optionally with lids cut by lines) plus a shine dot."""
    rx, ry = a * 0.78, a * 1.05
    poly = ellipse_poly(x, y, rx, ry)
    for (x0, y0, m) in clips:
        poly = clip_below(poly, x0, y0, m)
    if clips:
        out = '<polygon points="%s" fill="%s"/>' % (pts(poly), INK)
    else:
        out = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (f(x), f(y), f(rx), f(ry), INK)
    if highlight:
        hy = y - ry * 0.38
        if clips:  # keep the shine inside the visible part of the eye
            hy = max(hy, max(y0 + m * (x + rx * 0.3 - x0) for (x0, y0, m) in clips) + a * 0.35)
        out += '<circle cx="%s" cy="%s" r="%s" fill="#fff"/>' % (f(x + rx * 0.32), f(hy), f(a * 0.3))
    return out


def stroke(d, w):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % (d, INK, f(w)))


def big_eye(x, y, a, e):
    """The cyclops' single eye: a white eyeball with a dark rim and pupil."""
    rx, ry = a * 1.05, a * 1.0
    if e == 4:  # closed, smiling
        w = a * 1.05
        return stroke("M%s,%s Q%s,%s %s,%s" % (f(x - w), f(y + a * 0.3), f(x), f(y - a * 1.1),
                                              f(x + w), f(y + a * 0.3)), 2.2)
    px, py, pr = x, y + a * 0.12, a * 0.52
    if e == 5:
        py += a * 0.2
    eb = ellipse_poly(x, y, rx, ry, 36)
    pp = ellipse_poly(px, py, pr, pr, 24)
    lid = None
    if e == 3:    # lid lower in the middle ("\/")
        lid = (x, y - a * 0.05, 0.6, -0.6)
    elif e == 5:  # lid drooping on both sides ("/\")
        lid = (x, y - a * 0.75, -0.45, 0.45)
    if lid:
        eb = clip_below_v(eb, *lid)
        pp = clip_below_v(pp, *lid)
    ball = '<polygon points="%s" fill="#fff"/>' % pts(eb)
    rim = '<polygon points="%s" fill="none" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>' % (
        pts(eb), INK)
    pupil = '<polygon points="%s" fill="%s"/>' % (pts(pp), INK) if pp else ""
    shine = '<circle cx="%s" cy="%s" r="%s" fill="#fff"/>' % (f(px + pr * 0.35), f(py - pr * 0.3 + (a * 0.25 if e == 3 else 0)), f(a * 0.17))
    return ball + pupil + rim + shine


def eyes_for(s, e):
    a = s["eye"]
    out = ""
    for (x, y, side) in s["eyes"]:
        if side == 0:
            out += big_eye(x, y, a, e)
        elif e in (1, 2):
            out += eye_open(x, y, a)
        elif e == 3:  # angry: lid slants down toward the middle of the face
            out += eye_open(x, y, a, clips=[(x, y - a * 0.35, -side * 0.55)])
        elif e == 5:  # sad: lid droops toward the outside
            out += eye_open(x, y, a, clips=[(x, y - a * 0.45, side * 0.45)])
        elif e == 4:  # happy: closed ^ ^ eyes
            w = a * 0.95
            out += stroke("M%s,%s Q%s,%s %s,%s" % (f(x - w), f(y + a * 0.35), f(x), f(y - a * 1.25),
                                                  f(x + w), f(y + a * 0.35)), max(1.5, a * 0.5))
    return out


def brows_for(s, e):
    a = s["eye"]
    gap = s["brow"]
    w = max(1.3, a * 0.42) if len(s["eyes"]) > 1 else 1.8
    out = ""
    for (x, y, side) in s["eyes"]:
        by = y - gap
        half = 2.4 if side != 0 else 4.6
        if e == 3:
            if side == 0:  # V brow pressing on the lid
                by = y - a * 0.05 - 2.4
                out += stroke("M%s,%s L%s,%s L%s,%s" % (f(x - half), f(by - 0.6 * half), f(x), f(by),
                                                         f(x + half), f(by - 0.6 * half)), w)
            else:  # inner end lower
                ix = x - side * half
                ox = x + side * half
                out += stroke("M%s,%s L%s,%s" % (f(ox), f(by - 1.6), f(ix), f(by + 0.9)), w)
        elif e == 5:
            if side == 0:  # ^ brow (worried)
                out += stroke("M%s,%s Q%s,%s %s,%s" % (f(x - half), f(by + 0.8), f(x), f(by - 2.2),
                                                        f(x + half), f(by + 0.8)), w)
            else:  # inner end higher
                ix = x - side * half
                ox = x + side * half
                out += stroke("M%s,%s L%s,%s" % (f(ox), f(by + 0.6), f(ix), f(by - 1.4)), w)
    return out


def mouth_for(s, e):
    mx, my, k = s["mouth"]
    out = ""
    if e == 1:    # neutral: short, nearly straight
        w = 3.2 * k
        out = stroke("M%s,%s Q%s,%s %s,%s" % (f(mx - w), f(my), f(mx), f(my + 0.7), f(mx + w), f(my)), 1.5)
    elif e == 2:  # slight smile
        w = 4.2 * k
        out = stroke("M%s,%s Q%s,%s %s,%s" % (f(mx - w), f(my - 0.8), f(mx), f(my + 3.4 * k),
                                              f(mx + w), f(my - 0.8)), 1.6)
    elif e == 3:  # frown
        w = 4.0 * k
        out = stroke("M%s,%s Q%s,%s %s,%s" % (f(mx - w), f(my + 1.6), f(mx), f(my - 2.4 * k),
                                              f(mx + w), f(my + 1.6)), 1.7)
    elif e == 4:  # big open smile with a tongue
        w = 6.0 * k
        h = 7.5 * k
        top = my - 1.5
        out = '<path d="M%s,%s Q%s,%s %s,%s C%s,%s %s,%s %s,%s Z" fill="%s" stroke="%s" ' \
              'stroke-width="1" stroke-linejoin="round"/>' % (
                  f(mx - w), f(top), f(mx), f(top + 1.2), f(mx + w), f(top),
                  f(mx + w * 0.85), f(top + h), f(mx - w * 0.85), f(top + h), f(mx - w), f(top), INK, INK)
        out += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#fff" fill-opacity="0.45"/>' % (
            f(mx), f(top + h * 0.68), f(w * 0.45), f(h * 0.17))
        if s.get("fang"):
            out += '<path d="M%s,%s L%s,%s L%s,%s Z" fill="#fff"/>' % (
                f(mx + w * 0.25), f(top + 0.7), f(mx + w * 0.38), f(top + 2.9), f(mx + w * 0.52), f(top + 0.6))
    elif e == 5:  # downturned, a bit wobbly
        w = 3.6 * k
        out = stroke("M%s,%s C%s,%s %s,%s %s,%s" % (f(mx - w), f(my + 2.0), f(mx - w * 0.5), f(my - 1.6),
                                                    f(mx + w * 0.5), f(my - 1.6), f(mx + w), f(my + 2.0)), 1.5)
    return out


def tear_for(s, e):
    if e != 5:
        return ""
    # a drop under the outer corner of the right-most eye
    x, y, side = s["eyes"][-1]
    a = s["eye"]
    tx = x + (a * 0.6 if side else a * 1.1)
    ty = y + a * 1.2 + 1.2
    if "tear" in s:
        tx, ty = s["tear"]
    return ('<path d="M%s,%s Q%s,%s %s,%s A1.7,1.7 0 1 1 %s,%s Q%s,%s %s,%s Z" fill="#fff" '
            'stroke="#000" stroke-width="0.9" stroke-linejoin="round"/>' % (
                f(tx), f(ty), f(tx + 0.3), f(ty + 1.6), f(tx + 1.55), f(ty + 3.1),
                f(tx - 1.55), f(ty + 3.1), f(tx - 0.3), f(ty + 1.6), f(tx), f(ty)))


def cheeks_for(s, e):
    c = s.get("cheeks")
    if not c or e not in (2, 4):
        return ""
    cx, cy = c
    return ''.join('<ellipse cx="%s" cy="%s" rx="2.4" ry="1.4" fill="#000" fill-opacity="0.16"/>' % (f(x), f(cy))
                   for x in (-cx, cx))


# ---------------------------------------------------------------- assemble

DEFS = ('<defs>'
        '<radialGradient id="g" cx="42%" cy="38%" r="62%">'
        '<stop offset="0" stop-color="#fff"/><stop offset="0.6" stop-color="#fff"/>'
        '<stop offset="1" stop-color="#dcdcdc"/></radialGradient>'
        '<radialGradient id="h" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="20">'
        '<stop offset="0.55" stop-color="#fff" stop-opacity="0.5"/>'
        '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>'
        '</defs>')


def face_svg(s, e):
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="-20 -20 40 40">',
        '<!-- zubo set %s (%s), emotion %d (%s) -->' % (SETS.index(s), s["name"], e, EMOTIONS[e]),
        DEFS,
        '<circle cx="0" cy="0" r="20" fill="url(#h)"/>',   # soft glow halo
        s["back"],
        '%s fill="url(#g)" %s/>' % (s["body"], OUTLINE),
        s["front"],
        cheeks_for(s, e),
        eyes_for(s, e),
        brows_for(s, e),
        mouth_for(s, e),
        tear_for(s, e),
        '</svg>',
    ]
    return "\n".join(p for p in parts if p) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "gfx")
    os.makedirs(out_dir, exist_ok=True)
    for si, s in enumerate(SETS):
        for e in EMOTIONS:
            path = os.path.join(out_dir, "gfx_zubo%d_%d.svg" % (si, e))
            with open(path, "w") as fh:
                fh.write(face_svg(s, e))
    print("wrote %d faces to %s" % (len(SETS) * len(EMOTIONS), os.path.normpath(out_dir)))


if __name__ == "__main__":
    main()
