#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws every picture of Orvalin as SVG (Tiny 1.2 features only, as Qt Svg renders them).

Run from anywhere:  python3 assets/draw_pictures.py
The SVG files are written next to this script (panel/, about/, manual/, app/) and committed;
the build only packs them into the resource library. Edit the drawing here, never the output.

One light source everywhere: from the top left. Highlights go on top/left edges, shadows on
bottom/right edges. All coordinates are whole pixels so the pictures are crisp at 1:1.
"""

import os
import re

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
# the beat digit keeps to the top of its frame: smaller than the tempo digits and above them
BEAT_DIGIT_BOX = (5, 1, 14, 22)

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
        "f": (x, y + t, t, mid - (y + t)),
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
# pushed in, the face is in the shadow of the well's top/left wall
CAP_FACE_DOWN = [(0, "#3a3d42"), (1, "#4a4e54")]
CAP_RIM = [(0, "#8c9198"), (0.5, "#5b6067"), (1, "#2c2e32")]
CAP_RIM_DOWN = [(0, "#1d1f22"), (0.6, "#34373c"), (1, "#5a5f66")]
PRINT = "#e2e4e6"
PRINT_DOWN = "#b9bcc0"


def cap_base(d, w, h, down, rx=3, face=None, face_down=None, key="grey"):
    """A square key cap filling its well.

    Up: the cap stands out of the well, lit rim at the top/left, its skirt dark at the
    bottom/right. Down: the cap sits one pixel lower and further right, the well's wall throws
    a shadow over its top/left edge and the face is darker. Returns the offset of the face (0 or
    1) so that the legends move with the cap.
    """
    d.add(crisp_rect(0, 0, w, h, WELL))
    if not down:
        rim = d.lin(f"rim_{key}", CAP_RIM, 0, 0, 1, 1)
        fc = d.lin(f"face_{key}", face or CAP_FACE, 0, 0, 0.35, 1)
        d.add(rect(2, 2, w - 3, h - 3, "#0e0f11", rx))  # skirt shadow, bottom/right
        d.add(rect(1, 1, w - 3, h - 3, rim, rx))
        d.add(rect(2, 2, w - 5, h - 5, fc, max(rx - 1, 0)))
        return 0
    rim = d.lin(f"rim_{key}_down", CAP_RIM_DOWN, 0, 0, 1, 1)
    fc = d.lin(f"face_{key}_down", face_down or CAP_FACE_DOWN, 0, 0, 0.35, 1)
    d.add(crisp_rect(0, 0, w, 2, "#060607"))
    d.add(crisp_rect(0, 0, 2, h, "#060607"))
    d.add(rect(2, 2, w - 3, h - 3, rim, rx))
    d.add(rect(3, 3, w - 5, h - 5, fc, max(rx - 1, 0)))
    return 1


def tri_up(cx, top, half, fill):
    return f'<path d="M{cx - half} {top + half} L{cx} {top} L{cx + half} {top + half} Z" fill="{fill}"/>'


def tri_down(cx, top, half, fill):
    return f'<path d="M{cx - half} {top} L{cx} {top + half} L{cx + half} {top} Z" fill="{fill}"/>'


def groove(d, x, y, w, h):
    """A moulded line in a cap: dark edge above/left, lit edge below/right."""
    if w >= h:
        d.add(crisp_rect(x, y, w, 1, "#2a2d31"))
        d.add(crisp_rect(x, y + 1, w, 1, "#767b82"))
    else:
        d.add(crisp_rect(x, y, 1, h, "#2a2d31"))
        d.add(crisp_rect(x + 1, y, 1, h, "#767b82"))


def draw_button(n, down):
    _, _, w, h = BUTTONS[n]
    d = Doc(w, h)
    ink = PRINT_DOWN if down else PRINT
    if n in (1, 2, 3):
        # up in the upper half, down in the lower half
        o = cap_base(d, w, h, down, rx=4)
        groove(d, 6 + o, 20 + o, w - 13, 1)
        d.add(tri_up(21 + o, 8 + o, 5, ink))
        d.add(tri_down(21 + o, 27 + o, 5, ink))
    elif n == 4:
        face = [(0, "#7a8087"), (1, "#4b4f55")]
        face_down = [(0, "#44474d"), (1, "#565a60")]
        o = cap_base(d, w, h, down, rx=4, face=face, face_down=face_down, key="tap")
        # a shallow dish for the finger: its far wall (bottom/right) catches the light
        dish = d.lin("dish", [(0, "#2e3135"), (1, "#949aa1")], 0, 0, 1, 1)
        inner = d.lin("dish_in", [(0, "#50545a"), (1, "#6a6f76")], 0, 0, 1, 1)
        if down:
            inner = d.lin("dish_in_down", [(0, "#3c3f44"), (1, "#52565c")], 0, 0, 1, 1)
        d.add(f'<circle cx="{20.5 + o}" cy="{20.5 + o}" r="12.5" fill="{dish}"/>')
        d.add(f'<circle cx="{20.5 + o}" cy="{20.5 + o}" r="11.5" fill="{inner}"/>')
    elif n in (5, 6):
        # two halves: the left one lowers, the right one raises
        o = cap_base(d, w, h, down, rx=3)
        groove(d, 21 + o, 4 + o, 1, h - 9)
        if n == 6:
            cy = 7 + o
            d.add(crisp_rect(7 + o, cy, 8, 2, ink))
            d.add(crisp_rect(28 + o, cy, 8, 2, ink))
            d.add(crisp_rect(31 + o, cy - 3, 2, 8, ink))
        else:
            d.add(label(11 + o, 12 + o, "\u00f72", 10, ink, "middle"))
            d.add(label(32 + o, 12 + o, "\u00d72", 9, ink, "middle"))
    elif n in (7, 8, 9, 10):
        o = cap_base(d, w, h, down, rx=3)
        if n == 10:
            d.add(label(10 + o, 14 + o, "?", 10, ink, "middle"))
        else:
            groove(d, 7 + o, 9 + o, 5, 1)
    else:
        # small round keys: visual (grey) and Off (red)
        d.add(crisp_rect(0, 0, w, h, WELL))
        if n == 12:
            up, dn, key = [(0, "#ff7a6b"), (1, "#9c241b")], [(0, "#8e2219"), (1, "#b8392f")], "red"
        else:
            up, dn, key = [(0, "#9399a0"), (1, "#43474d")], [(0, "#3a3d42"), (1, "#5a5e64")], "round"
        if not down:
            fill = d.rad(key, up, 0.5, 0.5, 0.62, 0.3, 0.3)
            d.add('<circle cx="7" cy="7" r="5.5" fill="#0b0c0d"/>')
            d.add(f'<circle cx="6.5" cy="6.5" r="5.5" fill="{fill}"/>')
        else:
            fill = d.lin(f"{key}_down", dn, 0, 0, 1, 1)
            d.add('<circle cx="7" cy="7" r="5.5" fill="#060607"/>')
            d.add(f'<circle cx="7.5" cy="7.5" r="4.5" fill="{fill}"/>')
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
    for top in SLIDER_KNOB_TOP.values():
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
    d.add(seg_digit(*BEAT_DIGIT_BOX, 3, n))
    return d.text()


SOUND_NAMES = ["metro1", "metro2", "wood", "bongo", "drum"]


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


def volume_columns(color, count=20):
    """Twenty one-pixel columns rising to the right; the bar is cropped from the right."""
    out = []
    for i in range(count):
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
    d.add(seg_digit(bx + BEAT_DIGIT_BOX[0], by + BEAT_DIGIT_BOX[1], *BEAT_DIGIT_BOX[2:], 3, None))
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


# ---------------------------------------------------------------- composing pictures

_DEFS = re.compile(r"<defs>(.*?)</defs>", re.S)
_DEF_ITEM = re.compile(r'<(linearGradient|radialGradient) id="([^"]+)".*?</\1>', re.S)


def inline(d, svg, x, y, scale=1, crop_w=None):
    """Places another picture's drawing inside d at (x, y), sharing gradient definitions."""
    m = _DEFS.search(svg)
    for item in _DEF_ITEM.finditer(m.group(1)):
        d.defs.setdefault(item.group(2), item.group(0))
    body = svg[m.end():svg.rindex("</svg>")]
    t = f"translate({x} {y})" + (f" scale({scale})" if scale != 1 else "")
    d.add(f'<g transform="{t}">{body}</g>')


