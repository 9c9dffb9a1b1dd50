#!/usr/bin/env python3
"""The ice theme's cave pictures: packed snow, crystal walls, icicle floors.

usage: generate.py OUTDIR

Writes the SVG sheets and the graphics file ice.gfx; what every theme draws
alike lives in ../cavepics.py and ../cavefx.py.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import cavepics  # noqa: E402
from cavepics import P, f, rng, shadow, wrapped  # noqa: E402

NAME = "ice"

# Frosted blue-white with deep blue shadows; the gems are gold here, so that
# they stand out of a cave that is all blue.
PALETTE = {
    "night": "#07111d", "soil": "#0e1d30", "soil2": "#16293f",
    "earth": "#b4cadc", "earth_hi": "#eaf4fb", "earth_lo": "#7893ab",
    "grass": "#ffffff", "grass_hi": "#d9f1ff",
    "stone": "#7b8593", "stone_hi": "#cfd8e2", "stone_lo": "#434c58",
    "brick": "#7fc4e6", "brick_hi": "#e4f7ff", "mortar": "#1f4866",
    "steel": "#5b7387", "steel_hi": "#d2e5f2", "steel_lo": "#28384a",
    "gem": "#ffc632", "gem_hi": "#fff5c4", "gem_lo": "#b07200", "gem_facet": "#ffe58c", "gem_facet2": "#ffd966",
    # far darker than the grey-blue stones, lit by pale green: apart from
    # them by tone in grey and to red-green blind eyes, besides its shape
    "amoeba": "#0b4a3c", "amoeba_hi": "#9cf7c8", "amoeba_lo": "#021a14",
    "fire": "#ffb43a", "fire_hi": "#fff3b0", "smoke": "#8197ab", "smoke_hi": "#eef6fc",
    "number": "#ffffff", "number_lo": "#173a5c",
    "text_label": "#e4f4ff", "text_value": "#ffd84a", "text_title": "#ffffff",
    "frost": "#f4fbff", "crystal_lo": "#4f9cc8",
}


# ---- walls ---------------------------------------------------------------------

# A wall is a cluster of ice crystals: a lattice of points, the inner ones
# moved off the grid, each quad split into two facets. Facets that face the
# light (up and left) are pale, the others deeper blue. The cell's border
# points stay on the border so that neighbouring walls meet.
LATTICE = [[(0, 10), (24, 10), (50, 10)],
           [(0, 33), (29, 37), (50, 31)],
           [(0, 60), (22, 60), (50, 60)]]


def facet(points, lit):
    colour = P["brick_hi"] if lit == 2 else P["brick"] if lit == 1 else P["crystal_lo"]
    return '<polygon points="%s" fill="%s" stroke="%s" stroke-width="1" stroke-linejoin="round"/>' % (
        " ".join("%s,%s" % (f(x), f(y)) for x, y in points), colour, P["mortar"])


def wall():
    s = [shadow('<rect x="0" y="10" width="50" height="50" rx="3"/>')]
    s.append('<rect x="0" y="10" width="50" height="50" rx="2" fill="%s"/>' % P["mortar"])
    for r in range(2):
        for c in range(2):
            a, b = LATTICE[r][c], LATTICE[r][c + 1]
            d, e = LATTICE[r + 1][c], LATTICE[r + 1][c + 1]
            s.append(facet((a, b, d), 2 if (r + c) % 2 == 0 else 1))
            s.append(facet((b, e, d), 0 if (r + c) % 2 == 0 else 1))
    # glints along the lit edges of two crystals
    s.append('<path d="M3 13 L21 13 M3 13 L3 29" stroke="%s" stroke-width="1.5" stroke-linecap="round"/>' % P["frost"])
    s.append('<path d="M27 40 L46 34" stroke="%s" stroke-width="1.2" stroke-linecap="round" opacity="0.8"/>' % P["frost"])
    return "".join(s)


def steel():
    """Indestructible wall: a riveted plate under a crust of frost."""
    s = [shadow('<rect x="0" y="10" width="50" height="50" rx="2"/>')]
    s.append('<rect x="0.75" y="10.75" width="48.5" height="48.5" rx="2" fill="url(#steelG)" stroke="%s" stroke-width="1.5"/>' % P["steel_lo"])
    s.append('<rect x="5" y="15" width="40" height="40" rx="1" fill="none" stroke="%s" stroke-width="1.5"/>' % P["steel_hi"])
    for x, y in ((5, 15), (45, 15), (5, 55), (45, 55)):
        s.append('<circle cx="%d" cy="%d" r="2.6" fill="%s"/><circle cx="%s" cy="%s" r="1.1" fill="#fff"/>' % (x, y, P["steel_lo"], f(x - 0.8), f(y - 0.8)))
    # frost along the top, with a few icicles
    s.append('<path d="M1 11 H49 V15 L46 14 L44 20 L41 14 L35 15 L33 18 L30 14 L20 15 L17 22 L14 14 L8 15 L6 18 L3 14 L1 15 z" '
             'fill="%s" opacity="0.95"/>' % P["frost"])
    s.append('<path d="M10 50 L40 26" stroke="%s" stroke-width="2" opacity="0.45"/>' % P["steel_hi"])
    return "".join(s)


def closer(horizontal):
    s = [wall()]
    d = "M8 34 l8 -7 v14 z M42 34 l-8 -7 v14 z" if horizontal else "M25 14 l-7 8 h14 z M25 54 l-7 -8 h14 z"
    s.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.4"/>' % (d, P["gem"], P["mortar"]))
    return "".join(s)


# ---- floors --------------------------------------------------------------------

def floor_bgnd(changing):
    s = ['<rect x="0" y="10" width="50" height="50" fill="%s"/>' % P["night"]]
    s.append('<rect x="0" y="10" width="50" height="6" fill="%s"/><rect x="0" y="54" width="50" height="6" fill="%s"/>' % (P["crystal_lo"], P["crystal_lo"]))
    if changing:
        s.append('<rect x="3" y="19" width="44" height="32" rx="3" fill="none" stroke="%s" stroke-width="1" opacity="0.5"/>' % P["gem_lo"])
    return "".join(s)


def floor(k, changing, frames=9):
    """A band objects pass through: a grate of ice with icicles hanging from
    it, or a frozen steel band whose gems glow as it changes things."""
    t = 0 if k == 0 else k / (frames - 1)
    s = [shadow('<rect x="0" y="28" width="50" height="14"/>')]
    if not changing:
        s.append('<rect x="0" y="28" width="50" height="14" fill="%s" stroke="%s" stroke-width="1"/>' % (P["brick"], P["mortar"]))
        for i in range(6):
            x = 4 + i * 8 + (2 * math.sin(t * 2 * math.pi + i) if k else 0)
            s.append('<rect x="%s" y="30" width="4" height="10" rx="1" fill="%s"/>' % (f(x), P["night"]))
        for i in range(5):
            x = 6 + i * 9.5
            drop = 5 + (i % 2) * 3 + (1.5 * math.sin(t * 2 * math.pi + i) if k else 0)
            s.append('<path d="M%s 42 l3 0 l-1.5 %s z" fill="%s"/>' % (f(x), f(drop), P["brick_hi"]))
        s.append('<path d="M0 29 h50" stroke="%s" stroke-width="1.2"/>' % P["frost"])
    else:
        glow = 0.35 + 0.65 * abs(math.sin(t * math.pi * 2)) if k else 0.35
        s.append('<rect x="0" y="28" width="50" height="14" fill="%s" stroke="%s" stroke-width="1"/>' % (P["steel_lo"], P["night"]))
        for i in range(5):
            x = 5 + i * 10
            s.append('<path d="M%d 31 l3 4 l-3 4 l-3 -4 z" fill="%s" opacity="%s"/>' % (x, P["gem"], f(glow)))
        s.append('<path d="M0 29 h50" stroke="%s" stroke-width="1.2"/>' % P["frost"])
    return "".join(s)


# ---- tiles -----------------------------------------------------------------------

def ground_svg():
    """Packed snow: soft drifts of light and shade, a few glittering grains."""
    r = rng(17)
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50">', '<rect width="50" height="50" fill="%s"/>' % P["earth"]]
    for _ in range(22):
        x, y, rad = r() * 50, r() * 50, 1.5 + r() * 3
        col = P["earth_lo"] if r() < 0.45 else P["earth_hi"]
        s.append(wrapped(x, y, 50, lambda cx, cy: '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (
            f(cx), f(cy), f(rad * 1.3), f(rad * 0.6), col)))
    for _ in range(7):
        x, y = r() * 44 + 3, r() * 44 + 3
        s.append('<path d="M%s %s h4 M%s %s v4" stroke="#fff" stroke-width="1"/>' % (f(x - 2), f(y), f(x), f(y - 2)))
    s.append("</svg>")
    return "\n".join(s)


def empty_svg():
    """The open cave: deep blue with faint frost crystals on its walls."""
    r = rng(23)
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">', '<rect width="100" height="100" fill="%s"/>' % P["soil"]]
    for _ in range(26):
        x, y, rad = r() * 100, r() * 100, 1 + r() * 4
        col = P["soil2"] if r() < 0.7 else P["night"]
        s.append(wrapped(x, y, 100, lambda cx, cy: '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx), f(cy), f(rad), col)))
    for _ in range(8):
        x, y, a = r() * 90 + 5, r() * 90 + 5, r() * 60
        for i in range(3):
            s.append('<path d="M%s %s v6" stroke="#3d6a90" stroke-width="0.8" opacity="0.55" transform="rotate(%s %s %s)"/>' % (
                f(x), f(y - 3), f(a + 60 * i), f(x), f(y)))
    s.append("</svg>")
    return "\n".join(s)


if __name__ == "__main__":
    cavepics.main(sys.modules[__name__])
