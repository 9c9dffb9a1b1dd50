#!/usr/bin/env python3
"""The pictures of the screens: dialogs, controls, HUD, cursors, the host
character and the cut-scene pages, written as SVG, plus the two text files
whose numbers follow from the drawings (the host's animation descriptor and
the cursor definitions).

usage: draw.py OUTDIR     writes every SVG and text file below OUTDIR
       draw.py --list     prints one line per output: kind and path
       draw.py --hud-icon NAME FILE  writes one HUD icon (bomb, hammer...) as SVG

Paths below OUTDIR are the archive's: kavrel/gfx/ui/<piece>.svg renders to
kavrel/gfx/ui/<piece>.png, kavrel/cartoon/<n>.svg to the page
kavrel/cartoon/<n>.jpg, and the text files are packed as written. Python 3,
standard library only; the output depends on nothing but this file.

The look: dark warm wood with gold trim for frames, amber for what can be
pressed, cream paper for what is read; light from the top left. Every
nine-slice keeps its corners in the border widths README.md gives.
"""
import math
import os
import sys

UI = "kavrel/gfx/ui/"
PAGES = "kavrel/cartoon/"

P = {
    "wood_dk": "#22150b", "wood": "#3b2616", "wood_md": "#5a3a20", "wood_hi": "#8a5f36",
    "gold": "#f0c050", "gold_hi": "#fff0b0", "gold_dk": "#9a6a18",
    "amber": "#c47a2a", "amber_hi": "#e9a84c", "amber_lo": "#8a4c16", "amber_dk": "#5c300c",
    "paper": "#f6ecd2", "paper_dk": "#dcc79c", "ink": "#2a1a0e",
    "slate": "#5e554c", "slate_hi": "#82786c", "slate_lo": "#3e3731",
    "well": "#1a100a", "green": "#79b84a", "red": "#d8432f",
    # the miner and the cave keep the colours of the cave pictures
    "suit": "#2f63c9", "suit_hi": "#6b9bff", "skin": "#f0c29a", "helmet": "#f2c21b",
    "gem": "#7fe3ff", "gem_hi": "#f2fdff", "gem_lo": "#2b8fc4",
    "stone": "#8e887c", "stone_hi": "#cdc6b3", "stone_lo": "#55504a",
    "earth": "#7a5230", "earth_lo": "#54371f",
    # the host: a rust coat, a felt hat with a gold feather, a grey beard
    "coat": "#9c3d22", "coat_hi": "#c4613a", "coat_lo": "#6a2512", "hat": "#4a3022", "hat_hi": "#6e4a34",
    "beard": "#d8d2c6", "beard_lo": "#a49c90", "boots": "#2e1f14", "steel": "#c3ccd2",
}


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def svg(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs>%s</defs>%s</svg>\n' % (w, h, w, h, defs, body))


def vgrad(id_, top, bottom, mid=None):
    stops = '<stop offset="0" stop-color="%s"/>' % top
    if mid:
        stops += '<stop offset="0.5" stop-color="%s"/>' % mid
    stops += '<stop offset="1" stop-color="%s"/>' % bottom
    return '<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">%s</linearGradient>' % (id_, stops)


def rgrad(id_, inner, outer, cx=0.35, cy=0.3):
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="0.8"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></radialGradient>' % (id_, f(cx), f(cy), inner, outer))


def rrect(x, y, w, h, r, fill, stroke="none", sw=0, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="%s" %s/>' % (
        f(x), f(y), f(w), f(h), f(r), fill, stroke, f(sw), extra)


BLUR = '<filter id="blur" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="1.5"/></filter>'


# ---- dialogs and panels ----------------------------------------------------------------

def dialog():
    """96 x 96, borders 32: a wood board with a gold inlay."""
    d = vgrad("g", "#4a3019", P["wood"], P["wood_dk"]) + BLUR
    b = [rrect(0, 0, 96, 96, 16, P["wood_dk"])]
    b.append(rrect(2, 2, 92, 92, 14, "url(#g)", P["wood_hi"], 1.5))
    b.append(rrect(9, 9, 78, 78, 9, "none", P["gold_dk"], 2.5))
    b.append(rrect(9, 9, 78, 78, 9, "none", P["gold"], 1.2))
    # grain: a few faint lines, only in the corners so the stretched middle stays calm
    for y in (5, 90):
        b.append('<path d="M18 %d h60" stroke="%s" stroke-width="1" opacity="0.4"/>' % (y, P["wood_hi"]))
    for x, y in ((9, 9), (87, 9), (9, 87), (87, 87)):
        b.append('<circle cx="%d" cy="%d" r="3.2" fill="%s" stroke="%s" stroke-width="1"/>' % (x, y, P["gold"], P["gold_dk"]))
        b.append('<circle cx="%s" cy="%s" r="1.1" fill="%s"/>' % (f(x - 1), f(y - 1), P["gold_hi"]))
    return svg(96, 96, "".join(b), d)


def dialog_title():
    """64 x 44, borders 20 across: the title strip at the top of a dialog."""
    d = vgrad("g", "#6a4526", P["wood_md"], "#4a2e18")
    b = [rrect(0, 0, 64, 44, 12, "url(#g)")]
    b.append('<rect x="0" y="30" width="64" height="14" fill="#4a2e18"/>')
    b.append('<path d="M3 42.5 H61" stroke="%s" stroke-width="2"/>' % P["gold"])
    b.append('<path d="M14 3 H50" stroke="%s" stroke-width="1" opacity="0.6"/>' % P["wood_hi"])
    return svg(64, 44, "".join(b), d)


def panel():
    """48 x 48, borders 16: a sunken well inside a dialog (lists, frames, read-outs)."""
    b = [rrect(0, 0, 48, 48, 9, P["wood_hi"])]
    b.append(rrect(0, 0, 47, 47, 9, P["well"]))
    b.append(rrect(2, 2, 44, 44, 7, "#2b1c10"))
    b.append('<path d="M4 8 q0 -4 4 -4 H40" stroke="#000" stroke-width="2" fill="none" opacity="0.5"/>')
    return svg(48, 48, "".join(b))


def frame():
    """48 x 48, borders 16, open middle: a carved gold line around a group of controls."""
    b = [rrect(3, 3, 42, 42, 8, "none", "#000", 2, 'opacity="0.45"')]
    b.append(rrect(2, 2, 42, 42, 8, "none", P["gold_dk"], 2))
    b.append(rrect(2, 2, 42, 42, 8, "none", P["gold"], 0.8, 'opacity="0.8"'))
    return svg(48, 48, "".join(b))


def tip():
    """32 x 32, borders 10: the tool-tip paper."""
    b = [rrect(1, 2, 30, 29, 6, "#000", extra='opacity="0.35"')]
    b.append(rrect(0.75, 0.75, 29.5, 29.5, 6, P["paper"], P["ink"], 1.5))
    return svg(32, 32, "".join(b))


# ---- buttons ------------------------------------------------------------------------------

BUTTON_STATES = {
    # name: top, bottom, edge, highlight line, ring (focus), inset
    "button": ("#a9642a", "#7a3f14", P["amber_dk"], P["amber_hi"], None, False),
    "button-hot": ("#c47a34", "#8e4c1a", P["amber_dk"], "#ffd08a", P["gold"], False),
    "button-pressed": ("#6a3410", "#8a4c1c", "#3c1c06", None, P["gold"], True),
    "button-disabled": (P["slate_hi"], P["slate"], P["slate_lo"], "#9a9084", None, False),
    "button-on": ("#e0a640", "#b87a20", P["amber_dk"], P["gold_hi"], None, True),
    "button-on-hot": ("#f0bc58", "#c88a2a", P["amber_dk"], P["gold_hi"], P["gold_hi"], True),
}


def button(name):
    """48 x 40, borders 14 both ways: a rounded amber plate. The hover plate
    carries a gold ring, so the control under the pointer or the keys shows."""
    top, bottom, edge, hi, ring, inset = BUTTON_STATES[name]
    d = vgrad("g", top, bottom)
    b = []
    if not inset:
        b.append(rrect(1, 3, 46, 36, 10, "#000", extra='opacity="0.45"'))
    b.append(rrect(1, 1 if not inset else 2, 46, 36, 10, "url(#g)", edge, 1.6))
    if hi:
        y = 4.5 if not inset else 34.5
        b.append('<path d="M9 %s H39" stroke="%s" stroke-width="1.6" stroke-linecap="round" opacity="0.8"/>' % (f(y), hi))
    if inset:
        b.append('<path d="M6 6 q0 -3 4 -3 H38" stroke="#000" stroke-width="2" fill="none" opacity="0.35"/>')
    if ring:
        b.append(rrect(2.5, 2.5 if not inset else 3.5, 43, 33, 8.5, "none", ring, 2.2))
    return svg(48, 40, "".join(b), d)


def box(kind, variant):
    """Check box and radio: an icon set of two 24 x 24 frames, off then on."""
    frames = []
    for on in (False, True):
        fill = {"": "#2b1c10", "hot": "#3e2814", "disabled": P["slate_lo"]}[variant]
        edge = {"": P["gold_dk"], "hot": P["gold"], "disabled": P["slate_hi"]}[variant]
        mark = {"": P["gold"], "hot": P["gold_hi"], "disabled": P["slate_hi"]}[variant]
        g = []
        if kind == "check":
            g.append(rrect(3, 3, 18, 18, 4, fill, edge, 2))
            if on:
                g.append('<path d="M7 12.5 l3.5 3.5 l7 -8" fill="none" stroke="%s" stroke-width="3" '
                         'stroke-linecap="round" stroke-linejoin="round"/>' % mark)
        else:
            g.append('<circle cx="12" cy="12" r="9" fill="%s" stroke="%s" stroke-width="2"/>' % (fill, edge))
            if on:
                g.append('<circle cx="12" cy="12" r="4.5" fill="%s"/>' % mark)
                g.append('<circle cx="10.5" cy="10.5" r="1.5" fill="#fff" opacity="0.7"/>')
        frames.append(g)
    body = "".join('<g transform="translate(%d,0)">%s</g>' % (i * 24, "".join(g)) for i, g in enumerate(frames))
    return svg(48, 24, body)


# ---- sliders, scroll bars, progress, lists, inputs ------------------------------------------

def slider_track():
    """48 x 12, borders 8 across: the groove a slider's thumb runs in."""
    b = [rrect(0, 2, 48, 9, 4.5, P["wood_hi"]), rrect(0, 1, 48, 9, 4.5, P["well"]),
         '<path d="M5 3.5 H43" stroke="#000" stroke-width="1.5" opacity="0.6"/>']
    return svg(48, 12, "".join(b))


def slider_thumb(variant):
    """24 x 22, borders 9 across: a slider's thumb."""
    top, bottom = {"": ("#e9b050", "#a86a1e"), "hot": ("#ffd27a", "#c88a2a"), "pressed": ("#ffe9a8", "#e0a640")}[variant]
    d = vgrad("g", top, bottom)
    b = [rrect(1, 2, 22, 19, 6, "#000", extra='opacity="0.45"'), rrect(1, 1, 22, 19, 6, "url(#g)", P["amber_dk"], 1.5)]
    for x in (9, 12, 15):
        b.append('<path d="M%d 6 V15" stroke="%s" stroke-width="1.2" opacity="0.6"/>' % (x, P["amber_dk"]))
    if variant:
        b.append(rrect(2.5, 2.5, 19, 16, 4.5, "none", P["gold_hi"], 1.4))
    return svg(24, 22, "".join(b), d)


def sb_track():
    """16 x 48, borders 8 down: a scroll bar's groove."""
    b = [rrect(0, 0, 16, 48, 7, P["wood_hi"]), rrect(0, 0, 15, 47, 7, P["well"]),
         '<path d="M4 6 V42" stroke="#000" stroke-width="1.5" opacity="0.6"/>']
    return svg(16, 48, "".join(b))


def sb_thumb(variant):
    """16 x 48, borders 8 down: a scroll bar's thumb."""
    top, bottom = {"": ("#e9b050", "#a86a1e"), "hot": ("#ffd27a", "#c88a2a"), "pressed": ("#ffe9a8", "#e0a640")}[variant]
    d = '<linearGradient id="g" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>' % (top, bottom)
    b = [rrect(1.5, 1.5, 13, 45, 6, "url(#g)", P["amber_dk"], 1.4)]
    for y in (20, 24, 28):
        b.append('<path d="M5 %d H11" stroke="%s" stroke-width="1.2" opacity="0.6"/>' % (y, P["amber_dk"]))
    return svg(16, 48, "".join(b), d)


def sb_arrow(direction, variant):
    """16 x 16: the buttons at the ends of a scroll bar."""
    top, bottom = {"": ("#a9642a", "#7a3f14"), "pressed": ("#e0a640", "#b87a20")}[variant]
    d = vgrad("g", top, bottom)
    tri = "M4 10 L8 5 L12 10 Z" if direction == "up" else "M4 6 L8 11 L12 6 Z"
    b = [rrect(0.75, 0.75, 14.5, 14.5, 4, "url(#g)", P["amber_dk"], 1.2),
         '<path d="%s" fill="%s" stroke="%s" stroke-width="0.8" stroke-linejoin="round"/>' % (tri, P["paper"], P["amber_dk"])]
    return svg(16, 16, "".join(b), d)


def progress(part):
    """48 x 14, borders 7 across: the groove, and the bar that fills it."""
    if part == "track":
        b = [rrect(0, 0, 48, 14, 7, P["wood_hi"]), rrect(0, 0, 47, 13, 6.5, P["well"])]
        return svg(48, 14, "".join(b))
    d = vgrad("g", "#bfe07a", "#4f8a22")
    b = [rrect(1, 1, 46, 12, 6, "url(#g)", "#2f5a12", 1),
         '<path d="M6 4 H42" stroke="#eaffc0" stroke-width="1.5" stroke-linecap="round" opacity="0.8"/>']
    return svg(48, 14, "".join(b), d)


def list_row(variant):
    """32 x 24, borders 8 across: a list row under the pointer, or the chosen row."""
    if variant == "hot":
        b = [rrect(1, 1, 30, 22, 5, "#5a3a20", P["gold_dk"], 1)]
    else:
        d = vgrad("g", "#f0c050", "#c88a2a")
        return svg(32, 24, rrect(1, 1, 30, 22, 5, "url(#g)", P["amber_dk"], 1), d)
    return svg(32, 24, "".join(b))


def input_field(variant):
    """48 x 30, borders 10 across (the height stretches): a text field."""
    fill, edge = {"": ("#fbf4e2", P["amber_dk"]), "disabled": ("#b8ae9c", P["slate"])}[variant]
    b = [rrect(0.75, 0.75, 46.5, 28.5, 6, fill, edge, 1.5),
         '<path d="M5 4 H43" stroke="#000" stroke-width="1.5" opacity="0.18"/>']
    return svg(48, 30, "".join(b))


# ---- icons ---------------------------------------------------------------------------------

def gem(cx, cy, r, super_=False):
    c, hi, lo = (P["gem"], P["gem_hi"], P["gem_lo"]) if not super_ else ("#ff8fd0", "#fff0fa", "#b02a7a")
    pts = [(cx, cy - r), (cx + r, cy - r * 0.2), (cx, cy + r), (cx - r, cy - r * 0.2)]
    s = '<path d="M%s %s L%s %s L%s %s L%s %s Z" fill="%s" stroke="%s" stroke-width="1.2" stroke-linejoin="round"/>' % (
        f(pts[0][0]), f(pts[0][1]), f(pts[1][0]), f(pts[1][1]), f(pts[2][0]), f(pts[2][1]), f(pts[3][0]), f(pts[3][1]), c, lo)
    s += '<path d="M%s %s L%s %s L%s %s Z" fill="%s" opacity="0.9"/>' % (
        f(cx - r), f(cy - r * 0.2), f(cx), f(cy - r), f(cx), f(cy - r * 0.2), hi)
    s += '<path d="M%s %s H%s" stroke="%s" stroke-width="1"/>' % (f(cx - r), f(cy - r * 0.2), f(cx + r), lo)
    return s


def helmet_icon(cx, cy, s=1.0):
    return ('<g transform="translate(%s,%s) scale(%s)">'
            '<path d="M-12 4 a12 12 0 0 1 24 0 h3 v3 h-30 v-3 z" fill="%s" stroke="#7a5a00" stroke-width="1.4"/>'
            '<circle cx="0" cy="-3" r="4" fill="#fff7c0" stroke="#7a5a00" stroke-width="1"/>'
            '<path d="M-6 -6 a8 8 0 0 1 5 -4" stroke="#fff" stroke-width="1.5" fill="none" opacity="0.7"/></g>') % (
        f(cx), f(cy), f(s), P["helmet"])


def hourglass(cx, cy):
    return ('<g transform="translate(%s,%s)"><path d="M-8 -12 H8 M-8 12 H8" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
            '<path d="M-6 -11 L6 -11 L1 0 L6 11 L-6 11 L-1 0 Z" fill="#fff4d8" stroke="%s" stroke-width="1.4" stroke-linejoin="round"/>'
            '<path d="M-3 -6 H3 L0 -1 Z M-4 10 L4 10 L0 5 Z" fill="%s"/></g>') % (f(cx), f(cy), P["wood_hi"], P["wood"], P["amber"])


def star(cx, cy, r, fill, stroke):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append("%s %s" % (f(cx + rr * math.cos(a)), f(cy + rr * math.sin(a))))
    return '<path d="M%s Z" fill="%s" stroke="%s" stroke-width="1.4" stroke-linejoin="round"/>' % (" L".join(pts), fill, stroke)


def hand(cx, cy, s=1.0):
    return ('<g transform="translate(%s,%s) scale(%s)">'
            '<path d="M-7 12 C-10 6 -12 2 -12 -1 c0 -2 3 -3 4 -1 l2 3 v-12 c0 -3 4 -3 4 0 v8 v-10 c0 -3 4 -3 4 0 v10 '
            'v-9 c0 -3 4 -3 4 0 v10 v-6 c0 -3 4 -3 4 0 v9 c0 6 -2 9 -4 11 z" fill="%s" stroke="#6a4020" stroke-width="1.4" '
            'stroke-linejoin="round"/></g>') % (f(cx), f(cy), f(s), P["skin"])


def bomb_icon(cx, cy, s=1.0, lit=True):
    spark = ('<path d="M9 -15 l2 -3 M11 -11 l4 -1 M7 -17 l-1 -3" stroke="%s" stroke-width="1.6" stroke-linecap="round"/>'
             '<circle cx="9" cy="-13" r="2.2" fill="#fff3b0"/>' % P["amber_hi"]) if lit else ""
    return ('<g transform="translate(%s,%s) scale(%s)"><circle cx="-1" cy="2" r="10" fill="#2c2c30" stroke="#111" stroke-width="1.2"/>'
            '<circle cx="-4" cy="-1" r="3" fill="#8a8a92" opacity="0.8"/><rect x="2" y="-11" width="6" height="5" rx="1" '
            'fill="#55555c" transform="rotate(40 5 -8)"/><path d="M6 -10 q3 -3 3 -4" stroke="%s" stroke-width="1.6" fill="none"/>%s</g>') % (
        f(cx), f(cy), f(s), P["earth"], spark)


def hammer_icon(cx, cy, s=1.0):
    return ('<g transform="translate(%s,%s) scale(%s) rotate(-35)"><rect x="-2.2" y="-4" width="4.4" height="18" rx="1.5" fill="%s" '
            'stroke="#3a220e" stroke-width="1"/><rect x="-9" y="-12" width="18" height="9" rx="2" fill="#8e96a0" stroke="#3b434a" '
            'stroke-width="1.2"/><path d="M-7 -10 H7" stroke="#e0e6ea" stroke-width="1.2"/></g>') % (f(cx), f(cy), f(s), P["wood_hi"])


def boot_icon(cx, cy, s=1.0):
    return ('<g transform="translate(%s,%s) scale(%s)"><path d="M-6 -12 H4 V2 L12 5 C14 6 14 11 12 11 H-7 C-8 11 -8 9 -7 8 Z" '
            'fill="#8a4a22" stroke="#3a1c08" stroke-width="1.4" stroke-linejoin="round"/><path d="M-7 8 H13" stroke="#2a1208" '
            'stroke-width="2.5"/><path d="M-4 -9 H2" stroke="#c47a44" stroke-width="1.5"/></g>') % (f(cx), f(cy), f(s))


def skip_icon(cx, cy):
    return ('<g transform="translate(%s,%s)"><path d="M-11 -8 L-2 0 L-11 8 Z M-2 -8 L7 0 L-2 8 Z" fill="%s" stroke="%s" '
            'stroke-width="1.3" stroke-linejoin="round"/><rect x="8" y="-8" width="3" height="16" fill="%s" stroke="%s" stroke-width="1"/></g>') % (
        f(cx), f(cy), P["gold"], P["gold_dk"], P["gold"], P["gold_dk"])


HUD_ICONS = ["lives", "time", "score", "diamonds", "supergem", "hand", "bomb", "hammer", "boot", "skips"]


def hud_icon(name, cx=16, cy=16):
    if name == "lives":
        return helmet_icon(cx, cy + 2, 0.95)
    if name == "time":
        return hourglass(cx, cy)
    if name == "score":
        return star(cx, cy + 1, 13, P["gold"], P["gold_dk"])
    if name == "diamonds":
        return gem(cx, cy + 1, 12)
    if name == "supergem":
        # its own outline besides its colour: a round cut with a sparkle
        return ('<circle cx="%s" cy="%s" r="11" fill="#ff8fd0" stroke="#b02a7a" stroke-width="1.4"/>'
                '<path d="M%s %s l5 -6 h8 l5 6 l-9 10 z" fill="#ffd0ec" stroke="#b02a7a" stroke-width="1"/>'
                '<path d="M%s %s l1.5 4 l4 1.5 l-4 1.5 l-1.5 4 l-1.5 -4 l-4 -1.5 l4 -1.5 z" fill="#fff"/>') % (
            f(cx), f(cy + 2), f(cx - 9), f(cy + 1), f(cx + 8), f(cy - 12))
    if name == "hand":
        return hand(cx + 1, cy + 1, 0.95)
    if name == "bomb":
        return bomb_icon(cx, cy + 2, 0.95)
    if name == "hammer":
        return hammer_icon(cx + 2, cy, 1.0)
    if name == "boot":
        return boot_icon(cx, cy + 2, 1.0)
    return skip_icon(cx, cy)


def hud_icons():
    """An icon set of 32 x 32 frames in the order of HUD_ICONS."""
    body = "".join('<g transform="translate(%d,0)" filter="url(#halo)">%s</g>' % (i * 32, hud_icon(n))
                   for i, n in enumerate(HUD_ICONS))
    return svg(32 * len(HUD_ICONS), 32, body, HALO.replace('radius="1.4"', 'radius="0.8"').replace('flood-opacity="0.9"', 'flood-opacity="0.45"'))


DIALOG_ICONS = ["info", "question", "warning", "trophy", "miner", "map"]


def dialog_icon(name):
    cx = cy = 24
    if name in ("info", "question"):
        mark = "i" if name == "info" else "?"
        return ('<circle cx="24" cy="24" r="19" fill="%s" stroke="%s" stroke-width="2.5"/><text x="24" y="32.5" text-anchor="middle" '
                'font-family="DejaVu Serif" font-weight="bold" font-size="25" fill="%s">%s</text>') % (
            P["paper"], P["amber_dk"], P["amber_dk"], mark)
    if name == "warning":
        return ('<path d="M24 5 L44 41 H4 Z" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
                '<rect x="21.5" y="16" width="5" height="14" rx="2" fill="%s"/><circle cx="24" cy="35" r="2.8" fill="%s"/>') % (
            P["gold"], P["amber_dk"], P["ink"], P["ink"])
    if name == "trophy":
        return ('<path d="M14 8 H34 V18 C34 27 28 30 24 30 C20 30 14 27 14 18 Z" fill="%s" stroke="%s" stroke-width="2"/>'
                '<path d="M14 11 H8 C8 19 12 21 15 21 M34 11 H40 C40 19 36 21 33 21" fill="none" stroke="%s" stroke-width="2.5"/>'
                '<rect x="21" y="30" width="6" height="6" fill="%s"/><rect x="14" y="36" width="20" height="6" rx="2" fill="%s" '
                'stroke="%s" stroke-width="1.5"/>') % (P["gold"], P["gold_dk"], P["gold"], P["gold_dk"], P["wood_md"], P["wood_dk"])
    if name == "miner":
        return helmet_icon(cx, cy + 4, 1.6)
    return ('<path d="M6 10 L18 6 L30 10 L42 6 V38 L30 42 L18 38 L6 42 Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
            '<path d="M18 6 V38 M30 10 V42" stroke="%s" stroke-width="1.2" opacity="0.6"/>'
            '<path d="M10 30 q8 -12 14 -4 t12 -10" fill="none" stroke="%s" stroke-width="2" stroke-dasharray="3 2"/>'
            '<path d="M33 13 l4 4 m0 -4 l-4 4" stroke="%s" stroke-width="2"/>') % (
        P["paper"], P["amber_dk"], P["paper_dk"], P["red"], P["red"])


def dialog_icons():
    """An icon set of 48 x 48 frames in the order of DIALOG_ICONS."""
    body = "".join('<g transform="translate(%d,0)">%s</g>' % (i * 48, dialog_icon(n)) for i, n in enumerate(DIALOG_ICONS))
    return svg(48 * len(DIALOG_ICONS), 48, body)


# ---- the HUD -------------------------------------------------------------------------------

def hud_panel():
    """96 x 64, borders 24: the board the HUD's read-outs sit on."""
    d = vgrad("g", "#4e3320", P["wood_dk"])
    b = [rrect(0, 0, 96, 64, 12, P["wood_dk"]), rrect(1.5, 1.5, 93, 61, 11, "url(#g)", P["gold_dk"], 1.5),
         rrect(6, 6, 84, 52, 7, "none", P["gold"], 1, 'opacity="0.55"')]
    return svg(96, 64, "".join(b), d)


def hud_slot():
    """48 x 40, borders 12: the well a HUD number sits in."""
    b = [rrect(0, 0, 48, 40, 9, P["wood_hi"]), rrect(0, 0, 47, 39, 9, P["well"]),
         '<path d="M5 7 q0 -4 5 -4 H38" stroke="#000" stroke-width="2" fill="none" opacity="0.6"/>']
    return svg(48, 40, "".join(b))


# ---- speech bubbles ------------------------------------------------------------------------

def bubble():
    """48 x 48, borders 16: a speech bubble's body."""
    return svg(48, 48, rrect(1.25, 1.25, 45.5, 45.5, 14, "#fffaf0", P["ink"], 2.5))


TAIL_W, TAIL_H, TAIL_OVERLAP = 30, 30, 6


def tail(index):
    """30 x 30: a bubble's tail; index 0 top-left, 1 top-right, 2 bottom-left,
    3 bottom-right. The tip is the image's corner of that name; the base is
    the 6 rows on the bubble's side, filled like the body and left without
    an outline, so that laid over the body's edge the two read as one."""
    top, right = index < 2, index % 2 == 1
    # drawn as the bottom-left tail (base along the top, tip at 1,29), then mirrored
    sides = "M12 0 C12 12 8 22 1 29 C10 26 20 18 28 0"
    flip = "translate(%d,%d) scale(%d,%d)" % (30 if right else 0, 30 if top else 0, -1 if right else 1, -1 if top else 1)
    g = ('<g transform="%s"><path d="%s Z" fill="#fffaf0"/><path d="%s" fill="none" stroke="%s" stroke-width="2.5" '
         'stroke-linejoin="round"/><rect x="12" y="0" width="16" height="%d" fill="#fffaf0"/></g>') % (
        flip, sides, sides, P["ink"], TAIL_OVERLAP - 2)
    return svg(TAIL_W, TAIL_H, g)


# ---- mouse cursors -------------------------------------------------------------------------

def arrow_path(points, head):
    """A thick arrow along a polyline with a head at its end."""
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)
    (x0, y0), (x1, y1) = points[-2], points[-1]
    a = math.atan2(y1 - y0, x1 - x0)
    h1 = (x1 - head * math.cos(a - 0.6), y1 - head * math.sin(a - 0.6))
    h2 = (x1 - head * math.cos(a + 0.6), y1 - head * math.sin(a + 0.6))
    hd = "M%s %s L%s %s L%s %s Z" % (f(h1[0]), f(h1[1]), f(x1 + 1.5 * math.cos(a)), f(y1 + 1.5 * math.sin(a)), f(h2[0]), f(h2[1]))
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="%s" fill="%s" stroke="%s" stroke-width="3.4" stroke-linejoin="round"/>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="3.6" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="%s" fill="%s" stroke="%s" stroke-width="0.5"/>') % (
        d, P["ink"], hd, P["ink"], P["ink"], d, P["gold"], hd, P["gold"], P["gold"])


