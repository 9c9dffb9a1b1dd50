#!/usr/bin/env python3
"""The land theme's cave pictures: earth, brick walls, wooden floors.

usage: generate.py OUTDIR

Writes the SVG sheets and the graphics file land.gfx; what every theme
draws alike lives in ../cavepics.py and ../cavefx.py.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import cavepics  # noqa: E402
from cavepics import P, f, rng, shadow  # noqa: E402

NAME = "land"

# Earth, stone and grass tones.
PALETTE = {
    "night": "#1b130d", "soil": "#2a1e14", "soil2": "#33251a",
    "earth": "#7a5230", "earth_hi": "#a0713f", "earth_lo": "#54371f",
    "grass": "#7fa33c", "grass_hi": "#a9c95a",
    "stone": "#8e887c", "stone_hi": "#cdc6b3", "stone_lo": "#55504a",
    "brick": "#9a5b3a", "brick_hi": "#c27b50", "mortar": "#4a3526",
    "steel": "#6f7a82", "steel_hi": "#c3ccd2", "steel_lo": "#3b434a",
    "gem": "#7fe3ff", "gem_hi": "#f2fdff", "gem_lo": "#2b8fc4", "gem_facet": "#c6f4ff", "gem_facet2": "#a9ecff",
    "amoeba": "#3f6a1c", "amoeba_hi": "#b3d66a", "amoeba_lo": "#1f3a0c",
    "fire": "#ffb43a", "fire_hi": "#fff3b0", "smoke": "#6d6258", "smoke_hi": "#d8cfc2",
    "number": "#fff3b0", "number_lo": "#4a3526",
    "text_label": "#f2e6c8", "text_value": "#ffd84a", "text_title": "#fff3b0",
}


def wall():
    s = [shadow('<rect x="0" y="10" width="50" height="50" rx="3"/>')]
    s.append('<rect x="0" y="10" width="50" height="50" rx="2" fill="%s"/>' % P["mortar"])
    for r in range(4):
        y = 11 + r * 12.3
        off = 0 if r % 2 == 0 else -12
        for c in range(-1, 3):
            x = off + c * 25 + 1
            x0, x1 = max(x, 1), min(x + 23, 49)
            if x1 - x0 < 4:
                continue
            s.append('<rect x="%s" y="%s" width="%s" height="10.5" rx="1.5" fill="%s"/>' % (f(x0), f(y), f(x1 - x0), P["brick"]))
            s.append('<path d="M%s %s h%s M%s %s v9" stroke="%s" stroke-width="1.4"/>' % (f(x0 + 1), f(y + 1), f(x1 - x0 - 2), f(x0 + 1), f(y + 1), P["brick_hi"]))
            s.append('<path d="M%s %s h%s" stroke="%s" stroke-width="1.2" opacity="0.7"/>' % (f(x0 + 1), f(y + 9.8), f(x1 - x0 - 2), "#5a3020"))
    return "".join(s)


def steel():
    s = [shadow('<rect x="0" y="10" width="50" height="50" rx="2"/>')]
    s.append('<rect x="0.75" y="10.75" width="48.5" height="48.5" rx="2" fill="url(#steelG)" stroke="%s" stroke-width="1.5"/>' % P["steel_lo"])
    s.append('<rect x="5" y="15" width="40" height="40" rx="1" fill="none" stroke="%s" stroke-width="1.5"/>' % P["steel_hi"])
    s.append('<rect x="6" y="16" width="40" height="40" rx="1" fill="none" stroke="%s" stroke-width="1" opacity="0.7"/>' % P["steel_lo"])
    for x, y in ((5, 15), (45, 15), (5, 55), (45, 55)):
        s.append('<circle cx="%d" cy="%d" r="2.6" fill="%s"/><circle cx="%s" cy="%s" r="1.1" fill="#fff"/>' % (x, y, P["steel_lo"], f(x - 0.8), f(y - 0.8)))
    s.append('<path d="M12 48 L38 22" stroke="%s" stroke-width="2" opacity="0.5"/>' % P["steel_hi"])
    return "".join(s)


def closer(horizontal):
    s = [wall()]
    d = "M8 34 l8 -7 v14 z M42 34 l-8 -7 v14 z" if horizontal else "M25 14 l-7 8 h14 z M25 54 l-7 -8 h14 z"
    s.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.2"/>' % (d, P["grass_hi"], P["mortar"]))
    return "".join(s)


def ground_svg():
    r = rng(7)
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50">', '<rect width="50" height="50" fill="%s"/>' % P["earth"]]
    for _ in range(26):
        x, y, rad = r() * 50, r() * 50, 1 + r() * 2.6
        col = P["earth_lo"] if r() < 0.55 else P["earth_hi"]
        for dx in (-50, 0, 50):
            for dy in (-50, 0, 50):
                s.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (f(x + dx), f(y + dy), f(rad), f(rad * 0.7), col))
    for _ in range(6):
        x, y = r() * 46 + 2, r() * 46 + 2
        s.append('<path d="M%s %s l2 -4 l2 4" stroke="%s" stroke-width="1.2" fill="none"/>' % (f(x), f(y), P["grass"]))
    s.append("</svg>")
    return "\n".join(s)


def empty_svg():
    r = rng(11)
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">', '<rect width="100" height="100" fill="%s"/>' % P["soil"]]
    for _ in range(30):
        x, y, rad = r() * 100, r() * 100, 1 + r() * 4
        for dx in (-100, 0, 100):
            for dy in (-100, 0, 100):
                s.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x + dx), f(y + dy), f(rad), P["soil2"] if r() < 0.7 else P["night"]))
    s.append("</svg>")
    return "\n".join(s)


def floor_bgnd(changing):
    """The recess behind a floor: dark, framed by the floor's stone lips."""
    s = ['<rect x="0" y="10" width="50" height="50" fill="%s"/>' % P["night"]]
    s.append('<rect x="0" y="10" width="50" height="6" fill="%s"/><rect x="0" y="54" width="50" height="6" fill="%s"/>' % (P["stone_lo"], P["stone_lo"]))
    if changing:
        s.append('<rect x="3" y="19" width="44" height="32" rx="3" fill="none" stroke="%s" stroke-width="1" opacity="0.5"/>' % P["gem_lo"])
    return "".join(s)