def wrap(s, chars):
    words, lines, cur = s.split(), [], ""
    for w in words:
        if cur and len(cur) + 1 + len(w) > chars:
            lines.append(cur)
            cur = w
        else:
            cur = f"{cur} {w}" if cur else w
    if cur:
        lines.append(cur)
    return lines


def panel_picture(d, x, y, mode="play"):
    """The main panel as it looks playing: body, keys, slider, display readouts."""
    body = Doc(360, 237)
    draw_body_parts(body)
    inline(d, body.text(), x, y)
    for n, (bx, by, _, _) in BUTTONS.items():
        inline(d, draw_button(n, False), x + bx, y + by)
    inline(d, draw_slider({"off": 0, "play": 1, "auto": 2, "tone": 3}[mode]), x + SLIDER[0], y + SLIDER[1])
    inline(d, draw_tutor_switch(1), x + TUTOR[0], y + TUTOR[1])
    inline(d, draw_vol(), x + VOL_AT[0], y + VOL_AT[1])
    d.add(f'<g transform="translate({x + BAR_AT[0]} {y + BAR_AT[1]})">{volume_columns(LCD_LIT, 5)}</g>')
    inline(d, draw_meter(4), x + METER_AT[0], y + METER_AT[1])
    inline(d, draw_tuplet(2), x + TUPLET_AT[0], y + TUPLET_AT[1])
    if mode == "auto":
        for cx, val, digits in ((33, 60, 3), (64, 120, 3), (95, 100, 3), (126, 5, 2)):
            text = str(val).rjust(digits)
            for i, ch in enumerate(text):
                d.add(seg_digit(x + cx + i * 8, y + 49, 7, 12, 1, None if ch == " " else int(ch)))
    else:
        inline(d, draw_sound(1), x + SOUND_AT[0], y + SOUND_AT[1])
        inline(d, draw_beat(1), x + BEAT_AT[0], y + BEAT_AT[1])
        inline(d, draw_lamp(0), x + LAMP_AT[0], y + LAMP_AT[1])
    for i, ch in enumerate(" 96" if mode == "icon" else "100"):
        d.add(seg_digit(x + 35 + i * 19, y + 77, 17, 27, 3, None if ch == " " else int(ch)))


