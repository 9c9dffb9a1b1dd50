#!/usr/bin/env python3
"""The lava theme's cave pictures: dark ash, basalt walls with glowing seams.

usage: generate.py OUTDIR

Writes the SVG sheets and the graphics file lava.gfx; what every theme draws
alike lives in ../cavepics.py and ../cavefx.py.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import cavepics  # noqa: E402
from cavepics import P, f, rng, shadow, wrapped  # noqa: E402

NAME = "lava"

# Dark basalt and ash lit from below by glowing cracks; the gems stay
# ice-blue, the coolest thing in the cave.
PALETTE = {
    "night": "#0a0605", "soil": "#170d0a", "soil2": "#21130e",
    "earth": "#4b3c37", "earth_hi": "#75625a", "earth_lo": "#2a1f1c",
    "grass": "#ff7a22", "grass_hi": "#ffb347",
    "stone": "#6b6570", "stone_hi": "#b3adb9", "stone_lo": "#2f2b33",
    "brick": "#34302f", "brick_hi": "#615a58", "mortar": "#d9461a",
    "steel": "#4e5056", "steel_hi": "#a6abb3", "steel_lo": "#1f2126",
    "gem": "#7fe3ff", "gem_hi": "#f2fdff", "gem_lo": "#2b8fc4", "gem_facet": "#c6f4ff", "gem_facet2": "#a9ecff",
    "amoeba": "#9c9a1c", "amoeba_hi": "#f2ee74", "amoeba_lo": "#4c4a06",
    "fire": "#ff8a2a", "fire_hi": "#fff0a0", "smoke": "#4d4444", "smoke_hi": "#a89a96",
    "number": "#fff0a0", "number_lo": "#5a1808",
    "text_label": "#ffe2c8", "text_value": "#ffb347", "text_title": "#fff0a0",
    "glow": "#ff6a1a", "glow_hi": "#ffd27a",
}


def extra_defs():
    return ('<filter id="glowF" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="1.6"/></filter>'
            '<linearGradient id="basaltG" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{hi}"/>'
            '<stop offset="0.5" stop-color="{mid}"/><stop offset="1" stop-color="{lo}"/></linearGradient>'
            '<clipPath id="cellClip"><rect x="0" y="10" width="50" height="50" rx="2"/></clipPath>').format(
                hi=P["brick_hi"], mid=P["brick"], lo=P["night"])


def seam(d, width=1.6):
    """A glowing crack: a blurred orange halo under a thin bright core."""
    return ('<path d="%s" stroke="%s" stroke-width="%s" fill="none" filter="url(#glowF)" opacity="0.9"/>'
            '<path d="%s" stroke="%s" stroke-width="%s" fill="none" stroke-linecap="round"/>') % (
                d, P["glow"], f(width * 2.5), d, P["glow_hi"], f(width * 0.6))


# ---- walls ---------------------------------------------------------------------

def wall():
    """Basalt columns seen end on: hexagonal blocks parted by glowing seams."""
    s = [shadow('<rect x="0" y="10" width="50" height="50" rx="3"/>')]
    s.append('<rect x="0" y="10" width="50" height="50" rx="2" fill="%s"/>' % P["mortar"])
    # three columns across, staggered; clipped to the cell
    s.append('<g clip-path="url(#cellClip)">')
    for col in range(-1, 4):
        cx = col * 17.5
        for row in range(-1, 3):
            cy = 10 + row * 21 + (10.5 if col % 2 else 0)
            pts = []
            for i in range(6):
                a = math.radians(60 * i)
                pts.append("%s,%s" % (f(cx + 11 * math.cos(a)), f(cy + 10.2 * math.sin(a))))
            s.append('<polygon points="%s" fill="url(#basaltG)" stroke="%s" stroke-width="1.4"/>' % (" ".join(pts), P["night"]))
            s.append('<path d="M%s %s l6 -7 h5" stroke="%s" stroke-width="1" fill="none" opacity="0.7"/>' % (
                f(cx - 8), f(cy + 2), P["brick_hi"]))
    s.append("</g>")
    s.append(seam("M0 36 L9 31 L20 41 L33 33 L50 40", 1.2))
    return "".join(s)


def steel():
    """Indestructible wall: a slab of black iron, its rivets warm."""
    s = [shadow('<rect x="0" y="10" width="50" height="50" rx="2"/>')]
    s.append('<rect x="0.75" y="10.75" width="48.5" height="48.5" rx="2" fill="url(#steelG)" stroke="%s" stroke-width="1.5"/>' % P["steel_lo"])
    s.append('<rect x="5" y="15" width="40" height="40" rx="1" fill="none" stroke="%s" stroke-width="1.5"/>' % P["steel_hi"])
    s.append('<rect x="6" y="16" width="40" height="40" rx="1" fill="none" stroke="%s" stroke-width="1" opacity="0.7"/>' % P["steel_lo"])
    for x, y in ((5, 15), (45, 15), (5, 55), (45, 55)):
        s.append('<circle cx="%d" cy="%d" r="3" fill="%s"/><circle cx="%s" cy="%s" r="1.3" fill="%s"/>' % (
            x, y, P["steel_lo"], f(x - 0.5), f(y - 0.5), P["glow"]))
    s.append('<path d="M14 24 H36 M14 30 H36 M14 36 H36 M14 42 H36 M14 48 H36" stroke="%s" stroke-width="1.5" opacity="0.6"/>' % P["steel_lo"])
    return "".join(s)


def closer(horizontal):
    s = [wall()]
    d = "M8 34 l8 -7 v14 z M42 34 l-8 -7 v14 z" if horizontal else "M25 14 l-7 8 h14 z M25 54 l-7 -8 h14 z"
    s.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.4"/>' % (d, P["gem"], P["night"]))
    return "".join(s)


# ---- floors --------------------------------------------------------------------

def floor_bgnd(changing):
    s = ['<rect x="0" y="10" width="50" height="50" fill="%s"/>' % P["night"]]
    s.append('<rect x="0" y="10" width="50" height="6" fill="%s"/><rect x="0" y="54" width="50" height="6" fill="%s"/>' % (P["brick"], P["brick"]))
    if changing:
        s.append('<rect x="3" y="19" width="44" height="32" rx="3" fill="none" stroke="%s" stroke-width="1" opacity="0.5"/>' % P["gem_lo"])
    else:
        s.append('<rect x="0" y="52" width="50" height="2" fill="%s" opacity="0.5"/>' % P["glow"])
    return "".join(s)


def floor(k, changing, frames=9):
    """A band objects pass through: an iron grate over embers, or a basalt
    band whose blue runes glow as it changes things."""
    t = 0 if k == 0 else k / (frames - 1)
    s = [shadow('<rect x="0" y="28" width="50" height="14"/>')]
    if not changing:
        s.append('<rect x="0" y="28" width="50" height="14" fill="%s" stroke="%s" stroke-width="1"/>' % (P["steel"], P["steel_lo"]))
        for i in range(6):
            x = 4 + i * 8 + (2 * math.sin(t * 2 * math.pi + i) if k else 0)
            s.append('<rect x="%s" y="30" width="4" height="10" rx="1" fill="%s"/>' % (f(x), P["glow"]))
            s.append('<rect x="%s" y="33" width="2" height="5" rx="1" fill="%s"/>' % (f(x + 1), P["glow_hi"]))
        s.append('<path d="M0 29 h50" stroke="%s" stroke-width="1.2"/>' % P["steel_hi"])
    else:
        glow = 0.35 + 0.65 * abs(math.sin(t * math.pi * 2)) if k else 0.35
        s.append('<rect x="0" y="28" width="50" height="14" fill="%s" stroke="%s" stroke-width="1"/>' % (P["brick"], P["night"]))
        for i in range(5):
            x = 5 + i * 10
            s.append('<path d="M%d 31 l3 4 l-3 4 l-3 -4 z" fill="%s" opacity="%s"/>' % (x, P["gem"], f(glow)))
        s.append('<path d="M0 29 h50" stroke="%s" stroke-width="1.2"/>' % P["brick_hi"])
    return "".join(s)


# ---- tiles -----------------------------------------------------------------------

# The earth spreads over 3 x 3 cells: its glowing cracks are what the eye
# follows, and on one cell they would repeat in a grid.
GROUND_CELLS = 3
GROUND = 50 * GROUND_CELLS


def crack(r, x, y, steps):
    """A crack wandering from (x, y) in short kinked steps, forking once."""
    pts, fork = [(x, y)], None
    a = r() * 2 * math.pi
    for i in range(steps):
        a += (r() - 0.5) * 1.6
        x, y = x + (5 + r() * 6) * math.cos(a), y + (5 + r() * 6) * math.sin(a)
        pts.append((x, y))
        if i == steps // 2:
            fork = (x, y, a + (1 if r() < 0.5 else -1) * (0.8 + r() * 0.6))
    d = "M" + " L".join("%s %s" % (f(px), f(py)) for px, py in pts)
    fx, fy, fa = fork
    d += " M%s %s" % (f(fx), f(fy))
    for _ in range(max(2, steps // 3)):
        fa += (r() - 0.5) * 1.2
        fx, fy = fx + (4 + r() * 4) * math.cos(fa), fy + (4 + r() * 4) * math.sin(fa)
        d += " L%s %s" % (f(fx), f(fy))
    return d


def ground_svg():
    """Ash and cinders over rock that still glows through a few cracks:
    drifts of lighter and darker ash under an even scatter of cinders, the
    cracks wandering across the cells' edges (everything wraps, so the
    texture tiles without seams)."""
    r = rng(29)
    n = GROUND
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><defs>' % (n, n),
         '<filter id="g" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="1.2"/></filter>',
         '<filter id="soft" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6"/></filter></defs>',
         '<rect width="%d" height="%d" fill="%s"/>' % (n, n, P["earth"])]
    for _ in range(14):  # broad drifts, too soft to mark a cell
        x, y, rad = r() * n, r() * n, 12 + r() * 16
        col = P["earth_lo"] if r() < 0.5 else P["earth_hi"]
        s.append(wrapped(x, y, n, lambda cx, cy: '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.35" filter="url(#soft)"/>' % (
            f(cx), f(cy), f(rad), f(rad * 0.7), col)))
    for _ in range(210):
        x, y, rad = r() * n, r() * n, 0.8 + r() * 2.4
        col = P["earth_lo"] if r() < 0.55 else P["earth_hi"]
        s.append(wrapped(x, y, n, lambda cx, cy: '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (
            f(cx), f(cy), f(rad), f(rad * 0.75), col)))
    # one crack in three of the nine cells, no two in a row or a column,
    # each started off the cell's middle: fewer marks for the eye to match
    for k, cell in enumerate((0, 5, 7)):
        x0, y0 = (cell % 3 + 0.2 + 0.6 * r()) * 50, (cell // 3 + 0.2 + 0.6 * r()) * 50
        d = crack(r, x0, y0, 4 + k % 3)
        glow = ('<path d="%s" stroke="%s" stroke-width="3" fill="none" filter="url(#g)" opacity="0.5"/>'
                '<path d="%s" stroke="%s" stroke-width="0.8" fill="none" stroke-linecap="round" opacity="0.75"/>') % (
                    d, P["glow"], d, P["glow_hi"])
        s.append("".join('<g transform="translate(%d,%d)">%s</g>' % (dx, dy, glow)
                         for dx in (-n, 0, n) for dy in (-n, 0, n)))
    s.append("</svg>")
    return "\n".join(s)


def empty_svg():
    """The open cave: near black, warmed here and there by a dull red glow,
    faint enough that the 2 x 2-cell tiling does not show as a grid of spots."""
    r = rng(31)
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><defs>'
         '<radialGradient id="w" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#5a1a0a" stop-opacity="0.3"/>'
         '<stop offset="1" stop-color="#5a1a0a" stop-opacity="0"/></radialGradient></defs>',
         '<rect width="100" height="100" fill="%s"/>' % P["soil"]]
    for _ in range(28):
        x, y, rad = r() * 100, r() * 100, 1 + r() * 4
        col = P["soil2"] if r() < 0.7 else P["night"]
        s.append(wrapped(x, y, 100, lambda cx, cy: '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx), f(cy), f(rad), col)))
    for x, y in ((28, 30), (74, 72)):
        s.append(wrapped(x, y, 100, lambda cx, cy: '<circle cx="%s" cy="%s" r="22" fill="url(#w)"/>' % (f(cx), f(cy))))
    s.append("</svg>")
    return "\n".join(s)


if __name__ == "__main__":
    cavepics.main(sys.modules[__name__])