def footprint(cx, cy, s=1.0):
    return ('<g transform="translate(%s,%s) scale(%s)"><ellipse cx="0" cy="2" rx="4.2" ry="6" fill="%s" stroke="%s" stroke-width="1.2"/>'
            '<ellipse cx="0" cy="-6.5" rx="3.4" ry="2.6" fill="%s" stroke="%s" stroke-width="1.2"/></g>') % (
        f(cx), f(cy), f(s), P["paper"], P["ink"], P["paper"], P["ink"])


# Walking cursor frames: 0 plain, then the directions of the walking rule.
FOOT_FRAMES = [None, "left", "right", "up", "down",
               ("up", "left"), ("up", "right"), ("down", "left"), ("down", "right"),
               ("left", "up"), ("right", "up"), ("left", "down"), ("right", "down")]
STEP = {"left": (-1, 0), "right": (1, 0), "up": (0, -1), "down": (0, 1)}
# The cursors are drawn on a 32-unit grid and written 48 pixels square, so
# that they read at a glance over a cave of 50-pixel cells on the 800 x 600
# screen; the hot spots below are in those pixels.
DESIGN, CURSOR = 32, 48
SCALE = CURSOR / DESIGN


def cursor_svg(body, defs="", frames=1):
    return svg(CURSOR * frames, CURSOR, '<g transform="scale(%s)">%s</g>' % (f(SCALE), body), defs)