# ---------------------------------------------------------------- the back of the device
def ean13_modules(digits12):
    L = ["0001101", "0011001", "0010011", "0111101", "0100011", "0110001", "0101111", "0111011",
         "0110111", "0001011"]
    G = ["0100111", "0110011", "0011011", "0100001", "0011101", "0111001", "0000101", "0010001",
         "0001001", "0010111"]
    R = ["".join("1" if b == "0" else "0" for b in code) for code in L]
    parity = ["LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG", "LGGLLG", "LGGGLL", "LGLGLG",
              "LGLGGL", "LGGLGL"]
    ds = [int(c) for c in digits12]
    check = (10 - sum(v * (3 if i % 2 else 1) for i, v in enumerate(ds)) % 10) % 10
    ds.append(check)
    bits = "101"
    for i, v in enumerate(ds[1:7]):
        bits += (L if parity[ds[0]][i] == "L" else G)[v]
    bits += "01010"
    for v in ds[7:]:
        bits += R[v]
    bits += "101"
    return bits, "".join(map(str, ds))


def barcode(d, x, y, h, digits12, ink):
    bits, number = ean13_modules(digits12)
    guards = set(range(0, 3)) | set(range(45, 50)) | set(range(92, 95))
    i = 0
    while i < len(bits):
        if bits[i] == "1":
            j = i
            while j < len(bits) and bits[j] == "1":
                j += 1
            long_bar = i in guards
            d.add(crisp_rect(x + 8 + i, y, j - i, h + (5 if long_bar else 0), ink))
            i = j
        else:
            i += 1
    ty = y + h + 8
    d.add(label(x, ty, number[0], 8, ink, bold=False))
    d.add(label(x + 8 + 3 + 21, ty, number[1:7], 8, ink, "middle", bold=False))
    d.add(label(x + 8 + 50 + 21, ty, number[7:], 8, ink, "middle", bold=False))