def floor(k, changing, frames=9):
    """A band across the middle of the cell that objects pass through: a
    wooden sieve that lets them sink, or a rune band that changes them."""
    t = 0 if k == 0 else k / (frames - 1)
    s = [shadow('<rect x="0" y="28" width="50" height="14"/>')]
    if not changing:
        s.append('<rect x="0" y="28" width="50" height="14" fill="%s" stroke="%s" stroke-width="1"/>' % (P["earth_hi"], P["earth_lo"]))
        for i in range(6):
            x = 4 + i * 8 + (2 * math.sin(t * 2 * math.pi + i) if k else 0)
            s.append('<rect x="%s" y="30" width="4" height="10" rx="1" fill="%s"/>' % (f(x), P["night"]))
        s.append('<path d="M0 29 h50" stroke="#e0b070" stroke-width="1.2"/>')
    else:
        glow = 0.35 + 0.65 * abs(math.sin(t * math.pi * 2)) if k else 0.35
        s.append('<rect x="0" y="28" width="50" height="14" fill="%s" stroke="%s" stroke-width="1"/>' % (P["steel_lo"], "#20282e"))
        for i in range(5):
            x = 5 + i * 10
            s.append('<path d="M%d 31 l3 4 l-3 4 l-3 -4 z" fill="%s" opacity="%s"/>' % (x, P["gem"], f(glow)))
        s.append('<path d="M0 29 h50" stroke="%s" stroke-width="1.2"/>' % P["steel_hi"])
    return "".join(s)

if __name__ == "__main__":
    cavepics.main(sys.modules[__name__])