def foot_frame(steps):
    if steps is None:  # a pair of boot prints, as if he stood there
        return footprint(10.5, 19, 1.15) + footprint(21.5, 13.5, 1.15)
    if isinstance(steps, str):
        dx, dy = STEP[steps]
        return footprint(16 - 8 * dx, 16 - 8 * dy, 0.85) + arrow_path([(16 - 1 * dx, 16 - 1 * dy), (16 + 11 * dx, 16 + 11 * dy)], 7.5)
    # two steps: the first along the first direction, then the second; the
    # print stands where the walk starts, beside the arrow's first leg
    (ax, ay), (bx, by) = STEP[steps[0]], STEP[steps[1]]
    start = (16 - 8 * ax - 9 * bx, 16 - 8 * ay - 9 * by)
    corner = (start[0] + 16 * ax, start[1] + 16 * ay)
    end = (corner[0] + 17 * bx, corner[1] + 17 * by)
    return footprint(start[0] + 7 * bx, start[1] + 7 * by - 1 * ay, 0.62) + arrow_path([start, corner, end], 7)


def foot_strip():
    body = "".join('<svg x="%d" y="0" width="%d" height="%d" overflow="hidden"><g filter="url(#halo)">%s</g></svg>' % (
        i * DESIGN, DESIGN, DESIGN, foot_frame(s)) for i, s in enumerate(FOOT_FRAMES))
    return cursor_svg(body, HALO.replace('radius="1.4"', 'radius="0.9"'), frames=len(FOOT_FRAMES))


NO_MARK = ('<circle cx="23" cy="23" r="7.5" fill="#fff" stroke="%s" stroke-width="2.6"/>'
           '<path d="M17.8 28.2 L28.2 17.8" stroke="%s" stroke-width="2.6"/>') % (P["red"], P["red"])