def bin_symbol(d, x, y, ink):
    """The crossed-out wheeled bin of the separate-collection rule, 14 x 18 px."""
    d.add(crisp_rect(x + 2, y + 2, 10, 1, ink))
    d.add(crisp_rect(x + 5, y, 4, 2, ink))
    d.add(f'<path d="M{x + 3} {y + 4} L{x + 11} {y + 4} L{x + 10} {y + 14} L{x + 4} {y + 14} Z" '
          f'fill="none" stroke="{ink}" stroke-width="1"/>')
    d.add(f'<circle cx="{x + 5}" cy="{y + 15}" r="1.2" fill="{ink}"/>')
    d.add(f'<path d="M{x} {y + 1} L{x + 14} {y + 16} M{x + 14} {y + 1} L{x} {y + 16}" '
          f'stroke="{ink}" stroke-width="1.2"/>')
    d.add(crisp_rect(x + 1, y + 17, 12, 2, ink))


def draw_card():
    W, H = 360, 237
    d = Doc(W, H)
    shell = d.lin("back", [(0, "#45494e"), (1, "#2b2d31")], 0, 0, 0.3, 1)
    d.add(crisp_rect(0, 0, W, H, "#1c1d20"))
    d.add(rect(0, 0, W - 1, H - 1, "#72777e", 3))
    d.add(rect(1, 1, W - 2, H - 2, "#1f2124", 3))
    d.add(rect(1, 1, W - 3, H - 3, shell, 2))
    # a fine moulded texture: faint horizontal ribs
    for ry in range(6, H - 6, 4):
        d.add(f'<rect x="3" y="{ry}" width="{W - 7}" height="1" fill="#000000" fill-opacity="0.06"/>')
    for sx, sy in ((8, 8), (351, 8), (8, 228), (351, 228)):
        screw(d, sx, sy)
    # rubber feet
    for fx, fy in ((24, 6), (302, 6), (24, 224), (302, 224)):
        d.add(rect(fx, fy, 34, 7, "#151618", 3.5))
        d.add(rect(fx + 1, fy + 1, 32, 5, "#232427", 2.5))
        d.add(crisp_rect(fx + 4, fy + 1, 26, 1, "#34363a"))

    # regulatory notice, printed on the case
    nx, ny = 16, 20
    # outlines on half pixels so their one-pixel lines stay sharp
    d.add(rect(nx + 0.5, ny + 0.5, 169, 103, "none", 3, ' stroke="#8d9298" stroke-width="1"'))
    d.add(label(nx + 8, ny + 14, "NOTICE", 9, INK))
    notice = [
        "This device complies with the EMC",
        "limits that apply to it. Operation is",
        "subject to two conditions: (1) it may",
        "not cause harmful interference, and",
        "(2) it must accept any interference",
        "received, including interference that",
        "may cause undesired operation.",
    ]
    for i, line in enumerate(notice):
        d.add(label(nx + 8, ny + 27 + i * 10, line, 8, "#c9cdd1", bold=False))

    # model plate
    px, py, pw, ph = 198, 20, 146, 122  # top in line with the notice
    plate = d.lin("plate", [(0, "#e4e7ea"), (0.5, "#c3c7cc"), (1, "#a4a9ae")], 0, 0, 1, 1)
    d.add(rect(px - 1, py - 1, pw + 2, ph + 2, "#141517", 4))
    d.add(rect(px, py, pw, ph, plate, 3))
    d.add(crisp_rect(px + 3, py, pw - 6, 1, "#f6f7f8"))
    dark = "#1e2023"
    d.add(label(px + 10, py + 24, "Orvalin", 20, dark))
    d.add(label(px + 11, py + 36, "digital metronome", 9, "#3a3d41", bold=False))
    d.add(crisp_rect(px + 10, py + 41, pw - 20, 1, "#6f7378"))
    rows = (("Model", "OR-1"), ("Power", "3 \u00d7 1.5 V AAA"), ("Serial", "0714-2208"))
    for i, (k, v) in enumerate(rows):
        d.add(label(px + 10, py + 53 + i * 11, k, 8, "#3a3d41"))
        d.add(label(px + 48, py + 53 + i * 11, v, 8, dark, bold=False))
    barcode(d, px + 16, py + 84, 22, "200714220808", dark)

    # battery compartment: a door in a groove, with its latch and the cells drawn on it
    bx, by, bw, bh = 16, 134, 170, 88
    d.add(rect(bx - 1, by - 1, bw + 2, bh + 2, "#121315", 5))
    d.add(rect(bx, by, bw + 1, bh + 1, "#5a5f66", 5))
    door = d.lin("door", [(0, "#42464b"), (1, "#2e3135")], 0, 0, 0, 1)
    d.add(rect(bx, by, bw, bh, door, 5))
    d.add(crisp_rect(bx + 5, by, bw - 10, 1, "#60656c"))
    for i in range(3):
        cy = by + 12 + i * 16
        d.add(rect(bx + 14.5, cy + 0.5, 91, 10, "none", 2, ' stroke="#8d9298" stroke-width="1"'))
        d.add(crisp_rect(bx + 106 if i % 2 == 0 else bx + 11, cy + 3, 3, 5, "#8d9298"))
        plus_left = i % 2 == 1
        d.add(label(bx + 20 if plus_left else bx + 100, cy + 9, "+", 9, INK, "middle"))
        d.add(label(bx + 100 if plus_left else bx + 20, cy + 9, "\u2212", 9, INK, "middle"))
        d.add(label(bx + 60, cy + 9, "AAA", 8, "#c9cdd1", "middle"))
    d.add(label(bx + 14, by + 78, "3 \u00d7 1.5 V  AAA / LR03", 8, "#c9cdd1"))
    # latch with grip ribs and the opening arrow
    lx, ly = bx + 124, by + 16
    d.add(rect(lx, ly, 34, 44, "#25272b", 4))
    for i in range(6):
        d.add(crisp_rect(lx + 6, ly + 8 + i * 5, 22, 1, "#15161a"))
        d.add(crisp_rect(lx + 6, ly + 9 + i * 5, 22, 1, "#5b6067"))
    d.add(label(lx + 17, ly + 58, "OPEN", 8, INK, "middle"))
    d.add(f'<path d="M{lx + 12} {ly + 64} L{lx + 17} {ly + 69} L{lx + 22} {ly + 64} Z" fill="{INK}"/>')

    # separate collection and a rear speaker grille
    bin_symbol(d, 200, 156, "#c9cdd1")
    d.add(label(222, 163, "Do not dispose of with", 8, "#c9cdd1", bold=False))
    d.add(label(222, 173, "household waste.", 8, "#c9cdd1", bold=False))
    for r in range(4):
        for c in range(12):
            hx, hy = 206 + c * 11, 188 + r * 8
            d.add(f'<circle cx="{hx}" cy="{hy}" r="2" fill="#0f1012"/>')
            d.add(crisp_rect(hx - 1, hy + 2, 3, 1, "#575c62"))
    return d.text()


