#!/usr/bin/env python3
"""Draws every picture of Orvalin as SVG (Tiny 1.2 features only, as Qt Svg renders them).

Run from anywhere:  python3 assets/draw_pictures.py
The SVG files are written next to this script (panel/, about/, manual/, app/) and committed;
the build only packs them into the resource library. Edit the drawing here, never the output.

One light source everywhere: from the top left. Highlights go on top/left edges, shadows on
bottom/right edges. All coordinates are whole pixels so the pictures are crisp at 1:1.
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------- palette
LCD_BG = "#0b0f0a"
LCD_LIT = "#9dff3c"
LCD_GHOST = "#1b2617"
LCD_LEGEND = "#5e9a2a"  # printed on the glass, not a segment
INK = "#e6e6e6"  # primary printed labels
INK_ALT = "#ff9d2e"  # Trainer roles
INK_DIM = "#9ea3a9"  # secondary print (brand line, small notes)
WELL = "#141518"  # the hole a key sits in
FONT = "DejaVu Sans"

# ---------------------------------------------------------------- layout (main panel)
BUTTONS = {  # n: (x, y, w, h)
    1: (11, 152, 42, 42),
    2: (54, 152, 42, 42),
    3: (97, 152, 42, 42),
    4: (144, 152, 42, 42),
    5: (30, 124, 43, 17),
    6: (122, 124, 43, 17),
    7: (192, 108, 21, 21),
    8: (192, 84, 21, 21),
    9: (192, 62, 21, 21),
    10: (192, 37, 21, 21),
    11: (257, 201, 13, 13),
    12: (332, 17, 13, 13),
}
SLIDER = (320, 161, 26, 54)
TUTOR = (288, 145, 28, 20)
LCD = (28, 44, 142, 66)  # the glass: x 28..170, y 44..110
SOUND_AT = (33, 50)
VOL_AT = (33, 62)
BAR_AT = (50, 64)
BEAT_AT = (93, 62)
LAMP_AT = (120, 83)
METER_AT = (147, 51)
TUPLET_AT = (147, 66)
COUNTER1 = (33, 75, 60, 31)

# knob tops inside the slider frame, for positions 0 (Stop) .. 3 (A440); knob is 9 px tall
SLIDER_KNOB_TOP = {0: 41, 1: 30, 2: 19, 3: 8}


# ---------------------------------------------------------------- svg document helper
class Doc:
    """Collects gradient definitions (deduplicated by id) and body elements."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = {}
        self.parts = []

    def lin(self, gid, stops, x1=0, y1=0, x2=0, y2=1):
        if gid not in self.defs:
            s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
            self.defs[gid] = (
                f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}'
                "</linearGradient>"
            )
        return f"url(#{gid})"

    def rad(self, gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        if gid not in self.defs:
            s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
            fx = cx if fx is None else fx
            fy = cy if fy is None else fy
            self.defs[gid] = (
                f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}" fx="{fx}" fy="{fy}">'
                f"{s}</radialGradient>"
            )
        return f"url(#{gid})"

    def add(self, s):
        self.parts.append(s)

    def text(self):
        d = "".join(self.defs[k] for k in sorted(self.defs))
        body = "\n".join(self.parts)
        return (
            '<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'width="{self.w}" height="{self.h}" viewBox="0 0 {self.w} {self.h}">\n'
            f"<defs>{d}</defs>\n{body}\n</svg>\n"
        )


def rect(x, y, w, h, fill, rx=0, extra=""):
    r = f' rx="{rx}"' if rx else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}"{r} fill="{fill}"{extra}/>'


def crisp_rect(x, y, w, h, fill, extra=""):
    return rect(x, y, w, h, fill, extra=' shape-rendering="crispEdges"' + extra)


def label(x, y, s, size=9, fill=INK, anchor="start", bold=True, extra=""):
    weight = "bold" if bold else "normal"
    s = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return (
        f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" '
        f'font-weight="{weight}" fill="{fill}" text-anchor="{anchor}"{extra}>{s}</text>'
    )


