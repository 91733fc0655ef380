#!/usr/bin/env python3
"""Generate the two hint animations (24 looping frames each):

  assets/gfx/gfx_HintTouch/001.svg .. 024.svg
      a pointing hand that hovers, moves down, taps (a ripple ring expands
      from the fingertip and fades) and lifts again.
      viewBox "-40 -30 90 110", registration (0,0) = the touch point.

  assets/gfx/gfx_HintTouchButtons2/001.svg .. 024.svg
      the same hand tapping the game's left cell button and then its right
      one (centres x=-100 and x=+100, y=-10); the tapped button flashes and
      ripples.  viewBox "-180 -70 360 140", registration (0,0) = (180, 590)
      on the screen, between the buttons.

The hand is white with a dark outline so it reads on any background (and
can be tinted).  The outline is made nanosvg-friendly by drawing every part
of the hand twice: first with a thick dark stroke, then plain white on top,
which leaves one clean silhouette outline without internal seams.

Usage: python3 tools/make_hints.py [gfx_dir]   (standard library only)
"""
import math
import os
import sys

FRAMES = 24
OUT_W = 2.6          # outline width of the hand
DARK = "#000"
DARK_OP = "0.85"


def f(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def seg(t, a, b):
    """0 before a, 1 after b, smooth in between."""
    return smooth((t - a) / (b - a))


# ---------------------------------------------------------------- the hand
# Local coordinates: the index fingertip's touch point is (0,0), the finger
# points up, the hand hangs below and a little to the right.

HAND_PARTS = [
    '<rect x="-5" y="-1" width="10" height="38" rx="5" ry="5"/>',            # index finger
    '<rect x="3.5" y="20" width="9" height="17" rx="4.5" ry="4.5"/>',        # middle (folded)
    '<rect x="11" y="22.5" width="8.5" height="16" rx="4.25" ry="4.25"/>',   # ring (folded)
    '<rect x="18" y="25.5" width="7.5" height="14" rx="3.75" ry="3.75"/>',   # little (folded)
    '<rect x="-5" y="29" width="30.5" height="29" rx="9" ry="9"/>',          # palm
    '<ellipse cx="-8" cy="39" rx="4.6" ry="10" transform="rotate(-38 -8 39)"/>',  # thumb
]
CUFF = '<rect x="-2" y="56" width="26" height="11" rx="2" ry="2"/>'
DETAILS = ('<path d="M12,26 V31 M19,29 V33.5" fill="none" stroke="%s" '
           'stroke-opacity="0.6" stroke-width="1.2" stroke-linecap="round"/>' % DARK)


def hand(x, y, scale=1.0, press=0.0):
    """The hand with its touch point at (x, y).  press 0..1 squashes the
    finger a little (contact)."""
    sy = scale * (1 - 0.06 * press)
    sx = scale * (1 + 0.03 * press)
    parts = "".join(HAND_PARTS)
    return ('<g transform="translate(%s %s) scale(%s %s)">'
            '<g fill="%s" stroke="%s" stroke-opacity="%s" stroke-width="%s" stroke-linejoin="round">%s%s</g>'
            '<g fill="#fff">%s</g>'
            '<g fill="#e6e6e6" stroke="%s" stroke-opacity="%s" stroke-width="1.6">%s</g>'
            '<path d="M-1,62 H21" stroke="%s" stroke-opacity="0.35" stroke-width="1.2"/>'
            '%s</g>') % (
        f(x), f(y), f(sx), f(sy),
        DARK, DARK, DARK_OP, f(OUT_W * 2), parts, CUFF,
        parts,
        DARK, DARK_OP, CUFF,
        DARK,
        DETAILS)


def ripple(x, y, age, r_max=26.0):
    """Expanding ring; age 0..1 (None or outside -> nothing)."""
    if age is None or age < 0 or age > 1:
        return ""
    r = 3 + (r_max - 3) * (1 - (1 - age) ** 2)
    op = (1 - age) ** 1.3
    w = 3.2 - 2.0 * age
    out = ('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-opacity="%s" stroke-width="%s"/>'
           % (f(x), f(y), f(r), DARK, f(0.45 * op), f(w + 2)))
    out += ('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#fff" stroke-opacity="%s" stroke-width="%s"/>'
            % (f(x), f(y), f(r), f(0.95 * op), f(w)))
    if age < 0.45:  # a bright contact dot under the fingertip
        out += '<circle cx="%s" cy="%s" r="%s" fill="#fff" fill-opacity="%s"/>' % (
            f(x), f(y), f(4 + 4 * age), f(0.8 * (1 - age / 0.45)))
    return out


def svg(view, body, comment):
    x, y, w, h = view
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%d %d %d %d">\n'
            '<!-- %s -->\n%s\n</svg>\n') % (w, h, x, y, w, h, comment, body)


# ---------------------------------------------------------------- HintTouch