# A light rim around an icon, so a dark tool stays visible over a dark cave.
HALO = ('<filter id="halo" x="-20%" y="-20%" width="140%" height="140%">'
        '<feMorphology in="SourceAlpha" operator="dilate" radius="1.4" result="grown"/>'
        '<feFlood flood-color="#fff6e0" flood-opacity="0.9"/><feComposite in2="grown" operator="in" result="rim"/>'
        '<feMerge><feMergeNode in="rim"/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


def tool_cursor(tool, usable):
    icon = {"hand": hand(14, 14, 0.95), "bomb": bomb_icon(14, 15, 0.9), "hammer": hammer_icon(15, 14, 1.0),
            "boot": boot_icon(14, 15, 1.0)}[tool]
    if usable:
        return cursor_svg('<g filter="url(#halo)">%s</g>' % icon, HALO)
    return cursor_svg('<g filter="url(#halo)"><g opacity="0.55">%s</g></g>%s' % (icon, NO_MARK), HALO)


def none_cursor():
    """The plain pointer, hot spot at its tip."""
    d = "M2 2 L2 24 L8 18.5 L12.5 28 L17 26 L12.8 16.8 L20.5 16.5 Z"
    return cursor_svg('<path d="%s" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (d, P["paper"], P["ink"]))


# Hot spots where each tool acts, as design points: the pointer's tip, the
# walking arrow's middle, the palm, the bomb's body, the hammer's head and
# the boot's toe. Written as anchor codes ("|0" centre, "<n" n pixels from
# the left or top) of the 48-pixel picture.
HOT_SPOTS = {"none": (2, 2), "foot": None, "hand": (14, 16), "bomb": (13, 17), "hammer": (11, 8), "boot": (26, 22)}


def hot_spot(tool):
    spot = HOT_SPOTS[tool]
    if spot is None:
        return "|0", "|0"
    return tuple("<%d" % round(v * SCALE) for v in spot)


CURSORS = [(name, "cursor/" + name) + hot_spot(name.split("-")[0])
           for name in ("none", "foot", "hand", "bomb", "hammer", "boot", "hand-no", "bomb-no", "hammer-no", "boot-no")]


def cursor_file():
    out = ["# The mouse cursors over the play field: a picture and its hot spot",
           "# (x and y as anchor codes within the picture). \"foot\" is a strip",
           "# of 13 frames of 48 x 48: plain, left, right, up, down, the diagonals",
           "# up-left, up-right, down-left, down-right with the vertical step",
           "# first, then the same four with the horizontal step first.",
           "# Written by data/graphics/ui/draw.py."]
    for key, pic, hx, hy in CURSORS:
        out.append("%s=%s%s.png,%s,%s" % (key, UI, pic, hx, hy))
    return "\n".join(out) + "\n"


# ---- the host character --------------------------------------------------------------------

# A frame is 200 x 190, the host's gadget beside the play field: the figure
# (drawn in a 120 x 160 box) a tenth larger, centred, feet 6 pixels above
# the bottom.
HOST_W, HOST_H, HOST_COLS = 200, 190, 16
HOST_PLACE = "translate(34,7) scale(1.1)"


def pose(**kw):
    p = dict(eyes="open", look=0.0, mouth="smile", hat="on", hat_dy=0.0, sword="belt", sword_angle=0.0,
             la=(10, 10), ra=(10, 10), lh=None, rh=None, hat_at=(6, 2, -12), dy=0.0, lean=0.0, tilt=0.0, flag=False, bow=0.0, foot=0.0)
    p.update(kw)
    return p


SHOULDER_L, SHOULDER_R, UPPER_ARM, FOREARM = (42, 82), (78, 82), 19, 18


def reach(shoulder, side, target):
    """The limb angles that put a hand on a point (the elbow bent outwards),
    so that a hand meant to touch the head, the beard or the other hand
    does touch it whatever the body's proportions."""
    s = -1 if side == "l" else 1
    dx, dy = s * (target[0] - shoulder[0]), target[1] - shoulder[1]
    d = min(math.hypot(dx, dy), UPPER_ARM + FOREARM - 0.01)
    base = math.atan2(dx, dy)
    bend = math.acos(max(-1.0, min(1.0, (UPPER_ARM ** 2 + d * d - FOREARM ** 2) / (2 * UPPER_ARM * d))))
    a1 = base + bend
    ex, ey = UPPER_ARM * math.sin(a1), UPPER_ARM * math.cos(a1)
    a2 = math.atan2(dx - ex, dy - ey)
    return math.degrees(a1), math.degrees(a2)


def limb(x, y, a1, a2, l1, l2, side, colour, width):
    """Two segments from (x, y); angles in degrees from straight down, turning
    outwards (away from the body) for positive values."""
    s = -1 if side == "l" else 1
    ex = x + s * l1 * math.sin(math.radians(a1))
    ey = y + l1 * math.cos(math.radians(a1))
    hx = ex + s * l2 * math.sin(math.radians(a2))
    hy = ey + l2 * math.cos(math.radians(a2))
    path = '<path d="M%s %s L%s %s L%s %s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>' % (
        f(x), f(y), f(ex), f(ey), f(hx), f(hy), colour, f(width))
    return path, (hx, hy)


def hat_shape(x, y, angle=0.0):
    return ('<g transform="translate(%s,%s) rotate(%s)"><ellipse cx="0" cy="0" rx="24" ry="5" fill="%s" stroke="%s" stroke-width="1.5"/>'
            '<path d="M-14 0 C-14 -20 -10 -24 0 -24 C10 -24 14 -20 14 0 Z" fill="%s" stroke="#2a180e" stroke-width="1.5"/>'
            '<path d="M-14 -4 H14" stroke="%s" stroke-width="4"/>'
            '<path d="M10 -8 C22 -20 26 -34 20 -40 C18 -28 12 -18 8 -10 Z" fill="%s" stroke="%s" stroke-width="1"/></g>') % (
        f(x), f(y), f(angle), P["hat"], "#2a180e", P["hat_hi"], P["coat"], P["gold"], P["gold_dk"])


def sword_shape(x, y, angle):
    return ('<g transform="translate(%s,%s) rotate(%s)"><rect x="-1.8" y="-44" width="3.6" height="40" rx="1.5" fill="%s" stroke="#5a646c" '
            'stroke-width="1"/><path d="M-7 -4 H7" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>'
            '<rect x="-2" y="-4" width="4" height="9" rx="1" fill="%s"/></g>') % (f(x), f(y), f(angle), P["steel"], P["gold"], P["wood_md"])


def rovan(p, with_ground=True):
    """One frame of the host, feet at y 152 of a 120 x 160 frame."""
    out = []
    if with_ground:
        out.append('<ellipse cx="60" cy="153" rx="30" ry="5" fill="#000" opacity="0.3"/>')
    # lying down he is longer than his frame is wide: falling, he shrinks a
    # little and slides back so that his middle stays over the frame's
    lean = max(p["lean"], 0.0)
    k = 1.0 - 0.16 * lean / 80.0
    shift = -72.0 * math.sin(math.radians(lean))
    out.append('<g transform="translate(60,152) scale(%s) translate(-60,-152) translate(%s,0) rotate(%s 60 152) translate(0,%s)">' % (
        f(k), f(shift), f(p["lean"]), f(p["dy"])))
    # legs and boots
    out.append('<path d="M50 118 V146 M70 118 V146" stroke="%s" stroke-width="10"/>' % P["coat_lo"])
    out.append('<path d="M42 152 q0 -8 8 -8 h6 v8 z" fill="%s"/>' % P["boots"])
    out.append('<g transform="rotate(%s 70 150)"><path d="M64 144 h6 q8 0 8 8 h-14 z" fill="%s"/></g>' % (f(p["foot"]), P["boots"]))
    # a bow leans the upper body towards the viewer: seen from the front it
    # shortens about the hips while the head, not squashed, sinks with it
    squash = 1.0 - 0.3 * p["bow"] / 40.0
    out.append('<g transform="translate(60,118) scale(1,%s) translate(-60,-118)">' % f(squash))
    out.append('<path d="M38 120 C36 96 40 76 60 74 C80 76 84 96 82 120 Z" fill="%s" stroke="%s" stroke-width="1.5"/>' % (P["coat"], P["coat_lo"]))
    out.append('<path d="M46 82 C44 96 44 108 46 118" stroke="%s" stroke-width="3" fill="none" opacity="0.7"/>' % P["coat_hi"])
    out.append('<path d="M66 76 C78 78 84 96 82 120 H71 C73 102 71 86 66 76 Z" fill="%s" opacity="0.55"/>' % P["coat_lo"])
    out.append('<rect x="38" y="106" width="44" height="6" fill="%s"/><rect x="57" y="105" width="7" height="8" rx="1" fill="none" '
               'stroke="%s" stroke-width="1.8"/>' % (P["wood_dk"], P["gold"]))
    if p["sword"] == "belt":
        out.append(sword_shape(80, 112, 155))
    # arms; the hands hold what the pose asks for
    la_ = reach(SHOULDER_L, "l", p["lh"]) if p["lh"] else p["la"]
    ra_ = reach(SHOULDER_R, "r", p["rh"]) if p["rh"] else p["ra"]
    la, (lhx, lhy) = limb(SHOULDER_L[0], SHOULDER_L[1], la_[0], la_[1], UPPER_ARM, FOREARM, "l", P["coat"], 8)
    ra, (rhx, rhy) = limb(SHOULDER_R[0], SHOULDER_R[1], ra_[0], ra_[1], UPPER_ARM, FOREARM, "r", P["coat"], 8)
    out.append(la)
    out.append(ra)
    if p["sword"] == "hand":
        out.append(sword_shape(rhx, rhy, p["sword_angle"]))
    if p["flag"]:
        out.append('<g transform="translate(%s,%s)"><path d="M0 4 V-48" stroke="%s" stroke-width="2.5"/>'
                   '<path d="M0 -48 C10 -52 16 -42 28 -46 V-26 C16 -22 10 -32 0 -28 Z" fill="#fffaf0" stroke="%s" stroke-width="1.2"/></g>' % (
                       f(rhx), f(rhy), P["wood_md"], P["ink"]))
    if p["hat"] == "hand":  # held by the brim, crown up (at rest against his chest)
        hx, hy, angle = p["hat_at"]
        out.append(hat_shape(lhx + hx, lhy + hy, angle))
    if p["hat"] == "wave":
        out.append(hat_shape(rhx, rhy - 4, p["hat_dy"]))
    # a hand at the face (twirling, yawning, scratching) is drawn over the head
    hands = {False: [], True: []}
    for hx, hy in ((lhx, lhy), (rhx, rhy)):
        hands[hy < 90].append('<circle cx="%s" cy="%s" r="5.5" fill="%s" stroke="#9a6a4a" stroke-width="1.2"/>' % (
            f(hx), f(hy), P["skin"]))
    out += hands[False]
    # head
    out.append('<g transform="translate(60,74) scale(1,%s) translate(-60,-74) rotate(%s 60 72)">' % (f(1.0 / squash), f(p["tilt"])))
    out.append('<ellipse cx="60" cy="52" rx="19" ry="21" fill="%s" stroke="#9a6a4a" stroke-width="1.5"/>' % P["skin"])
    out.append('<path d="M41 56 C40 80 52 88 60 88 C68 88 80 80 79 56 C72 64 48 64 41 56 Z" fill="%s" stroke="%s" stroke-width="1.2"/>' % (P["beard"], P["beard_lo"]))
    if p["hat"] != "on":  # the top of his head is bald and shines
        out.append('<path d="M46 38 a16 14 0 0 1 16 -8" stroke="#fff" stroke-width="3" fill="none" opacity="0.6"/>')
        out.append('<path d="M41 46 q-3 6 0 10 M79 46 q3 6 0 10" stroke="%s" stroke-width="4" fill="none"/>' % P["beard"])
    lx = p["look"]
    for ex in (52, 68):
        if p["eyes"] == "open":
            out.append('<ellipse cx="%s" cy="50" rx="4" ry="4.6" fill="#fff" stroke="#5a3a2a" stroke-width="1"/>'
                       '<circle cx="%s" cy="50.5" r="2.2" fill="%s"/>' % (ex, f(ex + lx), P["ink"]))
        elif p["eyes"] == "half":
            out.append('<path d="M%s 50 a4 3 0 0 0 8 0 z" fill="#fff" stroke="#5a3a2a" stroke-width="1"/>'
                       '<path d="M%s 50 h8" stroke="%s" stroke-width="2"/>' % (f(ex - 4), f(ex - 4), P["hat"]))
        elif p["eyes"] == "closed":
            out.append('<path d="M%s 51 q4 3 8 0" stroke="%s" stroke-width="2" fill="none"/>' % (f(ex - 4), P["ink"]))
        elif p["eyes"] == "happy":
            out.append('<path d="M%s 52 q4 -5 8 0" stroke="%s" stroke-width="2.2" fill="none"/>' % (f(ex - 4), P["ink"]))
        else:  # dizzy
            out.append('<path d="M%s 47 l6 6 m0 -6 l-6 6" stroke="%s" stroke-width="2"/>' % (f(ex - 3), P["ink"]))
        out.append('<path d="M%s 42 q4 -3 8 0" stroke="%s" stroke-width="2.5" fill="none"/>' % (f(ex - 4), P["beard_lo"]))
    out.append('<ellipse cx="60" cy="58" rx="5" ry="6" fill="#e8a07a" stroke="#9a6a4a" stroke-width="1"/>')
    # moustache and mouth
    out.append('<path d="M48 66 C52 60 58 62 60 64 C62 62 68 60 72 66 C66 66 62 66 60 66 C58 66 54 66 48 66 Z" fill="%s" stroke="%s" stroke-width="1"/>' % (P["beard"], P["beard_lo"]))
    mouth = {"smile": "M54 71 q6 5 12 0", "grin": "M52 70 q8 9 16 0 z", "open": "M55 70 q5 9 10 0 z",
             "o": "M57 72 a3 3.5 0 1 0 6 0 a3 3.5 0 1 0 -6 0", "flat": "M55 72 h10", "yawn": "M54 69 q6 14 12 0 z"}[p["mouth"]]
    filled = p["mouth"] in ("grin", "open", "o", "yawn")
    out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.8" stroke-linejoin="round"/>' % (
        mouth, "#7a2a1a" if filled else "none", P["ink"]))
    if p["hat"] == "on":
        out.append(hat_shape(60, 36 + p["hat_dy"]))
    out.append('</g>')  # head
    out += hands[True]
    out.append('</g></g>')  # upper body, body
    return "".join(out)


# Each animation: its frames (poses) with milliseconds each. Pose groups:
# sword at the belt and hat on (blink .. swordon), sword off (swordoff ..
# haton), hat off too (hatoff .. hat); the transitions end in the pose of
# the group they lead to.
REST = dict()
NOSWORD = dict(sword="none")
NOHAT = dict(sword="none", hat="hand", lh=(50, 110))
# taking the hat off: the hand goes up to the brim, lifts the hat off the
# head, sweeps it down and holds it at the chest (putting it on, backwards)
HAT_REACH = dict(sword="none", lh=(38, 50))
HAT_LIFTED = dict(sword="none", hat="hand", lh=(40, 47), hat_at=(19, -17, -6))
HAT_SWEPT = dict(sword="none", hat="hand", lh=(28, 84), hat_at=(10, 0, -24))


def frames_of(base, steps):
    return [(pose(**dict(base, **s)), ms) for s, ms in steps]


def host_animations():
    A = []
    A.append(("blink", frames_of(REST, [({"eyes": "half"}, 60), ({"eyes": "closed"}, 80), ({"eyes": "half"}, 60), ({}, 40)])))
    A.append(("idle", frames_of(REST, [({"dy": 1}, 400), ({}, 400)])))
    A.append(("wait1", frames_of(REST, [({"look": -2}, 500), ({"look": -2.5, "tilt": -4}, 600), ({"look": 0}, 200),
                                         ({"look": 2.5, "tilt": 4}, 700), ({}, 200)])))
    tap = []
    for i in range(4):
        tap += [({"foot": -14, "la": (10, 60), "ra": (10, 60)}, 160), ({"la": (10, 60), "ra": (10, 60)}, 160)]
    A.append(("wait2", frames_of(REST, tap + [({}, 100)])))
    twirl = [({"rh": (76, 72), "mouth": "flat"}, 200)]
    for i in range(3):
        twirl += [({"rh": (74, 63), "mouth": "flat", "tilt": 3}, 180), ({"rh": (77, 68), "mouth": "flat", "tilt": -2}, 180)]
    A.append(("wait3", frames_of(REST, twirl + [({"mouth": "smile"}, 200)])))
    A.append(("wait4", frames_of(REST, [({"lh": (48, 84), "mouth": "open", "eyes": "half"}, 250),
                                         ({"lh": (56, 73), "mouth": "yawn", "eyes": "closed", "tilt": -6}, 700),
                                         ({"lh": (48, 86), "mouth": "o", "eyes": "half"}, 250), ({}, 200)])))
    fall = [({"lean": 10 * k, "eyes": "dizzy", "mouth": "o", "la": (30 + 8 * k, 40), "ra": (30 + 8 * k, 40)}, 70) for k in range(1, 8)]
    A.append(("dead", frames_of(REST, fall + [({"lean": 78, "eyes": "dizzy", "mouth": "o", "la": (90, 90), "ra": (90, 90)}, 1200),
                                              ({"lean": 40, "eyes": "half", "mouth": "flat"}, 150), ({"lean": 10}, 120), ({}, 200)])))
    jump = []
    for i in range(2):
        jump += [({"dy": -4, "la": (70, 120), "ra": (70, 120), "mouth": "grin", "eyes": "happy"}, 100),
                 ({"dy": -18, "la": (150, 165), "ra": (150, 165), "mouth": "grin", "eyes": "happy"}, 160),
                 ({"dy": -6, "la": (120, 150), "ra": (120, 150), "mouth": "grin", "eyes": "happy"}, 100),
                 ({"dy": 2, "la": (40, 60), "ra": (40, 60), "mouth": "grin", "eyes": "happy"}, 120)]
    A.append(("victory", frames_of(REST, jump + [({"mouth": "grin", "eyes": "happy"}, 300)])))
    scr = [({"rh": (80, 56), "look": 2, "mouth": "flat"}, 200)]
    for i in range(3):
        scr += [({"rh": (80, 49), "look": 2, "mouth": "flat", "tilt": 4}, 140), ({"rh": (81, 54), "look": 2, "mouth": "flat", "tilt": 2}, 140)]
    A.append(("scratch", frames_of(REST, scr + [({"mouth": "o"}, 300)])))
    sw = [({"ra": (20, 60)}, 100), ({"sword": "hand", "sword_angle": 60, "ra": (60, 100)}, 120),
          ({"sword": "hand", "sword_angle": 20, "ra": (120, 150), "mouth": "grin"}, 150),
          ({"sword": "hand", "sword_angle": 100, "ra": (80, 90), "mouth": "open"}, 100),
          ({"sword": "hand", "sword_angle": 10, "ra": (140, 160), "mouth": "grin"}, 500),
          ({"sword": "hand", "sword_angle": 60, "ra": (60, 100)}, 120), ({"ra": (20, 60)}, 100), ({}, 200)]
    A.append(("sword", frames_of(REST, sw)))
    on = [({"sword": "none", "ra": (20, 40)}, 150), ({"sword": "none", "ra": (25, 10), "la": (25, 10)}, 150),
          ({"ra": (25, 10), "la": (25, 10)}, 200), ({"eyes": "happy"}, 200), ({}, 100)]
    A.append(("swordon", frames_of(REST, on)))
    A.append(("swordoff", frames_of(REST, [({"ra": (25, 10), "la": (25, 10)}, 150), ({"ra": (25, 10), "la": (25, 10), "sword": "none"}, 200),
                                            ({"ra": (20, 40), "sword": "none"}, 200), ({"sword": "none"}, 100)])))
    shake = []
    for i in range(3):
        shake += [({"tilt": -9, "mouth": "flat", "eyes": "half"}, 130), ({"tilt": 9, "mouth": "flat", "eyes": "half"}, 130)]
    A.append(("head", frames_of(NOSWORD, shake + [({"mouth": "flat"}, 200)])))
    # a hand on his heart, bending towards the viewer
    bowf = [({"bow": 10 * k, "rh": (74 - 4 * k, 112 - 3 * k), "eyes": "closed"}, 70) for k in range(1, 5)]
    A.append(("bow", frames_of(NOSWORD, bowf + [({"bow": 40, "rh": (56, 98), "eyes": "closed"}, 700)] + bowf[::-1] + [({}, 150)])))
    clap = []
    for i in range(4):
        clap += [({"lh": (38, 94), "rh": (82, 94), "mouth": "grin", "eyes": "happy"}, 110),
                 ({"lh": (55, 97), "rh": (65, 97), "mouth": "grin", "eyes": "happy"}, 110)]
    A.append(("clap", frames_of(NOSWORD, clap + [({"eyes": "happy"}, 200)])))
    flag = []
    for i in range(3):
        flag += [({"flag": True, "ra": (150, 170), "mouth": "flat", "eyes": "half", "tilt": -4}, 200),
                 ({"flag": True, "ra": (130, 150), "mouth": "flat", "eyes": "half", "tilt": 4}, 200)]
    A.append(("flag", frames_of(NOSWORD, flag + [({"mouth": "flat"}, 300)])))
    A.append(("haton", frames_of(NOHAT, [(HAT_SWEPT, 150), (HAT_LIFTED, 150), (dict(HAT_REACH, hat="on"), 150),
                                          (dict(NOSWORD, lh=None, hat="on"), 150)])))
    A.append(("hatoff", frames_of(NOSWORD, [(HAT_REACH, 150), (HAT_LIFTED, 150), (HAT_SWEPT, 150), (NOHAT, 150)])))
    scr2 = [({"rh": (80, 52), "mouth": "flat", "look": -2}, 200)]
    for i in range(3):
        scr2 += [({"rh": (78, 44), "mouth": "flat", "look": -2, "tilt": -4}, 140), ({"rh": (80, 50), "mouth": "flat", "look": -2}, 140)]
    A.append(("scratch2", frames_of(NOHAT, scr2 + [({"mouth": "o"}, 300)])))
    wave = []
    for i in range(3):
        wave += [({"hat": "wave", "lh": None, "la": (10, 10), "ra": (150, 170), "hat_dy": -15, "mouth": "grin", "eyes": "happy"}, 180),
                 ({"hat": "wave", "lh": None, "la": (10, 10), "ra": (130, 150), "hat_dy": 15, "mouth": "grin", "eyes": "happy"}, 180)]
    A.append(("hat", frames_of(NOHAT, wave + [({}, 200)])))
    return A