# ---------------------------------------------------------------- application icon
def icon_digit(x, y, w, h, t, value):
    """A seven-segment digit for the icon: only lit segments, and the upright segments meet in
    the middle of the digit, so that a 1 stays one stroke at 32 px instead of breaking into
    two dots."""
    mid = y + h // 2
    gap = 2
    rects = {
        "a": (x + t + gap, y, w - 2 * t - 2 * gap, t),
        "g": (x + t + gap, mid - t // 2, w - 2 * t - 2 * gap, t),
        "d": (x + t + gap, y + h - t, w - 2 * t - 2 * gap, t),
        "f": (x, y + gap, t, mid - y - gap),
        "b": (x + w - t, y + gap, t, mid - y - gap),
        "e": (x, mid, t, y + h - mid - gap),
        "c": (x + w - t, mid, t, y + h - mid - gap),
    }
    lit = SEG_DIGITS[value]
    # an upright lit in both halves is one rectangle: two would leave a faint seam when scaled
    for top, bottom in (("b", "c"), ("f", "e")):
        if top in lit and bottom in lit:
            rx, ry, rw, rh = rects[top]
            rects[top] = (rx, ry, rw, rh + rects[bottom][3])
            lit = lit.replace(bottom, "")
    return "".join(crisp_rect(*rects[n], LCD_LIT) for n in lit)


def draw_icon():
    d = Doc(256, 256)
    body = d.lin("icon_body", [(0, "#565a61"), (1, "#2c2f33")], 0, 0, 0.3, 1)
    d.add(rect(12, 16, 236, 232, "#000000", 40, ' fill-opacity="0.35"'))
    d.add(rect(8, 8, 240, 236, "#7c818a", 40))
    d.add(rect(10, 10, 236, 232, body, 38))
    # display
    d.add(rect(26, 30, 204, 118, "#5d6269", 16))
    d.add(rect(28, 32, 201, 115, "#151618", 15))
    d.add(rect(36, 40, 184, 98, LCD_BG, 8))
    # "120", its lit part centred on the glass (the 1 lights only the right column of its cell)
    for i, ch in enumerate("120"):
        d.add(icon_digit(32 + i * 56, 52, 46, 74, 12, int(ch)))
    # three keys with their arrows, as on the panel
    for i in range(3):
        kx = 30 + i * 68
        d.add(rect(kx, 166, 60, 60, "#101113", 10))
        rim = d.lin("icon_rim", CAP_RIM, 0, 0, 1, 1)
        face = d.lin("icon_face", CAP_FACE, 0, 0, 0.35, 1)
        d.add(rect(kx + 2, 167, 55, 55, rim, 9))
        d.add(rect(kx + 5, 170, 49, 49, face, 7))
        d.add(tri_up(kx + 29, 178, 12, PRINT))
        d.add(tri_down(kx + 29, 199, 12, PRINT))
    return d.text()


# ---------------------------------------------------------------- the manual page
PAPER = "#f5f2ea"
TEXT = "#24262a"
ACCENT = "#c4620a"


def para(d, x, y, lines, size=10, fill=TEXT, lead=13, bold_first=None):
    for i, line in enumerate(lines):
        if i == 0 and bold_first and line.startswith(bold_first):
            d.add(f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" fill="{fill}">'
                  f'<tspan font-weight="bold">{bold_first}</tspan>{line[len(bold_first):]}</text>')
        else:
            d.add(label(x, y + i * lead, line, size, fill, bold=False))
    return y + len(lines) * lead


def draw_manual():
    W, H = 738, 639
    d = Doc(W, H)
    d.add(crisp_rect(0, 0, W, H, PAPER))
    d.add(crisp_rect(0, 0, W, 44, "#2f3236"))
    d.add(crisp_rect(0, 44, W, 3, ACCENT))
    d.add(label(20, 30, "Orvalin", 22, "#f2f2f2"))
    d.add(label(118, 30, "digital metronome \u2014 owner\u2019s manual", 13, "#c8ccd0", bold=False))

    PX, PY = 185, 66
    panel_picture(d, PX, PY)

    def point(px, py):
        return PX + px, PY + py

    # Call-outs. Each note is a list of hand-broken lines whose first line starts with the
    # control's printed name (and, in orange, its Auto role). Its leader runs from beside the
    # note's first line through the given bends (panel pixels) to a dot just outside the
    # label's text or on the control's edge, never across printed text. Notes are ordered by
    # where their leaders enter the panel so that no two leaders cross.
    left_x, left_end = 20, 170  # note text x; where the leaders start (right of the text)
    right_x, right_end = 562, 557  # right notes end by x 718, the page's right margin
    left = [
        (118, "Display", None,
         ["tempo (BPM),", "sound set, volume, beat,", "beat lamp, meter and tuplet.",
          "Click the tempo to type a", "new one."],
         [], (21.5, 48)),  # the display frame's left edge
        (184, "vol", None, ["hold \u2212 or + to turn the", "click down or up."],
         [(143.5, 119)], (143.5, 123)),  # above the double key, down onto the vol key
        (214, "half / double", None,
         ["the left end", "halves the tempo, the right", "end doubles it."],
         [(51.5, 146)], (51.5, 142)),  # below the half label, up onto the half / double key
        (256, "1, 5, 10", "T1, T2, T3",
         ["upper", "half: tempo up by 1, 5 or 10;", "lower half: down; hold to",
          "repeat. In Auto: start, target", "and final tempo."],
         [], (10.5, 186)),  # the 1 key's left edge
        (322, "TAP", "Time",
         ["tap the beat to", "set the tempo. In Auto: the", "length of the run in minutes."],
         [(194, 252), (194, 173)], (187, 173)),  # under the panel, up beside the TAP key
    ]
    right = [
        (76, "Off", None, ["stops the click and", "closes Orvalin."], [], (346.5, 23.5)),
        (106, "Help", "About", ["the help; in", "Auto the back of the device."], [], (248, 42.5)),
        (136, "Tuplet", None, ["clicks per beat,", "1 to 10."], [], (257, 72.5)),
        (166, "Meter", None, ["beats per measure,", "1 to 7; the first is accented."],
         [(346, 94.5)], (254, 94.5)),
        (196, "Sound", "Start", ["next sound", "set; in Auto starts the trainer."],
         [(346, 113.5)], (256, 113.5)),
        (226, "tutor", None, ["spoken practice", "reminders: off, on, or the", "settings window."],
         [(352, 152)], (317, 152)),  # the switch's right edge, above the mode slider
        (268, "Mode", None,
         ["Stop; Start plays; Auto", "runs the tempo trainer; A440", "sounds the tuning tone."],
         [], (347, 198)),  # the slider's right edge
        (316, "visual", None, ["the beat in a", "large window."],
         [(263.5, 246)], (263.5, 215)),  # under the panel, up to the key's lower edge
    ]
    on_paper, on_panel = "#6b6f75", "#f0ece2"
    px0, py0, px1, py1 = PX, PY, PX + 360, PY + 237

    def inside(x, y):
        return px0 < x < px1 and py0 < y < py1

    def leader(pts):
        """Draws the leader in pieces: dark on the paper, light over the panel."""
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            cuts = [0.0, 1.0]
            for edge, a, b in ((px0, x0, x1), (px1, x0, x1), (py0, y0, y1), (py1, y0, y1)):
                if a != b and 0 < (edge - a) / (b - a) < 1:
                    cuts.append((edge - a) / (b - a))
            cuts.sort()
            for t0, t1 in zip(cuts, cuts[1:]):
                tm = (t0 + t1) / 2
                colour = on_panel if inside(x0 + (x1 - x0) * tm, y0 + (y1 - y0) * tm) else on_paper
                d.add(f'<path d="M{x0 + (x1 - x0) * t0:g} {y0 + (y1 - y0) * t0:g} '
                      f'L{x0 + (x1 - x0) * t1:g} {y0 + (y1 - y0) * t1:g}" stroke="{colour}" '
                      f'stroke-width="1" fill="none"/>')
        ax, ay = pts[-1]
        d.add(f'<circle cx="{ax:g}" cy="{ay:g}" r="2.5" fill="{ACCENT}" stroke="{on_panel}" '
              f'stroke-width="1"/>')

    def callout(x, y, name, alt, lines):
        alt_part = f'<tspan font-weight="bold" fill="{ACCENT}"> \u00b7 {alt}</tspan>' if alt else ""
        d.add(f'<text x="{x}" y="{y}" xml:space="preserve" font-family="{FONT}" font-size="10" '
              f'fill="{TEXT}"><tspan font-weight="bold">{name}</tspan>{alt_part}'
              f'<tspan font-weight="bold">:</tspan> {lines[0]}</text>')
        for i, ln in enumerate(lines[1:]):
            d.add(label(x, y + 12 * (i + 1), ln, 10, TEXT, bold=False))

    for items, tx, start in ((left, left_x, left_end), (right, right_x, right_end)):
        for ty, name, alt, lines, bends, target in items:
            callout(tx, ty, name, alt, lines)
            leader([(start, ty - 4)] + [point(*b) for b in bends] + [point(*target)])

    # keyboard table
    ky = 374
    d.add(crisp_rect(20, ky - 20, 400, 1, "#b9b4a8"))
    d.add(label(20, ky, "Keyboard", 14, TEXT))
    rows = [
        ("\u2191  /  \u2193", "tempo up / down by 1; hold to repeat"),
        ("Page Up  /  Page Down", "tempo up / down by 5; hold to repeat"),
        ("\u2190  /  \u2192", "halve / double the tempo"),
        ("Enter", "tap (as the TAP key)"),
        ("Space", "Start, or Stop while playing"),
        ("F1 \u2026 F7", "1 \u2026 7 beats per measure (Meter)"),
        ("1 \u2026 9, 0", "1 \u2026 9, 10 clicks per beat (Tuplet)"),
        ("Alt+F4", "does nothing: close Orvalin with Off"),
    ]
    ty = ky + 10
    row_h = 16
    for i, (k, v) in enumerate(rows):
        ry = ty + i * row_h
        if i % 2 == 0:
            d.add(crisp_rect(20, ry, 400, row_h, "#ebe6da"))
        # a key cap on whole pixels, centred in its row
        d.add(rect(28.5, ry + 1.5, 140, 13, "#ffffff", 3, ' stroke="#9a968c" stroke-width="1"'))
        d.add(label(98, ry + 12, k, 10, TEXT, "middle"))
        d.add(label(182, ry + 12, v, 10, TEXT, bold=False))
    ny = ty + len(rows) * row_h + 15
    ny = para(d, 20, ny, wrap("In Auto only Space works (it switches to Start). While you type a "
                              "number on the display, the keys go to that number.", 70), 10,
              "#4a4d52")

    # silent bars
    gy = ny + 18
    d.add(crisp_rect(20, gy - 20, 400, 1, "#b9b4a8"))
    d.add(label(20, gy, "Silent bars", 14, TEXT))
    d.add(label(110, gy, "right-click the panel, then Practice\u2026", 10, ACCENT))
    para(d, 20, gy + 15, wrap(
        "The click plays some bars, then mutes some while you keep the time; the display "
        "counts on. Random mute drops single beats, never the accent.", 74), 10)

    # trainer steps
    sx = 452
    d.add(crisp_rect(sx, ky - 20, 266, 1, "#b9b4a8"))
    d.add(label(sx, ky, "Tempo trainer (Auto)", 14, TEXT))
    steps = [
        "Slide the mode switch to Auto. The display shows T1, T2, T3 and Time.",
        "Set T1 (start), T2 (target) and T3 (final tempo) with the 1, 5 and 10 keys, "
        "and Time (minutes) with the TAP key; or click a number and type it.",
        "Press Start (the Sound key). The tempo moves one beat per minute at a time from T1 "
        "to T2 in the first half of Time, and on to T3 in the second half.",
        "Changing a value stops the run; press Start again.",
    ]
    yy = ky + 22
    for i, st in enumerate(steps):
        d.add(f'<circle cx="{sx + 8}" cy="{yy - 4}" r="8" fill="{ACCENT}"/>')
        d.add(label(sx + 8, yy, str(i + 1), 10, "#ffffff", "middle"))
        yy = para(d, sx + 22, yy, wrap(st, 42), 10) + 6
    d.add(crisp_rect(0, H - 22, W, 22, "#e7e2d6"))
    d.add(label(W // 2, H - 8, "Orvalin  \u00b7  model OR-1  \u00b7  40\u2013320 BPM  \u00b7  "
                "1\u20137 beats  \u00b7  1\u201310 clicks per beat  \u00b7  5 sound sets", 9,
                "#5a5d62", "middle", bold=False))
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
    write("about/card.svg", draw_card())
    write("app/icon.svg", draw_icon())
    write("manual/page.svg", draw_manual())


if __name__ == "__main__":
    main()