TOUCH_VIEW = (-40, -30, 90, 110)
HOVER = -13.0


def touch_frame(i):
    """Timeline (frames): 0-5 hover (slight bob), 6-9 move down, 10-12
    pressed, 13-18 lift, 19-23 hover.  Ripple starts at 10."""
    t = float(i)
    down = seg(t, 5.5, 9.5) - seg(t, 12.5, 18.5)
    bob = 1.2 * math.sin(2 * math.pi * i / FRAMES) * (1 - down)
    y = HOVER * (1 - down) + bob
    press = seg(t, 9, 10.5) - seg(t, 12, 13.5)
    scale = 1.0 + 0.05 * (1 - down)     # a bit bigger when nearer the viewer
    age = (t - 10) / 9.0 if 10 <= t < 19 else None
    body = ripple(0, 0, age) + hand(0, y, scale, press)
    return svg(TOUCH_VIEW, body, "HintTouch frame %d/%d, generated by tools/make_hints.py" % (i + 1, FRAMES))


# ---------------------------------------------------------------- HintTouchButtons2

# The hint stands at (180, 590) over the game's own cell buttons (rows 13-15): the left one covers
# columns 0-3, the right one columns 5-8, column 4 between them.  In the hint's coordinates the
# buttons are x -180..-20 and 20..180, y -70..50; the hand taps their centres.  The cells already draw
# the buttons and their arrows, so the hint draws only the hand, the tap's ripple and a flash that
# covers exactly the tapped button's cells.
BTN_VIEW = (-180, -70, 360, 140)
BTN_X = 100                      # a button's centre, either side of the gap column
BTN_TOP, BTN_BOTTOM = -70, 50    # rows 13-15
BTN_HALF = 80                    # four cells, half of it
TAP_Y = (BTN_TOP + BTN_BOTTOM) / 2
INSET = 3                        # the flash keeps off the cells' dark seams at the button's edge
HAND_SCALE = 0.9


def flash(cx, amount):
    """The tapped button's cells lit a little, as the cells light when pressed; amount 0..1."""
    if amount <= 0:
        return ""
    x, y = cx - BTN_HALF + INSET, BTN_TOP + INSET
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="6" ry="6" fill="#fff" fill-opacity="%s"/>'
            % (f(x), f(y), f(2 * (BTN_HALF - INSET)), f(BTN_BOTTOM - BTN_TOP - 2 * INSET), f(0.35 * amount)))


def buttons_frame(i):
    """Timeline (frames): 0-1 hover left, 1-3.5 down, 3.5-5 press left,
    5-7 lift, 7-11 travel right, 11-13.5 down, 13.5-15 press right,
    15-17 lift, 17-23(+1) travel back left (loops into frame 0)."""
    t = float(i)
    # horizontal position: left -> right between 7 and 11, back between 17 and 24
    k = seg(t, 6.5, 11) - seg(t, 17, 24)
    x = -BTN_X + 2 * BTN_X * k
    # vertical: press down at ~4 (left) and ~14 (right); travel arcs upward
    d1 = seg(t, 1, 3.5) - seg(t, 5, 7)
    d2 = seg(t, 11, 13.5) - seg(t, 15, 17)
    down = max(d1, d2)
    travel = math.sin(math.pi * k) if 6.5 <= t <= 11 or t >= 17 else 0.0
    y = TAP_Y + HOVER * (1 - down) - 10 * travel
    press = max(seg(t, 3, 4) - seg(t, 5, 6), seg(t, 13, 14) - seg(t, 15, 16))
    flash_l = seg(t, 3, 4) - seg(t, 5, 8)
    flash_r = seg(t, 13, 14) - seg(t, 15, 18)
    age_l = (t - 3.5) / 7.0 if 3.5 <= t < 10.5 else None
    age_r = (t - 13.5) / 7.0 if 13.5 <= t < 20.5 else None
    body = (flash(-BTN_X, flash_l) + flash(BTN_X, flash_r)
            + ripple(-BTN_X, TAP_Y, age_l, 34) + ripple(BTN_X, TAP_Y, age_r, 34)
            + hand(x, y, HAND_SCALE * (1 + 0.05 * (1 - down)), press))
    return svg(BTN_VIEW, body, "HintTouchButtons2 frame %d/%d, generated by tools/make_hints.py" % (i + 1, FRAMES))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    gfx = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "gfx")
    for name, fn in (("gfx_HintTouch", touch_frame), ("gfx_HintTouchButtons2", buttons_frame)):
        d = os.path.join(gfx, name)
        os.makedirs(d, exist_ok=True)
        for i in range(FRAMES):
            with open(os.path.join(d, "%03d.svg" % (i + 1)), "w") as fh:
                fh.write(fn(i))
        print("wrote %d frames to %s" % (FRAMES, os.path.normpath(d)))


if __name__ == "__main__":
    main()