HOST_NAMES = ["blink", "idle", "wait1", "wait2", "wait3", "wait4", "dead", "victory", "scratch", "sword", "swordon",
              "swordoff", "head", "bow", "clap", "flag", "haton", "hatoff", "scratch2", "hat"]


def host_cells(anims):
    """The distinct frames in order of first use, and for each animation the
    cell numbers and durations of its frames: a pose that recurs (the rest
    pose ends most animations) is drawn once."""
    cells, index, sequences = [], {}, []
    for name, frames in anims:
        seq = []
        for p, ms in frames:
            body = rovan(p)
            if body not in index:
                index[body] = len(cells)
                cells.append(body)
            seq.append((index[body], ms))
        sequences.append((name, seq))
    return cells, sequences


def host_sheet(anims):
    cells, _ = host_cells(anims)
    rows = (len(cells) + HOST_COLS - 1) // HOST_COLS
    out = []
    for k, body in enumerate(cells):
        out.append('<svg x="%d" y="%d" width="%d" height="%d" overflow="hidden"><g transform="%s">%s</g></svg>' % (
            k % HOST_COLS * HOST_W, k // HOST_COLS * HOST_H, HOST_W, HOST_H, HOST_PLACE, body))
    return svg(HOST_W * HOST_COLS, HOST_H * rows, "".join(out))


def host_descriptor(anims):
    cells, sequences = host_cells(anims)
    rows = (len(cells) + HOST_COLS - 1) // HOST_COLS
    out = ["# The host character: %d x %d frames, %d a row; each animation names" % (HOST_W, HOST_H, HOST_COLS),
           "# its frames with milliseconds each. Written by data/graphics/ui/draw.py.",
           "image=%srovan.png" % UI, "rows=%d" % rows, "cols=%d" % HOST_COLS]
    for name, seq in sequences:
        elems = []
        k = 0
        while k < len(seq):
            # a run of consecutive cells with one duration is written a-b@ms
            j = k
            while j + 1 < len(seq) and seq[j + 1][0] == seq[j][0] + 1 and seq[j + 1][1] == seq[k][1]:
                j += 1
            a, b, ms = seq[k][0], seq[j][0], seq[k][1]
            elems.append(("%d-%d@%d" % (a, b, ms)) if b > a else ("%d@%d" % (a, ms)))
            k = j + 1
        out.append("%s=%s" % (name, ",".join(elems)))
    return "\n".join(out) + "\n"


# ---- the miner ----------------------------------------------------------------------------

def miner(x, y, s=1.0, arms=(20, 20), mouth="smile", lamp=True, eyes="open", flip=False, dusty=False, sit=False):
    """Tarnwick the miner, feet at (x, y), about 110 pixels tall at s = 1."""
    o = ['<g transform="translate(%s,%s) scale(%s,%s)">' % (f(x), f(y), f(-s if flip else s), f(s))]
    o.append('<ellipse cx="0" cy="0" rx="22" ry="4" fill="#000" opacity="0.3"/>')
    if sit:
        o.append('<path d="M-12 -24 q-2 20 -18 22 M12 -24 q2 20 18 22" stroke="%s" stroke-width="11" fill="none" stroke-linecap="round"/>' % P["suit"])
        base = -24
    else:
        o.append('<path d="M-8 -40 V-4 M8 -40 V-4" stroke="%s" stroke-width="11" stroke-linecap="round"/>' % "#24509f")
        o.append('<path d="M-16 0 q0 -7 8 -7 h5 v7 z M16 0 q0 -7 -8 -7 h-5 v7 z" fill="%s"/>' % P["boots"])
        base = -36
    o.append('<path d="M-20 %s C-22 %s -16 %s 0 %s C16 %s 22 %s 20 %s Z" fill="%s" stroke="#17316a" stroke-width="1.5"/>' % (
        f(base), f(base - 30), f(base - 44), f(base - 44), f(base - 44), f(base - 30), f(base), P["suit"]))
    o.append('<path d="M-8 %s V%s M8 %s V%s" stroke="%s" stroke-width="3"/>' % (f(base - 42), f(base), f(base - 42), f(base), P["suit_hi"]))
    # the side away from the light, and a belt with a buckle
    o.append('<path d="M8 %s C16 %s 21 %s 20 %s H11 C13 %s 12 %s 8 %s Z" fill="#17316a" opacity="0.45"/>' % (
        f(base - 43), f(base - 40), f(base - 26), f(base), f(base - 16), f(base - 32), f(base - 43)))
    o.append('<rect x="-20" y="%s" width="40" height="5" fill="#5a3a20"/><rect x="-3.5" y="%s" width="7" height="7" rx="1" '
             'fill="none" stroke="%s" stroke-width="1.6"/>' % (f(base - 9), f(base - 10), P["gold"]))
    sy = base - 36
    la, (lx, ly) = limb(-16, sy, arms[0], arms[0] + 20, 15, 14, "l", P["suit"], 8)
    ra, (rx, ry) = limb(16, sy, arms[1], arms[1] + 20, 15, 14, "r", P["suit"], 8)
    o += [la, ra]
    if lamp:
        o.append('<circle cx="%s" cy="%s" r="14" fill="#ffe9a0" opacity="0.35"/>' % (f(rx), f(ry + 8)))
        o.append('<path d="M%s %s v4" stroke="%s" stroke-width="1.5"/><rect x="%s" y="%s" width="10" height="12" rx="2" fill="#fff3b0" '
                 'stroke="%s" stroke-width="1.5"/>' % (f(rx), f(ry), P["ink"], f(rx - 5), f(ry + 3), P["gold_dk"]))
    for hx, hy in ((lx, ly), (rx, ry)):
        o.append('<circle cx="%s" cy="%s" r="4.5" fill="%s"/>' % (f(hx), f(hy), P["skin"]))
    hy = base - 58
    o.append('<circle cx="0" cy="%s" r="15" fill="%s" stroke="#9a6a4a" stroke-width="1.2"/>' % (f(hy), P["skin"]))
    for ex in (-5.5, 5.5):
        if eyes == "open":
            o.append('<circle cx="%s" cy="%s" r="2.3" fill="%s"/><circle cx="%s" cy="%s" r="0.8" fill="#fff"/>' % (
                f(ex + 1), f(hy - 1), P["ink"], f(ex + 1.6), f(hy - 1.8)))
        else:
            o.append('<path d="M%s %s q3 -3 6 0" stroke="%s" stroke-width="1.8" fill="none"/>' % (f(ex - 2), f(hy), P["ink"]))
    o.append('<circle cx="-9" cy="%s" r="3" fill="#f08a7a" opacity="0.5"/><circle cx="10" cy="%s" r="3" fill="#f08a7a" opacity="0.5"/>' % (
        f(hy + 5), f(hy + 5)))
    m = {"smile": "M-5 %s q5 5 10 0", "open": "M-4 %s q4 8 8 0 z", "flat": "M-4 %s h8", "o": "M-2.5 %s a2.5 3 0 1 0 5 0 a2.5 3 0 1 0 -5 0"}[mouth]
    o.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.6"/>' % (m % f(hy + 7), "#7a2a1a" if mouth in ("open", "o") else "none", P["ink"]))
    o.append('<path d="M-17 %s a17 15 0 0 1 34 0 h3 v3 h-40 v-3 z" fill="%s" stroke="#7a5a00" stroke-width="1.4"/>' % (f(hy - 5), P["helmet"]))
    o.append('<circle cx="0" cy="%s" r="5" fill="#fff7c0" stroke="#7a5a00" stroke-width="1.2"/>' % f(hy - 13))
    if dusty:
        for dx, dy in ((-10, -60), (8, -30), (-4, -80), (12, -70), (-14, -20)):
            o.append('<circle cx="%d" cy="%s" r="3" fill="#8a7a6a" opacity="0.55"/>' % (dx, f(base + dy + 30)))
    o.append('</g>')
    return "".join(o)


def signpost(x, y, s, text):
    """A wooden sign on a post, its foot at (x, y)."""
    return ('<g transform="translate(%s,%s) scale(%s)"><rect x="-3" y="-60" width="6" height="60" fill="%s"/>'
            '<rect x="-44" y="-74" width="88" height="28" rx="4" fill="%s" stroke="%s" stroke-width="2"/>'
            '<text x="0" y="-53" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="16" '
            'fill="%s">%s</text></g>') % (f(x), f(y), f(s), P["wood_md"], P["wood_hi"], P["wood_dk"], P["paper"], text)


def host_at(x, y, s, **kw):
    """The host in a page, his feet at (x, y)."""
    return '<g transform="translate(%s,%s) scale(%s)">%s</g>' % (f(x - 60 * s), f(y - 152 * s), f(s), rovan(pose(**kw)))


# ---- cut-scene page scenery -----------------------------------------------------------------

def rnd(seed):
    state = [seed & 0xFFFFFFFF]

    def nxt():
        state[0] = (state[0] * 1103515245 + 12345) & 0x7FFFFFFF
        return state[0] / 0x7FFFFFFF
    return nxt


def sky(w, h, top, bottom):
    return '<rect width="%d" height="%d" fill="url(#sky)"/>' % (w, h), vgrad("sky", top, bottom)


def mountains(w, h, seed, colour, base, amp):
    r = rnd(seed)
    pts = ["0 %d" % h, "0 %s" % f(base)]
    x = 0
    while x < w:
        x += 40 + r() * 60
        pts.append("%s %s" % (f(x), f(base - r() * amp)))
    pts.append("%d %d" % (w, h))
    return '<path d="M%s Z" fill="%s"/>' % (" L".join(pts), colour)


def cottage(x, y, s, roof):
    return ('<g transform="translate(%s,%s) scale(%s)"><rect x="-20" y="-30" width="40" height="30" fill="#d8c3a0" stroke="%s" stroke-width="1.5"/>'
            '<path d="M-26 -28 L0 -50 L26 -28 Z" fill="%s" stroke="%s" stroke-width="1.5"/><rect x="-6" y="-16" width="10" height="16" fill="%s"/>'
            '<rect x="8" y="-24" width="8" height="8" fill="#ffe08a" stroke="%s" stroke-width="1"/>'
            '<path d="M6 -30 H20 V0 H6 Z" fill="#000" opacity="0.12"/><path d="M0 -50 L26 -28 H12 Z" fill="#000" opacity="0.18"/>'
            '<rect x="10" y="-50" width="6" height="12" fill="#8a6a50" stroke="%s" stroke-width="1"/>'
            '<circle cx="14" cy="-56" r="4" fill="#fff" opacity="0.35"/><circle cx="18" cy="-64" r="5" fill="#fff" opacity="0.25"/></g>') % (
        f(x), f(y), f(s), P["ink"], roof, P["ink"], P["wood_md"], P["ink"], P["ink"])


def rocks_floor(w, h, y, colour, seed):
    r = rnd(seed)
    o = ['<rect x="0" y="%d" width="%d" height="%d" fill="%s"/>' % (y, w, h - y, colour)]
    for i in range(int(w / 40)):
        cx, cy = r() * w, y + 8 + r() * (h - y - 10)
        o.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.6"/>' % (f(cx), f(cy), f(6 + r() * 10), f(3 + r() * 4), P["earth_lo"]))
    return "".join(o)


def boulder(cx, cy, r):
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#stoneG)" stroke="%s" stroke-width="1.5"/>') % (
        f(cx), f(cy), f(r), f(r * 0.92), P["stone_lo"])


def mix(a, b, t):
    """The colour t of the way from a to b."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def rock_wall(w, top, bottom, seed, base, cell=46):
    """The cave's back wall as blocks of rock: a jittered grid of corners,
    each block lit on its upper left and shadowed low right, lighter where
    the wall is nearer the light, so the wall has grain and depth."""
    r = rnd(seed)
    cols, rows = int(w / cell) + 2, int((bottom - top) / (cell * 0.7)) + 2
    pts = [[((i - 0.5) * cell + (r() - 0.5) * cell * 0.55, top + (j - 0.3) * cell * 0.7 + (r() - 0.5) * cell * 0.4)
            for i in range(cols + 1)] for j in range(rows + 1)]
    o = []
    for j in range(rows):
        for i in range(cols):
            a, b, c, d = pts[j][i], pts[j][i + 1], pts[j + 1][i + 1], pts[j + 1][i]
            t = r()
            face = mix(base, "#ffffff", 0.07 * t) if t > 0.5 else mix(base, "#000000", 0.05 + 0.12 * t)
            poly = " ".join("%s,%s" % (f(x), f(y)) for x, y in (a, b, c, d))
            o.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>' % (
                poly, face, mix(base, "#000000", 0.32)))
            # the lit upper-left rim of the block
            o.append('<path d="M%s %s L%s %s L%s %s" fill="none" stroke="%s" stroke-width="1.4" opacity="0.55"/>' % (
                f(d[0] + 2), f(d[1] - 3), f(a[0] + 2), f(a[1] + 2), f(b[0] - 3), f(b[1] + 2), mix(base, "#ffffff", 0.25)))
    return "".join(o)


def stalactites(w, seed, colour, count=11):
    """Hanging points, each with a lit left face and a dark right one."""
    r = rnd(seed)
    o = []
    for i in range(count):
        x = (i + 0.2 + r() * 0.6) * w / count
        half, length = 8 + r() * 10, 24 + r() * 60
        o.append('<path d="M%s 0 L%s %s L%s 0 Z" fill="%s"/>' % (f(x - half), f(x), f(length), f(x), mix(colour, "#ffffff", 0.2)))
        o.append('<path d="M%s 0 L%s %s L%s 0 Z" fill="%s"/>' % (f(x), f(x), f(length), f(x + half), mix(colour, "#000000", 0.35)))
        o.append('<circle cx="%s" cy="%s" r="1.6" fill="#dff4ff" opacity="0.7"/>' % (f(x), f(length + 3)))
    return "".join(o)


def side_rocks(w, h, seed, colour):
    """Dark rock masses at both edges, nearer than the wall: they frame the
    panel and push the wall back."""
    r = rnd(seed)
    o = []
    for side in (0, 1):
        pts = []
        y = 0.0
        while y < h:
            depth = 18 + r() * 34
            pts.append((depth if side == 0 else w - depth, y))
            y += 30 + r() * 40
        pts.append((30 if side == 0 else w - 30, h))
        edge = 0 if side == 0 else w
        d = "M%d 0 " % edge + " ".join("L%s %s" % (f(x), f(y)) for x, y in pts) + " L%d %d Z" % (edge, h)
        o.append('<path d="%s" fill="%s"/>' % (d, mix(colour, "#000000", 0.55)))
        # a lit rim where the light from the left catches the right mass
        if side == 1:
            o.append('<path d="%s" fill="none" stroke="%s" stroke-width="2" opacity="0.5"/>' % (
                "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts), mix(colour, "#ffffff", 0.25)))
    return "".join(o)


def timber(x, top, bottom, span):
    """A mine prop: two posts and a cap beam, with grain and the dark side right."""
    o = []
    for px in (x, x + span):
        o.append('<rect x="%s" y="%s" width="14" height="%s" fill="%s"/>' % (f(px - 7), f(top), f(bottom - top), P["wood_md"]))
        o.append('<rect x="%s" y="%s" width="5" height="%s" fill="%s"/>' % (f(px + 2), f(top), f(bottom - top), P["wood"]))
        o.append('<path d="M%s %s V%s" stroke="%s" stroke-width="1.2" opacity="0.6"/>' % (f(px - 3), f(top + 10), f(bottom - 8), P["wood_hi"]))
    o.append('<rect x="%s" y="%s" width="%s" height="14" rx="2" fill="%s"/>' % (f(x - 14), f(top - 10), f(span + 28), P["wood_md"]))
    o.append('<path d="M%s %s H%s" stroke="%s" stroke-width="2" opacity="0.7"/>' % (f(x - 12), f(top - 8), f(x + span + 12), P["wood_hi"]))
    o.append('<rect x="%s" y="%s" width="%s" height="4" fill="%s"/>' % (f(x - 14), f(top), f(span + 28), P["wood"]))
    return "".join(o)


def cave_floor(w, h, y, colour, seed):
    """The floor: lighter along its front edge where the lamp falls, darker
    towards the viewer, strewn with pebbles that carry their own shadows."""
    r = rnd(seed)
    gid = "floor%d" % seed
    o = ['<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
         '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, mix(colour, "#ffffff", 0.12), mix(colour, "#000000", 0.4))]
    o.append('<path d="M0 %s Q%s %s %d %s V%d H0 Z" fill="url(#%s)"/>' % (
        f(y), f(w / 2), f(y - 10), w, f(y + 4), h, gid))
    o.append('<path d="M0 %s Q%s %s %d %s" fill="none" stroke="%s" stroke-width="2.5" opacity="0.6"/>' % (
        f(y), f(w / 2), f(y - 10), w, f(y + 4), mix(colour, "#ffffff", 0.35)))
    for i in range(int(w / 14)):
        cx, cy = r() * w, y + 10 + r() ** 0.7 * (h - y - 12)
        rx = (2 + r() * 5) * (0.6 + (cy - y) / (h - y))
        o.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#000" opacity="0.3"/>' % (f(cx + 1.5), f(cy + rx * 0.4), f(rx), f(rx * 0.35)))
        o.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (f(cx), f(cy), f(rx), f(rx * 0.55), mix(colour, "#ffffff", 0.15 + 0.2 * r())))
    return "".join(o)


def orchard_tree(x, y, s, seed):
    """An apple tree: a trunk and a crown of leaf clusters, lit from the left."""
    r = rnd(seed + 11)
    o = ['<g transform="translate(%s,%s) scale(%s)">' % (f(x), f(y), f(s)),
         '<ellipse cx="4" cy="0" rx="24" ry="5" fill="#000" opacity="0.2"/>',
         '<path d="M-4 0 L-3 -34 L-12 -50 M-3 -34 L6 -52 M-3 -30 L2 -30" stroke="#5a3a20" stroke-width="6" '
         'stroke-linecap="round" fill="none"/>']
    for k in range(7):
        cx, cy, cr = -2 + (r() - 0.5) * 36, -62 + (r() - 0.5) * 24, 12 + r() * 6
        o.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx), f(cy), f(cr), "#4f7a26" if cx > 0 else "#5f8a2e"))
        o.append('<circle cx="%s" cy="%s" r="%s" fill="#8abf4a" opacity="0.8"/>' % (f(cx - cr * 0.3), f(cy - cr * 0.3), f(cr * 0.45)))
    for k in range(6):
        o.append('<circle cx="%s" cy="%s" r="2.6" fill="#d8432f" stroke="#7a1a0a" stroke-width="0.8"/>' % (
            f(-2 + (r() - 0.5) * 40), f(-60 + (r() - 0.5) * 30)))
    o.append('</g>')
    return "".join(o)


def grass_tufts(w, top, bottom, seed):
    r = rnd(seed)
    o = []
    for k in range(int(w / 9)):
        x, y = r() * w, top + 6 + r() * (bottom - top - 6)
        o.append('<path d="M%s %s l-3 -7 M%s %s l1 -9 M%s %s l4 -6" stroke="%s" stroke-width="1.4" stroke-linecap="round"/>' % (
            f(x), f(y), f(x), f(y), f(x), f(y), "#9ac050" if r() < 0.5 else "#4f7a26"))
    return "".join(o)


def hill_texture(w, top, bottom, seed, colour):
    """Rocky outcrops and scrub on the near slope."""
    r = rnd(seed)
    o = []
    for k in range(int(w / 30)):
        x, y = r() * w, top + r() * (bottom - top)
        rx = 6 + r() * 10
        o.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.6"/>' % (f(x), f(y), f(rx), f(rx * 0.45), colour))
        o.append('<path d="M%s %s h%s" stroke="#c49a70" stroke-width="1.2" opacity="0.5"/>' % (f(x - rx * 0.7), f(y - rx * 0.3), f(rx)))
    return "".join(o)


def moss_blob(cx, cy, radius, seed):
    """A blob of the living moss: four soft lobes, a pale rim, dark nuclei."""
    r = rnd(seed + 5)
    turn = r() * 6.28
    pts = []
    for i in range(20):
        a = 2 * math.pi * i / 20
        rr = radius * (1 + 0.17 * math.sin(4 * a + turn) + 0.06 * math.cos(7 * a))
        pts.append((cx + rr * math.cos(a), cy + rr * 0.9 * math.sin(a)))
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts) + " Z"
    o = ['<path d="%s" fill="#3f6a1c" transform="translate(3 4)" opacity="0.5"/>' % d,
         '<path d="%s" fill="#5f9a34" stroke="#1f3a0c" stroke-width="2.5" stroke-linejoin="round"/>' % d,
         '<path d="%s" fill="none" stroke="#b3d66a" stroke-width="1.5" opacity="0.6" transform="translate(%s %s) scale(0.82) '
         'translate(%s %s)"/>' % (d, f(cx), f(cy), f(-cx), f(-cy))]
    for k in range(4):
        a, dist = r() * 6.28, r() * radius * 0.5
        nr = radius * (0.1 + 0.06 * r())
        x, y = cx + dist * math.cos(a), cy + dist * math.sin(a)
        o.append('<circle cx="%s" cy="%s" r="%s" fill="#1f3a0c" stroke="#b3d66a" stroke-width="1"/>'
                 '<circle cx="%s" cy="%s" r="%s" fill="#b3d66a" opacity="0.9"/>' % (
                     f(x), f(y), f(nr), f(x - nr * 0.35), f(y - nr * 0.35), f(nr * 0.3)))
    return "".join(o)


def lamp_light(cx, cy, radius, colour="#ffe6a0", strength=0.45, gid="lampG"):
    """A pool of warm light around a lamp, fading to nothing."""
    return ('<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="0.45" stop-color="%s" stop-opacity="%s"/><stop offset="1" stop-color="%s" stop-opacity="0"/>'
            '</radialGradient><circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>') % (
        gid, colour, f(strength), colour, f(strength * 0.35), colour, f(cx), f(cy), f(radius), gid)


def vignette(w, h, gid="vigG", strength=0.55):
    """Darkness gathering in the panel's corners, so the eye rests on the middle."""
    return ('<radialGradient id="%s" cx="0.5" cy="0.45" r="0.75"><stop offset="0.55" stop-color="#000" stop-opacity="0"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="%s"/></radialGradient>'
            '<rect width="%d" height="%d" fill="url(#%s)"/>') % (gid, f(strength), w, h, gid)


def scene(kind, w, h):
    """A panel's background, w x h, drawn from (0, 0)."""
    defs = rgrad("stoneG", P["stone_hi"], P["stone_lo"]) + BLUR
    o = []
    if kind == "village":
        s, d = sky(w, h, "#f7c98a", "#fbe9c8")
        o.append(s)
        defs += d
        o.append(lamp_light(w * 0.78, h * 0.28, 120, "#fff6d0", 0.7, "sunG"))
        o.append('<circle cx="%s" cy="%s" r="34" fill="#fff2c0" opacity="0.95"/>' % (f(w * 0.78), f(h * 0.28)))
        # three ranges, paler as they recede into the evening haze
        o.append(mountains(w, h, 5, "#d8b08a", h * 0.46, h * 0.22))
        o.append(mountains(w, h, 3, "#b88a6a", h * 0.55, h * 0.3))
        o.append(mountains(w, h, 7, "#8a5a3a", h * 0.7, h * 0.22))
        o.append(hill_texture(w, h * 0.6, h * 0.8, 17, "#7a4e30"))
        o.append('<rect x="0" y="%s" width="%d" height="%s" fill="#7fa33c"/>' % (f(h * 0.78), w, f(h * 0.22)))
        o.append('<path d="M0 %s Q%s %s %d %s" stroke="#9ac050" stroke-width="3" fill="none"/>' % (
            f(h * 0.785), f(w / 2), f(h * 0.77), w, f(h * 0.785)))
        # the path up to the mine, and the orchard the village is named for
        o.append('<path d="M%s %d C%s %s %s %s %s %s L%s %s C%s %s %s %s %s %d Z" fill="#c8a870" opacity="0.85"/>' % (
            f(w * 0.52), h, f(w * 0.56), f(h * 0.9), f(w * 0.6), f(h * 0.82), f(w * 0.64), f(h * 0.78),
            f(w * 0.66), f(h * 0.78), f(w * 0.65), f(h * 0.84), f(w * 0.66), f(h * 0.92), f(w * 0.62), h))
        for k, (tx, sc) in enumerate(((0.05, 0.8), (0.24, 0.9), (0.47, 0.75), (0.72, 0.85), (0.98, 0.8))):
            o.append(orchard_tree(w * tx, h * 0.8, sc, k))
        for i, (cx, roof) in enumerate(((0.15, "#b04a2a"), (0.33, "#8a3a20"), (0.9, "#b04a2a"))):
            o.append(cottage(w * cx, h * 0.8, 1.0, roof))
        o.append(grass_tufts(w, h * 0.8, h, 23))
    elif kind == "minemouth":
        s, d = sky(w, h, "#f2b880", "#fbe1b8")
        o.append(s)
        defs += d
        o.append(mountains(w, h, 11, "#7a5232", h * 0.2, h * 0.15))
        o.append('<g opacity="0.55">%s</g>' % rock_wall(w, h * 0.12, h * 0.9, 41, "#7a5232", cell=38))
        # the mouth: dark inside, deepening to black, under a timbered frame
        defs += vgrad("mouthG", "#2a180c", "#050302")
        o.append('<path d="M%s %d V%s a%s %s 0 0 1 %s 0 V%d Z" fill="url(#mouthG)"/>' % (
            f(w * 0.25), h, f(h * 0.45), f(w * 0.17), f(h * 0.2), f(w * 0.34), h))
        o.append(timber(w * 0.24, h * 0.4, h * 0.9, w * 0.36))
        o.append('<rect x="0" y="%s" width="%d" height="%s" fill="%s"/>' % (f(h * 0.85), w, f(h * 0.15), P["earth"]))
        o.append(cave_floor(w, h, int(h * 0.86), P["earth"], 43))
        # rails running out of the mine, and a waiting cart
        for rx in (-1, 1):
            o.append('<path d="M%s %s L%s %d" stroke="#8a8276" stroke-width="3"/>' % (
                f(w * 0.42 + rx * 12), f(h * 0.86), f(w * 0.42 + rx * 40), h))
        for k in range(4):
            yy = h * 0.88 + k * 10
            o.append('<path d="M%s %s H%s" stroke="%s" stroke-width="4"/>' % (
                f(w * 0.42 - 16 - k * 8), f(yy), f(w * 0.42 + 16 + k * 8), P["wood_md"]))
        o.append('<g transform="translate(%s,%s)"><path d="M-26 -30 H26 L20 0 H-20 Z" fill="#5e554c" stroke="%s" stroke-width="2"/>'
                 '<path d="M-24 -26 H24" stroke="#82786c" stroke-width="2"/><circle cx="-12" cy="2" r="5" fill="%s"/>'
                 '<circle cx="12" cy="2" r="5" fill="%s"/></g>' % (f(w * 0.86), f(h * 0.9), P["ink"], P["ink"], P["ink"]))
        o.append(lamp_light(w * 0.62, h * 0.42, 46, "#ffe9a0", 0.6, "mouthLamp"))
        o.append('<circle cx="%s" cy="%s" r="7" fill="#fff3b0"/>' % (f(w * 0.62), f(h * 0.42)))
    elif kind in ("cave", "deep", "amoeba", "heart", "dusty"):
        top, bottom = {"cave": ("#3a2616", "#5a3a20"), "deep": ("#2e2c2a", "#6a645c"), "amoeba": ("#1f2a14", "#3a5224"),
                       "heart": ("#2a1838", "#5a3a6a"), "dusty": ("#3a3028", "#6a5a4a")}[kind]
        s, d = sky(w, h, top, bottom)
        o.append(s)
        defs += d
        seed = len(kind) * 31 + w
        # back to front: the wall's blocks, the rock at the edges, the
        # hanging points, the floor
        o.append('<g opacity="0.9">%s</g>' % rock_wall(w, -10, h * 0.84, seed, mix(top, bottom, 0.55),
                                                       cell=52 if kind == "deep" else 44))
        # the roof's gloom, deepening upwards
        defs += ('<linearGradient id="gloom" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s" stop-opacity="0.85"/>'
                 '<stop offset="1" stop-color="%s" stop-opacity="0"/></linearGradient>' % (top, top))
        o.append('<rect width="%d" height="%s" fill="url(#gloom)"/>' % (w, f(h * 0.55)))
        o.append(side_rocks(w, h, seed + 1, top))
        o.append(stalactites(w, seed + 2, mix(top, bottom, 0.3), 9 if w > 400 else 5))
        floor = {"cave": P["earth"], "deep": "#7a7266", "amoeba": "#4a5a2a", "heart": "#4a3a5a", "dusty": "#7a6a58"}[kind]
        o.append(cave_floor(w, h, int(h * 0.8), floor, seed + 3))
        if kind in ("cave", "deep", "dusty") and w > 400:
            o.append(timber(w * 0.08, h * 0.22, h * 0.82, w * 0.84) if kind == "dusty" else timber(w * 0.04, h * 0.3, h * 0.81, w * 0.14))
        if kind == "cave":  # under the orchard: roots reach down through the roof
            for k in range(5):
                x = w * (0.1 + 0.2 * k)
                o.append('<path d="M%s 0 C%s 40 %s 70 %s 110" fill="none" stroke="#6a4a2a" stroke-width="5" stroke-linecap="round"/>'
                         '<path d="M%s 60 q12 10 14 30" fill="none" stroke="#6a4a2a" stroke-width="3" stroke-linecap="round"/>' % (
                             f(x), f(x + 10), f(x - 10), f(x + 4), f(x - 2)))
            o.append(boulder(w * 0.8, h * 0.72, 26) + boulder(w * 0.9, h * 0.76, 18))
            o.append(gem(w * 0.12, h * 0.35, 10) + gem(w * 0.88, h * 0.3, 8))
        if kind == "deep":  # the old quarry: cut faces and a heap of stones
            for k in range(4):
                y = h * (0.2 + 0.14 * k)
                o.append('<path d="M0 %s H%d" stroke="#8a8276" stroke-width="3" opacity="0.6"/>' % (f(y), w))
            for k in range(3):
                o.append(gem(w * (0.15 + 0.35 * k), h * (0.27 + 0.14 * (k % 2)), 8))
            o.append(boulder(w * 0.12, h * 0.76, 24) + boulder(w * 0.2, h * 0.78, 18) + boulder(w * 0.16, h * 0.68, 18))
            o.append(boulder(w * 0.86, h * 0.76, 22))
        if kind == "amoeba":  # the sunken halls: still water over the floor, moss on the wall
            o.append('<rect x="0" y="%s" width="%d" height="%s" fill="#4a8a9a" opacity="0.45"/>' % (f(h * 0.84), w, f(h * 0.16)))
            for k in range(6):
                o.append('<path d="M%s %s h%s" stroke="#d8f0f0" stroke-width="2" opacity="0.5"/>' % (
                    f(w * (0.05 + 0.16 * k)), f(h * (0.88 + 0.03 * (k % 3))), f(30 + 10 * (k % 2))))
            # the moss is the caves' amoeba: lobed blobs with dark nuclei,
            # creeping over the wall and down to the water
            for k, (bx, by, br) in enumerate(((0.8, 0.56, 30), (0.93, 0.48, 26), (0.9, 0.66, 28), (0.78, 0.72, 22),
                                               (0.97, 0.78, 24), (0.06, 0.5, 24), (0.14, 0.6, 20), (0.04, 0.66, 18))):
                o.append(moss_blob(w * bx, h * by, br, k))
            o.append('<path d="M%s %s q%s %s %s %s" fill="none" stroke="#d8f0f0" stroke-width="1.5" opacity="0.4"/>' % (
                f(w * 0.62), f(h * 0.86), f(w * 0.15), f(8), f(w * 0.36), f(0)))
        if kind == "heart":
            o.append('<circle cx="%s" cy="%s" r="70" fill="#ff9ad8" opacity="0.25"/>' % (f(w * 0.5), f(h * 0.3)))
            o.append(gem(w * 0.5, h * 0.3, 40, True))
        if kind == "dusty":
            # the dust of the fall still hangs in the air, in soft clouds
            defs += ('<radialGradient id="dustG" cx="0.45" cy="0.4" r="0.55"><stop offset="0" stop-color="#d8c8b0" stop-opacity="0.6"/>'
                     '<stop offset="1" stop-color="#c8b8a0" stop-opacity="0"/></radialGradient>')
            for k in range(9):
                o.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#dustG)"/>' % (
                    f(w * (0.05 + 0.11 * k)), f(h * (0.48 + 0.06 * (k % 3))), f(48 + 10 * (k % 3)), f(36 + 8 * (k % 2))))
            o.append(boulder(w * 0.7, h * 0.74, 30) + boulder(w * 0.82, h * 0.78, 24) + boulder(w * 0.76, h * 0.62, 22))
    elif kind == "party":
        s, d = sky(w, h, "#2a3a6a", "#f2a86a")
        o.append(s)
        defs += d
        r0 = rnd(7)
        for k in range(30):  # the first stars
            o.append('<circle cx="%s" cy="%s" r="%s" fill="#fff" opacity="%s"/>' % (
                f(r0() * w), f(r0() * h * 0.35), f(0.6 + r0()), f(0.4 + 0.4 * r0())))
        o.append(mountains(w, h, 9, "#7a4a4a", h * 0.52, h * 0.2))
        o.append(mountains(w, h, 5, "#5a3a3a", h * 0.6, h * 0.25))
        # Ossery below the hill, every window lit
        for k, (vx, vs) in enumerate(((0.08, 0.8), (0.2, 0.7), (0.82, 0.75), (0.94, 0.85))):
            o.append('<g transform="translate(%s,%s) scale(%s)"><rect x="-20" y="-30" width="40" height="30" fill="#3a2a2c"/>'
                     '<path d="M-26 -28 L0 -50 L26 -28 Z" fill="#2a1a1c"/><rect x="-12" y="-22" width="9" height="9" fill="#ffd27a"/>'
                     '<rect x="4" y="-22" width="9" height="9" fill="#ffd27a"/></g>' % (f(w * vx), f(h * 0.8), f(vs)))
        o.append('<rect x="0" y="%s" width="%d" height="%s" fill="#6a9a34"/>' % (f(h * 0.8), w, f(h * 0.2)))
        defs += vgrad("duskGrass", "#6a9a34", "#2e4a1a")
        o.append('<rect x="0" y="%s" width="%d" height="%s" fill="url(#duskGrass)"/>' % (f(h * 0.8), w, f(h * 0.2)))
        o.append(grass_tufts(w, h * 0.8, h, 29))
        o.append('<path d="M0 40 Q%s 90 %d 40" fill="none" stroke="%s" stroke-width="2"/>' % (f(w / 2), w, P["ink"]))
        for k in range(13):
            t = k / 12.0
            x = w * t
            y = 40 + 50 * 4 * t * (1 - t) * 0.5 * 2
            colour = (P["red"], P["gold"], P["suit"], P["green"])[k % 4]
            o.append('<path d="M%s %s l8 0 l-4 14 z" fill="%s"/>' % (f(x - 4), f(y - 1), colour))
        # fireworks, each with a glow and a trail up from the village
        for k, (fx, fy, fr) in enumerate(((0.75, 0.25, 20), (0.22, 0.2, 16), (0.55, 0.12, 12))):
            cx, cy = w * fx, h * fy
            o.append(lamp_light(cx, cy, fr * 4, ("#fff0b0", "#c8f4ff", "#ffd0ec")[k], 0.35, "fw%d" % k))
            o.append('<path d="M%s %s Q%s %s %s %s" stroke="#fff0c0" stroke-width="1.5" fill="none" opacity="0.35" '
                     'stroke-dasharray="3 4"/>' % (f(cx - 10), f(h * 0.75), f(cx - 14), f(cy + 80), f(cx), f(cy + fr * 1.6)))
            for j in range(14):
                a = j * math.pi / 7 + k * 0.2
                o.append('<path d="M%s %s l%s %s" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>' % (
                    f(cx + fr * math.cos(a)), f(cy + fr * math.sin(a)), f(0.8 * fr * math.cos(a)), f(0.8 * fr * math.sin(a)),
                    (P["gold_hi"], P["gem"], "#ff8fd0")[(j + k) % 3]))
    return "".join(o), defs