# ---------------------------------------------------------------- LCD pixel font
# Glyphs of the display's dot-matrix characters, '#' = lit pixel. Rows 0..6 sit on the
# baseline, row 7 is the descender.
GLYPHS = {
    "0": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": ["..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."],
    "i": [".#.", ".#.", "##.", ".#.", ".#.", ".#.", "###"],  # narrow one in names
    "/": ["...#", "...#", "..#.", "..#.", ".#..", ".#..", "#..."],
    " ": ["..", "..", "..", "..", "..", "..", ".."],
    "m": [".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"],
    "e": ["....", "....", ".##.", "#..#", "####", "#...", ".###"],
    "t": [".#.", ".#.", "###", ".#.", ".#.", ".#.", "..#"],
    "r": ["...", "...", "#.#", "##.", "#..", "#..", "#.."],
    "o": ["....", "....", ".##.", "#..#", "#..#", "#..#", ".##."],
    "w": [".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."],
    "d": ["...#", "...#", ".###", "#..#", "#..#", "#..#", ".###"],
    "b": ["#...", "#...", "###.", "#..#", "#..#", "#..#", "###."],
    "n": ["....", "....", "###.", "#..#", "#..#", "#..#", "#..#"],
    "g": ["....", "....", ".###", "#..#", "#..#", ".###", "...#", ".##."],
    "u": ["....", "....", "#..#", "#..#", "#..#", "#..#", ".###"],
    "v": [".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "l": ["##.", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "z": ["....", "....", "####", "..#.", ".#..", "#...", "####"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
}


def glyph_text_width(s):
    return sum(len(GLYPHS[c][0]) for c in s) + len(s) - 1


def pixel_text(x, y, s, fill):
    """Dot-matrix text; (x, y) is the top-left of the cap height."""
    out = []
    cx = x
    for c in s:
        g = GLYPHS[c]
        for row, bits in enumerate(g):
            col = 0
            while col < len(bits):
                if bits[col] == "#":
                    start = col
                    while col < len(bits) and bits[col] == "#":
                        col += 1
                    out.append(crisp_rect(cx + start, y + row, col - start, 1, fill))
                else:
                    col += 1
        cx += len(g[0]) + 1
    return "".join(out)


# ---------------------------------------------------------------- seven-segment digits
SEG_DIGITS = {
    0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc",
    7: "abc", 8: "abcdefg", 9: "abcdfg",
}


def seg_rects(x, y, w, h, t):
    """Segment rectangles of a digit in the box (x, y, w, h) with stroke t, 1 px gaps."""
    mid = y + (h - t) // 2
    return {
        "a": (x + t, y, w - 2 * t, t),
        "g": (x + t, mid, w - 2 * t, t),
        "d": (x + t, y + h - t, w - 2 * t, t),
        "f": (x, y + t - 1 + 1, t, mid - (y + t) ),
        "b": (x + w - t, y + t, t, mid - (y + t)),
        "e": (x, mid + t, t, y + h - t - (mid + t)),
        "c": (x + w - t, mid + t, t, y + h - t - (mid + t)),
    }


def seg_digit(x, y, w, h, t, value, lit=LCD_LIT, ghost=LCD_GHOST):
    on = SEG_DIGITS[value] if value is not None else ""
    out = []
    for name, (sx, sy, sw, sh) in seg_rects(x, y, w, h, t).items():
        # the segments meet with a one-pixel gap, like a real glass
        if name in "agd":
            sx, sw = sx + 1, sw - 2
        else:
            sy, sh = sy + 1, sh - 2
        out.append(crisp_rect(sx, sy, sw, sh, lit if name in on else ghost))
    return "".join(out)


# ---------------------------------------------------------------- key caps
CAP_FACE = [(0, "#6a6f76"), (1, "#42464c")]
CAP_FACE_DOWN = [(0, "#51555b"), (1, "#3a3d42")]
CAP_RIM = [(0, "#8c9198"), (0.5, "#5b6067"), (1, "#2c2e32")]
CAP_RIM_DOWN = [(0, "#5f646a"), (0.5, "#46494f"), (1, "#2c2e32")]
PRINT = "#e2e4e6"


def cap_base(d, w, h, down, rx=3, face=None, face_down=None, key="grey"):
    """A square key cap filling its well. Returns the face origin offset (1 when pushed)."""
    d.add(crisp_rect(0, 0, w, h, WELL))
    o = 1 if down else 0
    rim = d.lin(f"rim_{key}_{int(down)}", CAP_RIM_DOWN if down else CAP_RIM, 0, 0, 1, 1)
    fstops = (face_down or CAP_FACE_DOWN) if down else (face or CAP_FACE)
    fc = d.lin(f"face_{key}_{int(down)}", fstops, 0, 0, 0.35, 1)
    if down:
        # pushed in: the well's shadow shows along the top and left edge
        d.add(crisp_rect(0, 0, w, 1, "#08090a"))
        d.add(crisp_rect(0, 0, 1, h, "#08090a"))
    # rim: lit at top-left, dark at bottom-right; then the face inset by one pixel
    d.add(rect(1 + o, 1 + o, w - 2 - (1 if down else 0) - 0, h - 2 - (1 if down else 0), rim, rx))
    cw, ch = w - 2 - (1 if down else 0), h - 2 - (1 if down else 0)
    if not down:
        # the skirt of a raised cap throws a darker band on its bottom/right
        d.add(rect(2, 2, cw - 1, ch - 1, "#26282c", max(rx - 1, 0)))
        d.add(rect(1, 1, cw - 1, ch - 1, rim, rx))
        d.add(rect(2, 2, cw - 3, ch - 3, fc, max(rx - 1, 0)))
        return 0, cw - 1, ch - 1
    d.add(rect(1 + o, 1 + o, cw, ch, rim, rx))
    d.add(rect(2 + o, 2 + o, cw - 2, ch - 2, fc, max(rx - 1, 0)))
    return o, cw, ch


def tri_up(cx, top, half, fill):
    return f'<path d="M{cx - half} {top + half} L{cx} {top} L{cx + half} {top + half} Z" fill="{fill}"/>'


def tri_down(cx, top, half, fill):
    return f'<path d="M{cx - half} {top} L{cx} {top + half} L{cx + half} {top} Z" fill="{fill}"/>'


def draw_button(n, down):
    x, y, w, h = BUTTONS[n]
    d = Doc(w, h)
    if n in (1, 2, 3):
        o, cw, ch = cap_base(d, w, h, down, rx=4)
        # split line between the upper (faster) and lower (slower) halves
        d.add(crisp_rect(6 + o, 20 + o, w - 12, 1, "#2f3236"))
        d.add(crisp_rect(6 + o, 21 + o, w - 12, 1, "#71767d"))
        d.add(tri_up(21 + o, 8 + o, 5, PRINT))
        d.add(tri_down(21 + o, 28 + o, 5, PRINT))
    elif n == 4:
        face = [(0, "#7a8087"), (1, "#4b4f55")]
        face_down = [(0, "#5c6066"), (1, "#41444a")]
        o, cw, ch = cap_base(d, w, h, down, rx=4, face=face, face_down=face_down, key="tap")
        # a shallow dish for the finger: dark at top-left, lit at bottom-right
        dish = d.lin("dish", [(0, "#35383d"), (1, "#8d9299")], 0, 0, 1, 1)
        d.add(f'<circle cx="{21 + o}" cy="{21 + o}" r="12" fill="{dish}"/>')
        inner = d.lin(f"dish_in_{int(down)}", face_down if down else [(0, "#5a5e64"), (1, "#6d7279")], 0, 0, 1, 1)
        d.add(f'<circle cx="{21 + o}" cy="{21 + o}" r="11" fill="{inner}"/>')
    elif n in (5, 6):
        o, cw, ch = cap_base(d, w, h, down, rx=3)
        d.add(crisp_rect(21 + o, 3 + o, 1, h - 7, "#2f3236"))
        d.add(crisp_rect(22 + o, 3 + o, 1, h - 7, "#71767d"))
        cy = 7 + o
        if n == 6:
            d.add(crisp_rect(6 + o, cy, 8, 2, PRINT))  # minus
            d.add(crisp_rect(29 + o, cy, 8, 2, PRINT))  # plus
            d.add(crisp_rect(32 + o, cy - 3, 2, 8, PRINT))
        else:
            # halve: two bars shrinking to one; double: one bar growing to two
            d.add(tri_down(10 + o, 4 + o, 4, PRINT).replace("Z", "Z"))
            d.add(f'<path d="M{6 + o} {5 + o} L{14 + o} {5 + o} L{10 + o} {10 + o} Z" fill="none"/>')
            d.parts.pop()
            d.parts.pop()
            d.add(label(11 + o, 12 + o, "\u00f72", 9, PRINT, "middle"))
            d.add(label(32 + o, 12 + o, "\u00d72", 9, PRINT, "middle"))
    elif n in (7, 8, 9, 10):
        o, cw, ch = cap_base(d, w, h, down, rx=3)
        if n == 10:
            d.add(label(10 + o, 15 + o, "?", 11, PRINT, "middle"))
        else:
            d.add(crisp_rect(7 + o, 9 + o, 5, 1, "#2f3236"))
            d.add(crisp_rect(7 + o, 10 + o, 5, 1, "#71767d"))
    else:
        # small round keys: visual (grey) and Off (red)
        d.add(crisp_rect(0, 0, w, h, WELL))
        o = 1 if down else 0
        if n == 12:
            face = [(0, "#f0695c"), (1, "#9c241b")] if not down else [(0, "#c84a3f"), (1, "#86201a")]
            key = "red"
        else:
            face = [(0, "#8a9097"), (1, "#43474d")] if not down else [(0, "#62666c"), (1, "#3c3f44")]
            key = "round"
        fill = d.rad(f"{key}_{int(down)}", face, 0.5, 0.5, 0.62, 0.3, 0.3)
        if not down:
            d.add(f'<circle cx="7" cy="7" r="5.5" fill="#1e2023"/>')
        d.add(f'<circle cx="{6.5 + o}" cy="{6.5 + o}" r="5.5" fill="{fill}"/>')
    return d.text()


# ---------------------------------------------------------------- slider, tutor switch
def draw_slider(p):
    w, h = SLIDER[2], SLIDER[3]
    d = Doc(w, h)
    d.add(crisp_rect(0, 0, w, h, WELL))
    # the slot the knob runs in
    d.add(crisp_rect(11, 3, 4, h - 6, "#050506"))
    d.add(crisp_rect(11, h - 3, 4, 1, "#3a3d42"))
    # position ticks on the well floor
    for pos, top in SLIDER_KNOB_TOP.items():
        d.add(crisp_rect(2, top + 4, 3, 1, "#3b3e43"))
        d.add(crisp_rect(21, top + 4, 3, 1, "#3b3e43"))
    top = SLIDER_KNOB_TOP[p]
    d.add(crisp_rect(2, top + 1, 23, 9, "#08090a"))  # the knob's shadow, bottom/right
    rim = d.lin("knob_rim", [(0, "#a3a8ae"), (1, "#3a3d42")], 0, 0, 1, 1)
    face = d.lin("knob_face", [(0, "#7d838a"), (1, "#4e5258")], 0, 0, 0, 1)
    d.add(rect(1, top, 23, 9, rim, 2))
    d.add(rect(2, top + 1, 21, 7, face, 1))
    # grip ridges and the index line in the middle
    for gx in (5, 8, 17, 20):
        d.add(crisp_rect(gx, top + 2, 1, 5, "#3a3d42"))
        d.add(crisp_rect(gx + 1, top + 2, 1, 5, "#8f949a"))
    d.add(crisp_rect(11, top + 4, 4, 1, INK))
    return d.text()


def draw_tutor_switch(p):
    w, h = TUTOR[2], TUTOR[3]
    d = Doc(w, h)
    d.add(crisp_rect(0, 0, w, h, WELL))
    d.add(crisp_rect(3, 8, w - 6, 4, "#050506"))
    d.add(crisp_rect(3, 12, w - 6, 1, "#3a3d42"))
    left = (1, 9, 17)[p]
    kw = 10
    d.add(crisp_rect(left + 1, 3, kw, 15, "#08090a"))
    rim = d.lin("knob_rim", [(0, "#a3a8ae"), (1, "#3a3d42")], 0, 0, 1, 1)
    face = d.lin("knob_face_v", [(0, "#7d838a"), (1, "#4e5258")], 0, 0, 1, 0)
    d.add(rect(left, 2, kw, 15, rim, 2))
    d.add(rect(left + 1, 3, kw - 2, 13, face, 1))
    for gy in (5, 8, 11):
        d.add(crisp_rect(left + 2, gy, kw - 4, 1, "#3a3d42"))
        d.add(crisp_rect(left + 2, gy + 1, kw - 4, 1, "#8f949a"))
    return d.text()


# ---------------------------------------------------------------- display indicators
def lcd_doc(w, h):
    d = Doc(w, h)
    d.add(crisp_rect(0, 0, w, h, LCD_BG))
    return d


def draw_lamp(frame):
    d = lcd_doc(45, 22)
    if frame == 2:
        s = "A 440 Hz"
        d.add(pixel_text((45 - glyph_text_width(s)) // 2, 8, s, LCD_LIT))
        return d.text()
    for i, x in enumerate((4, 28)):
        on = i == frame
        c = LCD_LIT if on else LCD_GHOST
        d.add(lamp_marker(x, 6, c, left=(i == 0)))
    return d.text()


def lamp_marker(x, y, c, left):
    """A block with a point towards the outside, like a swinging pendulum's end."""
    if left:
        pts = f"{x} {y + 5} {x + 4} {y + 1} {x + 4} {y} {x + 13} {y} {x + 13} {y + 10} {x + 4} {y + 10} {x + 4} {y + 9}"
    else:
        pts = f"{x} {y} {x + 9} {y} {x + 9} {y + 1} {x + 13} {y + 5} {x + 9} {y + 9} {x + 9} {y + 10} {x} {y + 10}"
    return f'<polygon points="{pts}" fill="{c}"/>'


def draw_beat(n):
    d = lcd_doc(22, 32)
    d.add(seg_digit(3, 2, 16, 28, 3, n))
    return d.text()


SOUND_NAMES = ["metro1", "metro2", "wood", "bongo", "drum"]


def sound_text(name):
    return name.replace("1", "i").replace("2", "2") if False else name


def draw_sound(i):
    d = lcd_doc(31, 15)
    name = SOUND_NAMES[i - 1]
    # the digit in the names uses the narrow one so "metro1" fits the 31 px frame
    s = name.replace("1", "i")
    x = (31 - glyph_text_width(s)) // 2
    d.add(pixel_text(x, 2, s, LCD_LIT))
    return d.text()


def draw_meter(k):
    d = lcd_doc(17, 12)
    s = f"{k}/4"
    d.add(pixel_text((17 - glyph_text_width(s) + 1) // 2, 3, s, LCD_LIT))
    return d.text()


def draw_tuplet(k):
    d = lcd_doc(17, 12)
    if k > 1:
        s = str(k)
        d.add(pixel_text((17 - glyph_text_width(s) + 1) // 2, 3, s, LCD_LIT))
    return d.text()


def draw_vol():
    d = lcd_doc(17, 12)
    d.add(pixel_text(1, 4, "vol", LCD_LIT))
    return d.text()


def volume_columns(color):
    """Twenty one-pixel columns rising to the right; the bar is cropped from the right."""
    out = []
    for i in range(20):
        hgt = 2 + (i * 7) // 19
        out.append(crisp_rect(i * 2, 9 - hgt, 1, hgt, color))
    return "".join(out)


def draw_volume_bar():
    d = lcd_doc(40, 10)
    d.add(volume_columns(LCD_LIT))
    return d.text()


# ---------------------------------------------------------------- panel body
def bevel_frame(d, x, y, w, h, dark="#17181b", light="#6b7077", width=1):
    """A recess edge around (x, y, w, h): shadow on top/left, light on bottom/right."""
    for k in range(width):
        d.add(crisp_rect(x - 1 - k, y - 1 - k, w + 2 + 2 * k, 1, dark))
        d.add(crisp_rect(x - 1 - k, y - 1 - k, 1, h + 2 + 2 * k, dark))
        d.add(crisp_rect(x - 1 - k, y + h + k, w + 2 + 2 * k, 1, light))
        d.add(crisp_rect(x + w + k, y - 1 - k, 1, h + 2 + 2 * k, light))


def well(d, x, y, w, h):
    d.add(crisp_rect(x - 2, y - 2, w + 4, h + 4, "#222428"))
    d.add(crisp_rect(x, y, w, h, WELL))
    bevel_frame(d, x - 2, y - 2, w + 4, h + 4, "#101113", "#676c73")
    # inner shadow of the hole on the top/left
    d.add(crisp_rect(x - 2, y - 2, w + 4, 1, "#0c0d0f"))
    d.add(crisp_rect(x - 2, y - 2, 1, h + 4, "#0c0d0f"))


def screw(d, cx, cy):
    g = d.rad("screw", [(0, "#9aa0a6"), (1, "#383b40")], 0.5, 0.5, 0.6, 0.3, 0.3)
    d.add(f'<circle cx="{cx + 0.5}" cy="{cy + 0.5}" r="3.5" fill="#1b1c1f"/>')
    d.add(f'<circle cx="{cx}" cy="{cy}" r="3" fill="{g}"/>')
    d.add(f'<path d="M{cx - 2} {cy + 1.5} L{cx + 1.5} {cy - 2}" stroke="#2a2c30" stroke-width="1"/>')


def draw_body_parts(d):
    W, H = 360, 237
    face = d.lin("body", [(0, "#4b4f55"), (1, "#303337")], 0, 0, 0.3, 1)
    d.add(crisp_rect(0, 0, W, H, "#1c1d20"))
    d.add(rect(0, 0, W - 1, H - 1, "#72777e", 3))
    d.add(rect(1, 1, W - 2, H - 2, "#1f2124", 3))
    d.add(rect(1, 1, W - 3, H - 3, face, 2))
    # a faint sheen across the top, as plastic catches the light
    sheen = d.lin("sheen", [(0, "#ffffff"), (1, "#ffffff")], 0, 0, 0, 1)
    d.add(f'<rect x="2" y="2" width="{W - 5}" height="40" fill="{sheen}" fill-opacity="0.025"/>')

    for sx, sy in ((8, 8), (351, 8), (8, 228), (351, 228)):
        screw(d, sx, sy)

    # brand
    d.add(label(28, 30, "Orvalin", 18, INK, extra=' letter-spacing="0.5"'))
    d.add(label(104, 29, "digital metronome", 9, INK_DIM, bold=False))

    # display window: a raised frame, then the glass set into it
    lx, ly, lw, lh = LCD
    frame = d.lin("lcd_frame", [(0, "#2a2c30"), (1, "#1d1f22")], 0, 0, 0, 1)
    d.add(rect(lx - 6, ly - 6, lw + 12, lh + 12, "#5d6269", 4))
    d.add(rect(lx - 5, ly - 5, lw + 11, lh + 11, "#151618", 4))
    d.add(rect(lx - 5, ly - 5, lw + 10, lh + 10, frame, 3))
    d.add(crisp_rect(lx, ly, lw, lh, LCD_BG))
    d.add(crisp_rect(lx - 1, ly - 1, lw + 2, 1, "#050605"))
    d.add(crisp_rect(lx - 1, ly - 1, 1, lh + 2, "#050605"))
    d.add(crisp_rect(lx - 1, ly + lh, lw + 2, 1, "#3b3e43"))
    d.add(crisp_rect(lx + lw, ly - 1, 1, lh + 2, "#3b3e43"))

    # unlit segments under the indicators that are hidden at times
    bx, by = BEAT_AT
    d.add(seg_digit(bx + 3, by + 2, 16, 28, 3, None))
    lx2, ly2 = LAMP_AT
    d.add(lamp_marker(lx2 + 4, ly2 + 6, LCD_GHOST, True))
    d.add(lamp_marker(lx2 + 28, ly2 + 6, LCD_GHOST, False))
    d.add(f'<g transform="translate({BAR_AT[0]} {BAR_AT[1]})">{volume_columns(LCD_GHOST)}</g>')
    # legends printed on the glass
    d.add(pixel_text(97, 98, "BPM", LCD_LEGEND))
    # two beamed notes beside the tuplet readout
    nx, ny = 136, 67
    for px in (nx, nx + 6):
        d.add(crisp_rect(px, ny + 6, 3, 2, LCD_LEGEND))
        d.add(crisp_rect(px + 2, ny, 1, 7, LCD_LEGEND))
    d.add(crisp_rect(nx + 2, ny, 7, 2, LCD_LEGEND))

    # wells of every key, the slider and the tutor switch
    well(d, 190 + 2, 37, 21, 92)  # the key column right of the display
    well(d, 11, 152, 128 + 0, 42)  # tempo keys
    well(d, 144, 152, 42, 42)  # tap
    for n in (5, 6, 11, 12):
        x, y, w, h = BUTTONS[n]
        well(d, x, y, w, h)
    well(d, *SLIDER)
    well(d, *TUTOR)

    # speaker grille: slots pressed into the case, each catching light on its lower lip
    for i in range(12):
        gy = 50 + i * 6
        d.add(rect(268, gy, 76, 3, "#101113", 1.5))
        d.add(crisp_rect(270, gy + 3, 72, 1, "#565b61"))

    # printed labels: keys right of the display
    d.add(label(219, 46, "Help", 9))
    d.add(label(219, 56, "About", 9, INK_ALT))
    d.add(label(219, 76, "Tuplet", 9))
    d.add(label(219, 98, "Meter", 9))
    d.add(label(219, 117, "Sound", 9))
    d.add(label(219, 127, "Start", 9, INK_ALT))

    # half / double and vol
    d.add(label(26, 136, "half", 9, anchor="end"))
    d.add(label(77, 136, "double", 9))
    d.add(label(169, 136, "vol", 9))

    # tempo keys and tap
    for n, main, alt in ((1, "1", "T1"), (2, "5", "T2"), (3, "10", "T3"), (4, "TAP", "Time")):
        x, y, w, h = BUTTONS[n]
        cx = x + w // 2
        d.add(label(cx, 207, main, 10))
        d.add(label(cx, 218, alt, 9, INK_ALT))
    # a bracket ties the three tempo keys to their common caption
    cap_y = 230
    d.add(label(75, cap_y, "change tempo", 9, anchor="middle"))
    for x0, x1 in ((13, 37), (113, 137)):
        d.add(crisp_rect(x0, 226, x1 - x0, 1, INK_DIM))
    d.add(crisp_rect(13, 222, 1, 4, INK_DIM))
    d.add(crisp_rect(136, 222, 1, 4, INK_DIM))

    # visual, Off
    d.add(label(253, 211, "visual", 9, anchor="end"))
    d.add(label(328, 27, "Off", 9, anchor="end"))

    # tutor switch: off / on / settings over its three knob places
    d.add(label(296, 141, "off", 9, anchor="end"))
    d.add(label(302, 132, "on", 9, anchor="middle"))
    d.add(label(308, 141, "settings", 9))
    d.add(crisp_rect(293, 143, 1, 1, INK_DIM))
    d.add(crisp_rect(302, 135, 1, 9, INK_DIM))
    d.add(crisp_rect(311, 143, 1, 1, INK_DIM))
    d.add(label(272, 159, "tutor", 9, INK_DIM, anchor="middle", bold=False))

    # mode slider: A440, Auto, Start, Stop from top to bottom
    sx, sy = SLIDER[0], SLIDER[1]
    for p, name in ((3, "A440"), (2, "Auto"), (1, "Start"), (0, "Stop")):
        cy = sy + SLIDER_KNOB_TOP[p] + 4
        d.add(label(315, cy + 4, name, 9, anchor="end"))


def draw_body():
    d = Doc(360, 237)
    draw_body_parts(d)
    return d.text()


# ---------------------------------------------------------------- write everything
def write(rel, text):
    path = os.path.join(HERE, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    write("panel/body.svg", draw_body())
    for n in BUTTONS:
        write(f"panel/button{n}.svg", draw_button(n, False))
        write(f"panel/button{n}_down.svg", draw_button(n, True))
    for p in range(4):
        write(f"panel/slider{p}.svg", draw_slider(p))
    for p in range(3):
        write(f"panel/tutor_switch{p}.svg", draw_tutor_switch(p))
    for f in range(3):
        write(f"panel/lamp{f}.svg", draw_lamp(f))
    for n in range(1, 8):
        write(f"panel/beat{n}.svg", draw_beat(n))
    for i in range(1, 6):
        write(f"panel/sound{i}.svg", draw_sound(i))
    for k in range(1, 8):
        write(f"panel/meter{k}.svg", draw_meter(k))
    for k in range(1, 11):
        write(f"panel/tuplet{k}.svg", draw_tuplet(k))
    write("panel/vol.svg", draw_vol())
    write("panel/volume_bar.svg", draw_volume_bar())


if __name__ == "__main__":
    main()