# Pages: panels (x, y, w, h, scene, figures). Figures are (kind, x, y, scale,
# options) with positions in the page. The speech bubbles of each panel are
# written in the story file with the same coordinates.
PAGE_W, PAGE_H = 600, 600  # the play field the page slides over
PAGES_DEF = {
    1: [(12, 12, 576, 280, "village", [("sign", 70, 284, 1.0, dict(text="OSSERY")),
                                       ("host", 230, 282, 0.85, dict(ra=(90, 120))),
                                       ("miner", 370, 282, 0.9, dict(arms=(20, 40)))]),
        (12, 304, 282, 284, "minemouth", [("host", 80, 578, 0.7, dict(ra=(70, 80), look=2))]),
        (306, 304, 282, 284, "cave", [("miner", 520, 574, 0.75, dict(arms=(30, 60), mouth="o"))])],
    2: [(12, 12, 576, 576, "cave", [("host", 230, 560, 1.2, dict(ra=(140, 160), mouth="grin", eyes="happy")),
                                    ("miner", 370, 552, 1.5, dict(arms=(20, 110), mouth="open"))])],
    3: [(12, 12, 576, 576, "deep", [("miner", 230, 552, 1.5, dict(arms=(30, 70), mouth="o")),
                                    ("host", 370, 560, 1.2, dict(la=(40, 150), mouth="open", look=-2))])],
    4: [(12, 12, 576, 576, "amoeba", [("miner", 230, 552, 1.5, dict(arms=(60, 60), mouth="o")),
                                      ("host", 370, 560, 1.2, dict(ra=(100, 200), mouth="flat", look=-2))])],
    5: [(12, 12, 576, 576, "heart", [("miner", 180, 552, 1.5, dict(arms=(120, 120), mouth="open")),
                                     ("host", 420, 560, 1.2, dict(sword="hand", sword_angle=10, ra=(140, 160), mouth="grin"))])],
    6: [(12, 12, 576, 576, "party", [("miner", 230, 552, 1.5, dict(arms=(150, 150), mouth="open")),
                                     ("host", 370, 560, 1.2, dict(hat="wave", sword="none", la=(10, 10), ra=(150, 170),
                                                                   mouth="grin", eyes="happy"))])],
    7: [(12, 12, 576, 576, "dusty", [("host", 230, 560, 1.2, dict(sword="none", la=(20, 30), ra=(60, 110), mouth="smile")),
                                     ("miner", 370, 552, 1.5, dict(arms=(10, 10), mouth="flat", sit=True, dusty=True, lamp=False))])],
}


def panel_light(i, x, y, w, h, kind, figures):
    """The light of a panel, over its scenery and under its figures: the
    pool of the miner's lamp (it hangs from his right hand), and in the
    caves the dark gathering in the corners."""
    o = []
    for k, (who, fx, fy, s, opts) in enumerate(figures):
        if who == "miner" and opts.get("lamp", True) and kind not in ("village", "party"):
            o.append(lamp_light(fx + 24 * s, fy - 70 * s, 190 * s, gid="lamp%d_%d" % (i, k), strength=0.4))
    if kind not in ("village", "party"):
        o.append('<g transform="translate(%d,%d)">%s</g>' % (x, y, vignette(w, h, "vig%d" % i)))
    return "".join(o)


def page(n):
    defs = [rgrad("stoneG", P["stone_hi"], P["stone_lo"])]
    body = ['<rect width="%d" height="%d" fill="%s"/>' % (PAGE_W, PAGE_H, P["paper"])]
    for i, (x, y, w, h, kind, figures) in enumerate(PAGES_DEF[n]):
        bg, d = scene(kind, w, h)
        body.append('<svg x="%d" y="%d" width="%d" height="%d" overflow="hidden"><defs>%s</defs>%s</svg>' % (
            x, y, w, h, d.replace('id="', 'id="p%d' % i).replace("url(#", "url(#p%d" % i), bg.replace("url(#", "url(#p%d" % i)))
        clip = "c%d" % i
        defs.append('<clipPath id="%s"><rect x="%d" y="%d" width="%d" height="%d"/></clipPath>' % (clip, x, y, w, h))
        body.append('<g clip-path="url(#%s)">%s</g>' % (clip, panel_light(i, x, y, w, h, kind, figures)))
        figs = []
        for kind_, fx, fy, s, opts in figures:
            draw_figure = {"miner": miner, "host": host_at, "sign": signpost}[kind_]
            figs.append(draw_figure(fx, fy, s, **opts))
        body.append('<g clip-path="url(#%s)">%s</g>' % (clip, "".join(figs)))
        body.append(rrect(x, y, w, h, 6, "none", P["ink"], 4))
    return svg(PAGE_W, PAGE_H, "".join(body), "".join(defs))


# ---- the title and menu background ----------------------------------------------------------

def title_background():
    """800 x 600: dusk over the mountains of Ossery, the mine's lit mouth below."""
    w, h = 800, 600
    defs = vgrad("sky", "#2a2040", "#f0a060", "#8a4a50") + BLUR + rgrad("stoneG", P["stone_hi"], P["stone_lo"])
    defs += '<radialGradient id="glowG" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffe9a0" stop-opacity="0.8"/><stop offset="1" stop-color="#ffe9a0" stop-opacity="0"/></radialGradient>'
    o = ['<rect width="%d" height="%d" fill="url(#sky)"/>' % (w, h)]
    r = rnd(17)
    for k in range(40):
        o.append('<circle cx="%s" cy="%s" r="%s" fill="#fff" opacity="%s"/>' % (f(r() * w), f(r() * 200), f(0.6 + r()), f(0.3 + 0.5 * r())))
    o.append(mountains(w, h, 21, "#6a3a40", 330, 170))
    o.append(mountains(w, h, 29, "#4a2a28", 420, 120))
    # the village on the far slope, its windows lit
    for x, y, sc in ((90, 410, 0.8), (150, 398, 0.9), (215, 412, 0.75), (640, 392, 0.85), (700, 404, 0.8)):
        o.append('<g transform="translate(%d,%d) scale(%s)"><rect x="-16" y="-22" width="32" height="22" fill="#2a1a1c"/>'
                 '<path d="M-21 -20 L0 -38 L21 -20 Z" fill="#2a1a1c"/><rect x="-9" y="-15" width="7" height="7" fill="#ffd27a"/>'
                 '<rect x="4" y="-15" width="7" height="7" fill="#ffd27a" opacity="0.8"/></g>' % (x, y, f(sc)))
    o.append('<path d="M0 470 Q200 430 400 450 T800 440 V600 H0 Z" fill="%s"/>' % P["wood"])
    # the hill the mine is dug into, and its timbered mouth
    o.append('<path d="M170 600 C230 470 300 400 400 396 C500 400 570 470 630 600 Z" fill="#2e1d12"/>')
    o.append('<path d="M250 520 C290 450 340 420 400 418" fill="none" stroke="#4a3020" stroke-width="3" opacity="0.7"/>')
    o.append('<rect x="300" y="470" width="200" height="130" fill="#120a05"/>')
    o.append('<ellipse cx="400" cy="575" rx="110" ry="55" fill="url(#glowG)"/>')
    o.append('<path d="M292 600 V462 M508 600 V462" stroke="%s" stroke-width="16"/>' % P["wood_md"])
    o.append('<path d="M278 462 H522" stroke="%s" stroke-width="12" stroke-linecap="round"/>' % P["wood_hi"])
    o.append('<path d="M540 470 v22" stroke="%s" stroke-width="2"/><circle cx="540" cy="502" r="26" fill="url(#glowG)"/>'
             '<rect x="533" y="492" width="14" height="18" rx="3" fill="#fff3b0" stroke="%s" stroke-width="2"/>' % (P["ink"], P["gold_dk"]))
    for x, y, sz in ((350, 560, 9), (452, 572, 7), (405, 588, 11)):
        o.append(gem(x, y, sz))
    o.append(boulder(660, 540, 34) + boulder(720, 560, 26) + boulder(130, 548, 30))
    return svg(w, h, "".join(o), defs)


# ---- what is written --------------------------------------------------------------------------

def pieces():
    """(archive path without extension, kind, producer)."""
    out = [
        ("dialog", dialog), ("dialog-title", dialog_title), ("panel", panel), ("frame", frame), ("tip", tip),
        ("slider-track", slider_track), ("sb-track", sb_track),
        ("progress-track", lambda: progress("track")), ("progress-bar", lambda: progress("bar")),
        ("list-hot", lambda: list_row("hot")), ("list-selected", lambda: list_row("selected")),
        ("input", lambda: input_field("")), ("input-disabled", lambda: input_field("disabled")),
        ("hud-panel", hud_panel), ("hud-slot", hud_slot), ("hud-icons", hud_icons), ("dialog-icons", dialog_icons),
        ("bubble", bubble), ("title", title_background),
    ]
    for name in BUTTON_STATES:
        out.append((name, lambda name=name: button(name)))
    for kind in ("check", "radio"):
        for variant in ("", "hot", "disabled"):
            out.append((kind + ("-" + variant if variant else ""), lambda k=kind, v=variant: box(k, v)))
    for variant in ("", "hot", "pressed"):
        sfx = "-" + variant if variant else ""
        out.append(("slider-thumb" + sfx, lambda v=variant: slider_thumb(v)))
        out.append(("sb-thumb" + sfx, lambda v=variant: sb_thumb(v)))
    for direction in ("up", "down"):
        for variant in ("", "pressed"):
            out.append(("sb-" + direction + ("-" + variant if variant else ""), lambda d=direction, v=variant: sb_arrow(d, v)))
    for i, corner in enumerate(("tl", "tr", "bl", "br")):
        out.append(("tail-" + corner, lambda i=i: tail(i)))
    out.append(("hud-buttons", hud_buttons))
    out.append(("cursor/none", none_cursor))
    out.append(("cursor/foot", foot_strip))
    for tool in ("hand", "bomb", "hammer", "boot"):
        out.append(("cursor/" + tool, lambda t=tool: tool_cursor(t, True)))
        out.append(("cursor/" + tool + "-no", lambda t=tool: tool_cursor(t, False)))
    anims = host_animations()
    out.append(("rovan", lambda: host_sheet(anims)))
    return [(UI + name, "png", fn) for name, fn in out] + \
           [(PAGES + str(n), "jpg", lambda n=n: page(n)) for n in sorted(PAGES_DEF)]


# ---- the HUD's menu and help buttons -------------------------------------------------------

HUD_BUTTON_ICONS = ["menu", "help"]


def hud_button_icon(name):
    """20 x 20, drawn to sit on an amber button beside its text (the game bobs it)."""
    if name == "menu":
        return "".join(rrect(2.5, y, 15, 3.4, 1.7, P["paper"], P["ink"], 0.9) for y in (3.5, 8.3, 13.1))
    return ('<circle cx="10" cy="10" r="8.6" fill="%s" stroke="%s" stroke-width="1.5"/><text x="10" y="14.6" '
            'text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="13" fill="%s">?</text>') % (
        P["paper"], P["amber_dk"], P["amber_dk"])


def hud_buttons():
    """An icon set of 20 x 20 frames in the order of HUD_BUTTON_ICONS."""
    body = "".join('<g transform="translate(%d,0)">%s</g>' % (i * 20, hud_button_icon(n))
                   for i, n in enumerate(HUD_BUTTON_ICONS))
    return svg(20 * len(HUD_BUTTON_ICONS), 20, body)


def texts():
    anims = host_animations()
    assert [a for a, _ in anims] == HOST_NAMES
    return [("kavrel/rovan.anm", host_descriptor(anims)), ("kavrel/cursors", cursor_file())]


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--list":
        for path, kind, _ in pieces():
            print("%s %s" % (kind, path))
        for path, _ in texts():
            print("txt %s" % path)
        return
    if len(sys.argv) == 4 and sys.argv[1] == "--hud-icon":
        # one HUD icon on its own, without the halo: the fonts place it as a glyph
        write(sys.argv[3], svg(32, 32, hud_icon(sys.argv[2])))
        return
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = sys.argv[1]
    for path, _kind, producer in pieces():
        write(os.path.join(root, path + ".svg"), producer())
    for path, text in texts():
        write(os.path.join(root, path), text)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


if __name__ == "__main__":
    main()
