"""What every cave theme draws alike: the sheets, the graphics file, the
player, the enemies, gems, pick-ups and tools, and the particle pictures.

A theme's generate.py holds its palette and its own textures (walls, steel,
floors, earth, the empty cave) and calls main(theme module). One theme is
drawn per run: the theme's palette is merged into P before anything draws.

Every frame is a 60 x 60 sprite: the cell is x 0..50, y 10..60; the top 10
rows and the right 10 columns overhang the neighbours. Light comes from the
top left; each solid thing casts a soft shadow to the right.
"""
import math
import os
import sys

COLS = 16

# The colours every theme keeps, so that players learn them once.
FIXED = {
    "suit": "#2f63c9", "suit_hi": "#6b9bff", "skin": "#f0c29a", "helmet": "#f2c21b",
    "eenemy": "#e0442f", "eenemy_hi": "#ff9a6a", "denemy": "#b04fd8", "denemy_hi": "#e7a6ff",
}

# The palette in use: FIXED plus the theme's own colours (see begin()).
P = {}

# The theme module being drawn: its textures stand in for the calls below.
T = None

ARCHIVE_DIR = None


def begin(theme):
    global T, ARCHIVE_DIR, DEFS
    T = theme
    P.clear()
    P.update(theme.PALETTE)
    P.update(FIXED)
    ARCHIVE_DIR = "kavrel/gfx/%s/" % theme.NAME
    DEFS = defs()


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


class Sheet:
    def __init__(self):
        self.rows = []  # (name, [frame svg strings])

    def row(self, frames):
        self.rows.append(frames)
        return len(self.rows) - 1

    def svg(self):
        h = len(self.rows) * 60
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (COLS * 60, h), DEFS]
        for r, frames in enumerate(self.rows):
            for c, body in enumerate(frames):
                out.append('<svg x="%d" y="%d" width="60" height="60" overflow="hidden">%s</svg>' % (c * 60, r * 60, body))
        out.append("</svg>")
        return "\n".join(out)


def defs():
    return """<defs>
<filter id="shadow" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="2.2"/></filter>
<filter id="soft" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="1.2"/></filter>
<radialGradient id="stoneG" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="{stone_hi}"/><stop offset="0.45" stop-color="{stone}"/><stop offset="1" stop-color="{stone_lo}"/></radialGradient>
<radialGradient id="amoebaG" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="{amoeba_hi}"/><stop offset="0.5" stop-color="{amoeba}"/><stop offset="1" stop-color="{amoeba_lo}"/></radialGradient>
<radialGradient id="eG" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="{eenemy_hi}"/><stop offset="1" stop-color="{eenemy}"/></radialGradient>
<radialGradient id="dG" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="{denemy_hi}"/><stop offset="1" stop-color="{denemy}"/></radialGradient>
<radialGradient id="bombG" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="#7a7a80"/><stop offset="0.5" stop-color="#2c2c30"/><stop offset="1" stop-color="#111114"/></radialGradient>
<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="{fire_hi}"/><stop offset="0.5" stop-color="{fire}"/><stop offset="1" stop-color="{fire}" stop-opacity="0"/></radialGradient>
<radialGradient id="smokeG" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#d8cfc2"/><stop offset="0.6" stop-color="{smoke}"/><stop offset="1" stop-color="{smoke}" stop-opacity="0"/></radialGradient>
<linearGradient id="steelG" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{steel_hi}"/><stop offset="0.5" stop-color="{steel}"/><stop offset="1" stop-color="{steel_lo}"/></linearGradient>
<linearGradient id="exitG" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff6c8"/><stop offset="1" stop-color="#e8a020"/></linearGradient>
{extra}
</defs>""".format(extra=T.extra_defs() if hasattr(T, "extra_defs") else "", **P)


DEFS = ""


def shadow(shape):
    """A soft dark copy of a shape, moved right and down."""
    return '<g transform="translate(5,3)" filter="url(#shadow)" opacity="0.55" fill="#000" stroke="none">%s</g>' % shape


# ---- stone and diamond -----------------------------------------------------------

def stone(k, frames=16):
    a = 360.0 * k / frames
    s = [shadow('<ellipse cx="26" cy="36" rx="23" ry="21"/>')]
    s.append('<ellipse cx="25" cy="35" rx="23.5" ry="22" fill="url(#stoneG)" stroke="%s" stroke-width="1.2"/>' % P["stone_lo"])
    # the marks on the surface turn; the light stays
    marks = []
    for ang, r, size in ((0, 12, 3.2), (120, 10, 2.4), (230, 14, 2.8), (300, 6, 1.8)):
        t = math.radians(ang + a)
        x, y = 25 + r * math.cos(t), 35 + r * 0.95 * math.sin(t)
        marks.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.75"/>' % (f(x), f(y), f(size), P["stone_lo"]))
    t = math.radians(60 + a)
    x1, y1 = 25 + 15 * math.cos(t), 35 + 14 * math.sin(t)
    x2, y2 = 25 + 4 * math.cos(t + 0.6), 35 + 4 * math.sin(t + 0.6)
    marks.append('<path d="M%s %s L%s %s" stroke="%s" stroke-width="1.6" opacity="0.7"/>' % (f(x1), f(y1), f(x2), f(y2), P["stone_lo"]))
    s.append("".join(marks))
    s.append('<ellipse cx="17" cy="25" rx="7" ry="4.5" fill="#fff" opacity="0.35" transform="rotate(-30 17 25)"/>')
    return "".join(s)


def diamond(k, frames=8, super_=False):
    if super_:
        return super_diamond(k, frames)
    pts = "25,13 43,27 25,57 7,27"
    s = [shadow('<polygon points="%s"/>' % pts)]
    if super_:
        # a super diamond wears a turning ring of light
        s.append('<circle cx="25" cy="35" r="23" fill="none" stroke="#fff6c8" stroke-width="2.5" stroke-dasharray="6 5" '
                 'stroke-dashoffset="%s" opacity="0.9"/>' % f(-k * 11 / frames * 4))
    s.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="1.2"/>' % (pts, P["gem"], P["gem_lo"]))
    s.append('<polygon points="25,13 7,27 18,27" fill="%s"/>' % P["gem_hi"])
    s.append('<polygon points="25,13 18,27 32,27" fill="%s"/>' % P["gem_facet"])
    s.append('<polygon points="25,13 32,27 43,27" fill="%s"/>' % P["gem"])
    s.append('<polygon points="7,27 18,27 25,57" fill="%s"/>' % P["gem_facet2"])
    s.append('<polygon points="18,27 32,27 25,57" fill="%s"/>' % P["gem"])
    s.append('<polygon points="32,27 43,27 25,57" fill="%s"/>' % P["gem_lo"])
    # a sparkle runs over the facets, then rests
    spots = [(14, 22), (22, 18), (30, 22), (25, 34), (None, None), (None, None), (None, None), (None, None)]
    x, y = spots[k % len(spots)]
    if x is not None:
        r = 7 if k % 2 == 0 else 5
        s.append('<path d="M%d %d l1.2 -%d l1.2 %d l%d 1.2 l-%d 1.2 l-1.2 %d l-1.2 -%d l-%d -1.2 z" fill="#fff"/>' % (x - 1.2, y - 1.2, r, r, r, r, r, r, r))
    if super_:
        s.append('<circle cx="25" cy="33" r="3.5" fill="#fff6c8"/>')
    return "".join(s)


def super_diamond(k, frames=8):
    """A wide brilliant in a turning ring of light: worth more, looks it."""
    s = ['<circle cx="25" cy="35" r="23" fill="#fff6c8" opacity="0.25"/>']
    s.append('<circle cx="25" cy="35" r="23" fill="none" stroke="#fff6c8" stroke-width="2.5" stroke-dasharray="6 5" '
             'stroke-dashoffset="%s"/>' % f(-k * 44 / frames))
    crown = "10,24 18,17 32,17 40,24 25,53"
    s.append(shadow('<polygon points="%s"/>' % crown))
    s.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="1.2"/>' % (crown, P["gem"], P["gem_lo"]))
    s.append('<polygon points="18,17 32,17 28,24 22,24" fill="%s"/>' % P["gem_hi"])
    s.append('<polygon points="10,24 22,24 25,53" fill="%s"/>' % P["gem_facet2"])
    s.append('<polygon points="28,24 40,24 25,53" fill="%s"/>' % P["gem_lo"])
    s.append('<path d="M10 24 H40" stroke="#fff" stroke-width="1"/>')
    x = 16 + (k % frames) * 18 / frames
    s.append('<path d="M%s 19 l1.2 -6 l1.2 6 l6 1.2 l-6 1.2 l-1.2 6 l-1.2 -6 l-6 -1.2 z" fill="#fff"/>' % f(x))
    return "".join(s)


# ---- exit ------------------------------------------------------------------------

def exit_open(k, frames=4):
    s = [T.steel()]
    glow = 0.55 + 0.45 * math.sin(2 * math.pi * k / frames)
    s.append('<path d="M11 56 V28 a14 14 0 0 1 28 0 V56 z" fill="#140d06"/>')
    s.append('<path d="M14 56 V29 a11 11 0 0 1 22 0 V56 z" fill="url(#exitG)" opacity="%s"/>' % f(glow))
    for i in range(3):
        y = 50 - ((k * 4 + i * 10) % 24)
        s.append('<path d="M25 %d l-5 5 h10 z" fill="#fff" opacity="0.85"/>' % (y - 8))
    return "".join(s)


def start(k, frames=8):
    """Where the player will appear: a ring of light that narrows and flashes."""
    t = k / frames
    s = ['<circle cx="25" cy="35" r="%s" fill="none" stroke="%s" stroke-width="3" opacity="%s"/>' % (f(20 - 14 * t), P["helmet"], f(0.5 + 0.5 * t))]
    s.append('<circle cx="25" cy="35" r="%s" fill="url(#glow)" opacity="%s"/>' % (f(6 + 8 * t), f(0.4 + 0.6 * t)))
    return "".join(s)


# ---- player ----------------------------------------------------------------------

def figure_front(bob=0.0, legs=0.0, arms=0.0, tool=None, lamp=1.0, back=False):
    """The miner seen from the front (or back): helmet with lamp, blue suit."""
    y = bob
    s = [shadow('<ellipse cx="25" cy="%s" rx="12" ry="20"/>' % f(38 + y))]
    lx = legs * 5
    s.append('<path d="M20 %s l%s 11 M30 %s l%s 11" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % (f(46 + y), f(-lx), f(46 + y), f(lx), "#1d3f86"))
    s.append('<rect x="15" y="%s" width="20" height="20" rx="6" fill="%s" stroke="#17316a" stroke-width="1.2"/>' % (f(30 + y), P["suit"]))
    ay = arms * 6
    s.append('<path d="M16 %s l-6 %s M34 %s l6 %s" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (f(33 + y), f(9 - ay), f(33 + y), f(9 + ay), P["suit_hi"]))
    if not back:
        s.append('<circle cx="25" cy="%s" r="8.5" fill="%s"/>' % (f(24 + y), P["skin"]))
        s.append('<circle cx="22" cy="%s" r="1.4" fill="#222"/><circle cx="28" cy="%s" r="1.4" fill="#222"/>' % (f(25 + y), f(25 + y)))
        s.append('<path d="M22 %s q3 2 6 0" stroke="#7a3a20" stroke-width="1.1" fill="none"/>' % f(29 + y))
    else:
        s.append('<circle cx="25" cy="%s" r="8.5" fill="#6b4a30"/>' % f(24 + y))
    s.append('<path d="M15 %s a10 9 0 0 1 20 0 z" fill="%s" stroke="#8a6a00" stroke-width="1"/>' % (f(22 + y), P["helmet"]))
    if not back and lamp > 0:
        s.append('<circle cx="25" cy="%s" r="2.6" fill="#fff8c0" opacity="%s"/>' % (f(16.5 + y), f(lamp)))
    if tool == "pick":
        s.append(pick(40, 30 + y, arms))
    return "".join(s)


def pick(x, y, swing):
    a = -60 + swing * 70
    return ('<g transform="translate(%s %s) rotate(%s)"><path d="M0 0 v-16" stroke="#8a5a2a" stroke-width="3"/>'
            '<path d="M-8 -14 q8 -6 16 0" stroke="%s" stroke-width="3.2" fill="none"/></g>' % (f(x), f(y), f(a), P["steel_hi"]))


def figure_side(phase=0.0, lean=0.0, arms=0.0, tool=None):
    """The miner walking left; the game mirrors it for right."""
    s = [shadow('<ellipse cx="25" cy="38" rx="11" ry="20"/>')]
    sw = math.sin(phase * 2 * math.pi)
    bob = abs(math.cos(phase * 2 * math.pi)) * -1.5
    hip = (26, 46 + bob)
    for sgn, col in ((1, "#17316a"), (-1, "#1d3f86")):
        fx = hip[0] + sgn * sw * 7 - lean * 2
        s.append('<path d="M%s %s L%s 57 h-4" stroke="%s" stroke-width="6" stroke-linecap="round" stroke-linejoin="round" fill="none"/>' % (f(hip[0]), f(hip[1]), f(fx), col))
    t = "rotate(%s 26 46)" % f(-lean * 18)
    s.append('<g transform="%s">' % t)
    s.append('<rect x="17" y="%s" width="17" height="19" rx="6" fill="%s" stroke="#17316a" stroke-width="1.2"/>' % (f(29 + bob), P["suit"]))
    ax = -7 - arms * 6
    s.append('<path d="M22 %s l%s %s" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (f(33 + bob), f(ax - sw * 3 * (1 - arms)), f(8 - arms * 6), P["suit_hi"]))
    s.append('<circle cx="24" cy="%s" r="8.5" fill="%s"/>' % (f(23 + bob), P["skin"]))
    s.append('<circle cx="19.5" cy="%s" r="1.4" fill="#222"/>' % f(23 + bob))
    s.append('<path d="M15 %s a10 9 0 0 1 19 0 h-21 z" fill="%s" stroke="#8a6a00" stroke-width="1"/>' % (f(21 + bob), P["helmet"]))
    s.append('<circle cx="15" cy="%s" r="2.4" fill="#fff8c0"/>' % f(18 + bob))
    if tool == "pick":
        s.append(pick(10, 33 + bob, arms))
    s.append("</g>")
    return "".join(s)


def killed(k, frames=8):
    t = k / (frames - 1)
    s = ['<g opacity="%s" transform="translate(25 40) scale(%s %s) translate(-25 -40)">' % (f(1 - 0.85 * t), f(1 + 0.4 * t), f(1 - 0.6 * t))]
    s.append(figure_front(lamp=0))
    s.append("</g>")
    s.append(puff(25, 35, 6 + 18 * t, 0.9 * t))
    return "".join(s)


def exiting(k, frames=8):
    t = k / (frames - 1)
    sc = 1 - 0.6 * t
    return '<g opacity="%s" transform="translate(25 56) scale(%s) translate(-25 -56)">%s</g>' % (f(1 - 0.4 * t), f(sc), figure_front())


# ---- enemies ---------------------------------------------------------------------

def eenemy(k, frames=8):
    """A square-bodied beetle with spikes, looking left."""
    t = 2 * math.pi * k / frames
    s = [shadow('<rect x="8" y="20" width="34" height="32" rx="8"/>')]
    leg = 3 * math.sin(t)
    for i, x in enumerate((12, 25, 38)):
        d = leg if i % 2 == 0 else -leg
        s.append('<path d="M%d 48 l%s 9" stroke="#5a1410" stroke-width="3" stroke-linecap="round"/>' % (x, f(d)))
    s.append('<rect x="7" y="19" width="36" height="32" rx="8" fill="url(#eG)" stroke="#6a1a10" stroke-width="1.5"/>')
    for x in (14, 25, 36):
        s.append('<path d="M%d 19 l3 -%s l3 %s z" fill="#6a1a10"/>' % (x - 3, f(6 + (1 if (k + x) % 2 else 0)), f(6 + (1 if (k + x) % 2 else 0))))
    eye = 1.2 * math.sin(t)
    s.append('<circle cx="15" cy="31" r="6" fill="#fff"/><circle cx="29" cy="31" r="6" fill="#fff"/>')
    s.append('<circle cx="%s" cy="32" r="2.6" fill="#111"/><circle cx="%s" cy="32" r="2.6" fill="#111"/>' % (f(12.5 + eye), f(26.5 + eye)))
    s.append('<path d="M12 43 h14" stroke="#5a1410" stroke-width="2" stroke-linecap="round"/>')
    return "".join(s)


def denemy(k, frames=8):
    """A round moth with beating wings and a big eye, looking left."""
    t = 2 * math.pi * k / frames
    flap = 0.55 + 0.45 * abs(math.cos(t))
    s = [shadow('<circle cx="25" cy="35" r="18"/>')]
    for sgn in (-1, 1):
        s.append('<g transform="translate(25 34) scale(%s 1)"><ellipse cx="%d" cy="-4" rx="%s" ry="13" fill="url(#dG)" stroke="#5a1f78" stroke-width="1.3" opacity="0.95"/>'
                 '<circle cx="%d" cy="-6" r="3" fill="#5a1f78"/></g>' % (f(flap), sgn * 13, f(11), sgn * 15))
    s.append('<ellipse cx="25" cy="36" rx="7" ry="14" fill="%s" stroke="#3a1050" stroke-width="1.2"/>' % P["denemy"])
    s.append('<circle cx="21" cy="29" r="5" fill="#fff"/><circle cx="19.5" cy="29.5" r="2.3" fill="#111"/>')
    s.append('<path d="M20 22 q-6 -8 -10 -8 M28 22 q2 -8 6 -9" stroke="#3a1050" stroke-width="1.5" fill="none"/>')
    return "".join(s)


# ---- amoeba, explosion, bomb, dynamite -------------------------------------------

def amoeba(k, frames=8):
    """A living blob, unlike a stone in outline and in texture: four lobes
    that swell in turn, a pale membrane and dark cell nuclei inside, so it
    reads apart from the round, smooth stones in grey too."""
    t = 2 * math.pi * k / frames
    pts = []
    for i in range(24):
        a = 2 * math.pi * i / 24
        r = 20.5 + 3.6 * math.sin(4 * a + t) + 1.5 * math.cos(7 * a - 2 * t)
        pts.append((25 + r * math.cos(a), 36 + r * 0.92 * math.sin(a)))
    # a smooth closed curve through the points (Catmull-Rom as Bezier)
    d = "M%s %s" % (f(pts[0][0]), f(pts[0][1]))
    for i in range(len(pts)):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % len(pts)], pts[(i + 2) % len(pts)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    d += " Z"
    s = [shadow('<path d="%s"/>' % d)]
    s.append('<path d="%s" fill="url(#amoebaG)" stroke="%s" stroke-width="2.2" stroke-linejoin="round"/>' % (d, P["amoeba_lo"]))
    s.append('<path d="%s" fill="none" stroke="%s" stroke-width="1" opacity="0.55" transform="translate(25 36) scale(0.86) '
             'translate(-25 -36)"/>' % (d, P["amoeba_hi"]))
    for i, (x, y, r) in enumerate(((16, 31, 4.2), (31, 41, 3.6), (22, 46, 2.6), (33, 27, 3), (25, 36, 2.2))):
        dx, dy = 1.2 * math.cos(t + i * 1.3), 1.2 * math.sin(t + i * 1.3)
        s.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="1"/>' % (
            f(x + dx), f(y + dy), f(r), P["amoeba_lo"], P["amoeba_hi"]))
        s.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.9"/>' % (
            f(x + dx - r * 0.35), f(y + dy - r * 0.35), f(r * 0.3), P["amoeba_hi"]))
    return "".join(s)


def puff(x, y, r, opacity):
    return '<circle cx="%s" cy="%s" r="%s" fill="url(#smokeG)" opacity="%s"/>' % (f(x), f(y), f(r), f(opacity))


def boom(k, frames=8):
    t = k / (frames - 1)
    s = []
    if t < 0.5:
        s.append('<circle cx="25" cy="35" r="%s" fill="url(#glow)" opacity="%s"/>' % (f(18 + 30 * t), f(1 - t)))
    for i in range(5):
        a = 2 * math.pi * i / 5 + 0.7
        d = 6 + 10 * t
        s.append(puff(25 + d * math.cos(a), 35 + d * math.sin(a) - 6 * t, 10 + 8 * t, 1 - 0.7 * t))
    return "".join(s)


def bomb(k, frames=8):
    s = [shadow('<circle cx="24" cy="38" r="17"/>')]
    s.append('<circle cx="24" cy="38" r="17" fill="url(#bombG)" stroke="#000" stroke-width="1"/>')
    s.append('<rect x="28" y="17" width="9" height="7" rx="1.5" fill="#555" transform="rotate(35 32 20)"/>')
    s.append('<path d="M35 17 q5 -5 9 -2" stroke="#c8a878" stroke-width="2" fill="none"/>')
    s.append('<ellipse cx="17" cy="31" rx="5" ry="3" fill="#fff" opacity="0.35" transform="rotate(-35 17 31)"/>')
    if k > 0:
        big = 6 if k % 2 else 9
        s.append('<circle cx="44" cy="15" r="%d" fill="url(#glow)"/>' % big)
        s.append('<path d="M44 %d v%d M%d 15 h%d" stroke="#fff" stroke-width="1.5"/>' % (15 - big // 2, big, 44 - big // 2, big))
    return "".join(s)


def dynamite():
    s = [shadow('<rect x="9" y="28" width="33" height="28" rx="3"/>')]
    for i, x in enumerate((9, 20, 31)):
        s.append('<rect x="%d" y="28" width="11" height="28" rx="4" fill="#c8302a" stroke="#5a1010" stroke-width="1.2"/>' % x)
        s.append('<rect x="%d" y="30" width="3" height="24" rx="1.5" fill="#f07a60"/>' % (x + 2))
    s.append('<rect x="8" y="38" width="35" height="5" fill="#e8d9a0" stroke="#6a5a30" stroke-width="1"/>')
    s.append('<path d="M25 28 q2 -9 9 -11" stroke="#e8d9a0" stroke-width="2" fill="none"/>')
    return "".join(s)


# ---- tiles -----------------------------------------------------------------------

def rng(seed):
    state = [seed]

    def nxt():
        state[0] = (state[0] * 1103515245 + 12345) & 0x7FFFFFFF
        return state[0] / 0x7FFFFFFF
    return nxt


def wrapped(x, y, size, draw):
    """draw(x, y) at a point and at its copies one tile away, so that a
    texture tiles without seams."""
    return "".join(draw(x + dx, y + dy) for dx in (-size, 0, size) for dy in (-size, 0, size))


def ground_cells():
    """The ground texture's size in cells: a theme whose earth has strong
    marks spreads them over a larger texture, so the tiling does not show."""
    return getattr(T, "GROUND_CELLS", 1)


def glace_svg():
    """The ground's edge mask: blue carries the mask byte, 0 (clear) to 128.
    The game reads one 80 x 65 block of it per cell of the ground texture,
    so a texture of n x n cells takes the block n x n times."""
    def lin(name, x1, y1, x2, y2):
        return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"><stop offset="0" stop-color="#000000"/>'
                '<stop offset="0.35" stop-color="#000040"/><stop offset="1" stop-color="#000080"/></linearGradient>' % (name, x1, y1, x2, y2))

    def rad(name, cx, cy):
        return ('<radialGradient id="%s" cx="%s" cy="%s" r="1" fx="%s" fy="%s"><stop offset="0" stop-color="#000080"/>'
                '<stop offset="0.65" stop-color="#000040"/><stop offset="1" stop-color="#000000"/></radialGradient>' % (name, cx, cy, cx, cy))
    n = ground_cells()
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><defs>' % (80 * n, 65 * n),
         lin("l", 0, 0, 1, 0), lin("r", 1, 0, 0, 0), lin("t", 0, 0, 0, 1), lin("b", 0, 1, 0, 0),
         rad("ul", 1, 1), rad("ur", 0, 1), rad("dl", 1, 0), rad("dr", 0, 0), '<g id="block">',
         '<rect width="80" height="65" fill="#000080"/>',
         '<rect x="0" y="0" width="15" height="50" fill="url(#l)"/>',
         '<rect x="15" y="0" width="15" height="50" fill="url(#r)"/>',
         '<rect x="30" y="0" width="50" height="15" fill="url(#t)"/>',
         '<rect x="30" y="15" width="50" height="15" fill="url(#b)"/>',
         '<rect x="30" y="30" width="15" height="15" fill="url(#ul)"/>',
         '<rect x="45" y="30" width="15" height="15" fill="url(#ur)"/>',
         '<rect x="30" y="45" width="15" height="15" fill="url(#dl)"/>',
         '<rect x="45" y="45" width="15" height="15" fill="url(#dr)"/>', "</g></defs>"]
    s += ['<use href="#block" x="%d" y="%d"/>' % (80 * i, 65 * j) for j in range(n) for i in range(n)]
    s.append("</svg>")
    return "\n".join(s)


# ---- floors, detonator, warp ---------------------------------------------------------

def detonator(k, frames=12):
    t = k / (frames - 1)
    s = [shadow('<rect x="8" y="34" width="34" height="24" rx="3"/>')]
    s.append('<rect x="8" y="34" width="34" height="24" rx="3" fill="#8a5a2a" stroke="#4a2a10" stroke-width="1.2"/>')
    s.append('<rect x="10" y="36" width="30" height="3" fill="#b07a40"/>')
    s.append('<text x="25" y="53" font-family="DejaVu Sans" font-size="9" font-weight="bold" text-anchor="middle" fill="#f2c21b">TNT</text>')
    y = 16 + 14 * t
    s.append('<rect x="23" y="%s" width="4" height="%s" fill="%s"/>' % (f(y), f(34 - y), P["steel_hi"]))
    s.append('<rect x="15" y="%s" width="20" height="4" rx="2" fill="%s" stroke="#222" stroke-width="0.8"/>' % (f(y - 4), P["steel"]))
    if k % 2 == 1:
        s.append('<circle cx="38" cy="30" r="4" fill="url(#glow)"/>')
    return "".join(s)


def warp(k, frames=8):
    a = 360.0 * k / frames
    s = [shadow('<ellipse cx="25" cy="35" rx="21" ry="21"/>')]
    s.append('<circle cx="25" cy="35" r="21" fill="#2a1a40" stroke="%s" stroke-width="2"/>' % P["denemy_hi"])
    for i in range(3):
        s.append('<path d="M25 35 m0 -18 a18 18 0 0 1 15.6 9" stroke="%s" stroke-width="%s" fill="none" stroke-linecap="round" '
                 'transform="rotate(%s 25 35)"/>' % ("#e7a6ff" if i == 0 else "#9a6ad0", f(3 - i * 0.6), f(a + i * 120)))
    s.append('<circle cx="25" cy="35" r="5" fill="#fff" opacity="0.85"/>')
    return "".join(s)


# ---- pick-ups and tools ----------------------------------------------------------------

# Each pick-up has a token of its own outline, so that they differ without
# their colours.
TOKENS = {
    "disc": '<circle cx="25" cy="36" r="17"/>',
    "square": '<rect x="9" y="20" width="32" height="32" rx="4"/>',
    "rhomb": '<path d="M25 16 L45 36 L25 56 L5 36 z"/>',
    "hexagon": '<path d="M25 17 L42 26.5 V45.5 L25 55 L8 45.5 V26.5 z"/>',
    "shield": '<path d="M9 20 H41 V36 Q41 50 25 56 Q9 50 9 36 z"/>',
}


def pickup_disc(k, frames, colour, inner, token="disc"):
    """A pick-up: a token that bobs and glints, its sign drawn on it."""
    bob = 1.5 * math.sin(2 * math.pi * k / frames)
    shape = TOKENS[token]
    s = [shadow('<g transform="translate(0 %s)">%s</g>' % (f(bob), shape))]
    s.append('<g transform="translate(0 %s)">' % f(bob))
    s.append('<g fill="%s" stroke="#2a1a0a" stroke-width="1.5">%s</g>' % (colour, shape))
    s.append('<g fill="none" stroke="#fff" stroke-width="1" opacity="0.45" transform="translate(25 36) scale(0.8) translate(-25 -36)">%s</g>' % shape)
    s.append(inner)
    gx = 14 + 22 * ((k % frames) / frames)
    s.append('<ellipse cx="%s" cy="27" rx="3" ry="1.6" fill="#fff" opacity="0.6"/>' % f(gx))
    s.append("</g>")
    return "".join(s)


def extralife(k, frames=8):
    heart = '<path d="M25 46 C12 37 14 27 20 27 C23 27 25 30 25 31 C25 30 27 27 30 27 C36 27 38 37 25 46 z" fill="#e0442f" stroke="#fff" stroke-width="1.2"/>'
    return pickup_disc(k, frames, "#f2c21b", heart, "shield")


def extratime(k, frames=8):
    hand = math.radians(360.0 * k / frames)
    clock = ('<circle cx="25" cy="36" r="10" fill="#fff" stroke="#333" stroke-width="1.5"/>'
             '<path d="M25 36 v-7" stroke="#333" stroke-width="2"/>'
             '<path d="M25 36 l%s %s" stroke="#c8302a" stroke-width="1.5"/>' % (f(8 * math.sin(hand)), f(-8 * math.cos(hand))))
    return pickup_disc(k, frames, "#7fa33c", clock, "disc")


def doublepts(k, frames=8):
    text = '<text x="25" y="41" font-family="DejaVu Sans" font-size="15" font-weight="bold" text-anchor="middle" fill="#3a2a00">x2</text>'
    return pickup_disc(k, frames, "#6a4a10", text.replace("#3a2a00", "#ffd84a"), "square")


def reversectl(k, frames=8):
    arrows = ('<path d="M14 32 h18 l-4 -4 M36 40 h-18 l4 4" stroke="#fff" stroke-width="3" fill="none" '
              'stroke-linecap="round" stroke-linejoin="round"/>')
    return pickup_disc(k, frames, "#b04fd8", arrows, "rhomb")


def freeze(k, frames=8):
    flake = []
    for i in range(3):
        flake.append('<path d="M25 25 v22 M21 28 l4 3 l4 -3 M21 44 l4 -3 l4 3" stroke="#fff" stroke-width="2" fill="none" '
                     'transform="rotate(%d 25 36)"/>' % (i * 60 + (k * 3) % 60))
    return pickup_disc(k, frames, "#dff4ff", "".join(flake).replace("#fff", "#2b8fc4"), "hexagon")


def hammer_icon(x=25, y=36, angle=-30, scale=1.0):
    return ('<g transform="translate(%s %s) rotate(%s) scale(%s)"><rect x="-2.5" y="-4" width="5" height="24" rx="2" fill="#8a5a2a" stroke="#4a2a10" stroke-width="1"/>'
            '<rect x="-11" y="-13" width="22" height="10" rx="2" fill="%s" stroke="%s" stroke-width="1.2"/>'
            '<rect x="-10" y="-12" width="20" height="3" fill="#fff" opacity="0.5"/></g>' % (f(x), f(y), f(angle), f(scale), P["steel"], P["steel_lo"]))


def hammer():
    return shadow('<rect x="14" y="24" width="22" height="30"/>') + hammer_icon()


def boot():
    s = [shadow('<path d="M14 24 h14 v18 h12 q4 0 4 6 v6 h-30 z"/>')]
    s.append('<path d="M14 24 h14 v18 h12 q4 0 4 6 v6 h-30 z" fill="#7a4a20" stroke="#3a200a" stroke-width="1.5" stroke-linejoin="round"/>')
    s.append('<path d="M14 54 h30" stroke="#222" stroke-width="3"/>')
    s.append('<path d="M17 28 h8 M17 33 h8 M17 38 h8" stroke="#e8d9a0" stroke-width="1.5"/>')
    s.append('<path d="M46 46 l6 -4 M46 50 l7 0" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % P["grass_hi"])
    return "".join(s)


def figure_get(k, frames=8, back=False):
    """Reaching up (or forward) with one hand."""
    t = math.sin(math.pi * k / (frames - 1))
    return figure_front(arms=-t, back=back)


def figure_hammer_side(k, frames=8):
    t = k / (frames - 1)
    a = -100 + 150 * min(1.0, t * 1.6)
    return figure_side(arms=0.6) + hammer_icon(12, 30, a, 0.6)


def figure_hammer_front(k, frames=8, back=False):
    t = k / (frames - 1)
    a = -80 + 130 * min(1.0, t * 1.6)
    return figure_front(arms=0.5, back=back) + hammer_icon(38, 28, a, 0.6)


def figure_kick(k, frames=8):
    t = math.sin(math.pi * k / (frames - 1))
    s = [figure_side(lean=-0.3 * t)]
    s.append('<path d="M25 46 l%s %s" stroke="#17316a" stroke-width="6" stroke-linecap="round"/>' % (f(-14 * t), f(10 - 6 * t)))
    return "".join(s)


# ---- the sheet and the graphics file ----------------------------------------------

def build():
    sheet = Sheet()
    defs = []  # (slot, row, frames, ticks, loops)

    def add(slots, frames, ticks=1, loops=True):
        row = sheet.row(frames)
        for slot in slots.split():
            defs.append((slot, row, len(frames), ticks, loops))

    add("wall", [T.wall()])
    add("cwall", [T.steel()])
    add("hcloser", [T.closer(True)])
    add("vcloser", [T.closer(False)])
    add("stone sstone", [stone(k) for k in range(16)], 1, True)
    add("diamond", [diamond(k) for k in range(8)], 3, True)
    add("diamondX", [diamond(k, super_=True) for k in range(8)], 1, True)
    add("exit", [exit_open(k) for k in range(4)], 3, True)
    add("amoeba amoebaE amoebaF amoebaG", [amoeba(k) for k in range(8)], 4, True)
    add("eenemy", [eenemy(k) for k in range(8)], 2, True)
    add("denemy", [denemy(k) for k in range(8)], 2, True)
    add("boom", [boom(k) for k in range(8)], 1, False)
    add("bomb", [bomb(k) for k in range(8)], 2, True)
    add("dynamite", [dynamite()])
    add("start", [start(k) for k in range(8)], 2, False)
    add("player playerStopped", [figure_front()])
    add("playerWait", [figure_front(bob=(1.0 if k in (2, 3, 6, 7) else 0.0), lamp=(0.4 if k in (4, 5) else 1.0)) for k in range(8)], 4, True)
    add("playerLeft", [figure_side(phase=k / 8) for k in range(8)], 1, True)
    add("playerUp", [figure_front(bob=-1.5 * abs(math.sin(math.pi * k / 4)), legs=math.sin(math.pi * k / 4), arms=math.sin(math.pi * k / 4), back=True) for k in range(8)], 1, True)
    add("playerDown", [figure_front(bob=-1.5 * abs(math.sin(math.pi * k / 4)), legs=math.sin(math.pi * k / 4), arms=-math.sin(math.pi * k / 4)) for k in range(8)], 1, True)
    add("playerLeftDig playerMoveLeftDig", [figure_side(phase=k / 8, arms=(k % 4) / 3, tool="pick") for k in range(8)], 1, True)
    add("playerUpDig playerMoveUpDig", [figure_front(arms=(k % 4) / 3, tool="pick", back=True) for k in range(8)], 1, True)
    add("playerDownDig playerMoveDownDig", [figure_front(arms=(k % 4) / 3, tool="pick") for k in range(8)], 1, True)
    add("playerLeftPush playerMoveLeftPush", [figure_side(phase=k / 8, lean=1.0, arms=1.0) for k in range(8)], 1, True)
    add("playerKilled", [killed(k) for k in range(8)], 2, False)
    add("playerExit", [exiting(k) for k in range(8)], 1, False)

    add("pfloor", [T.floor(k, False) for k in range(9)], 3, False)
    add("cfloor", [T.floor(k, True) for k in range(9)], 3, False)
    add("pfloorBgnd", [T.floor_bgnd(False)])
    add("cfloorBgnd", [T.floor_bgnd(True)])
    add("detonator", [detonator(k) for k in range(12)], 1, False)
    add("warp", [warp(k) for k in range(8)], 2, True)
    add("extralife", [extralife(k) for k in range(8)], 3, True)
    add("extratime", [extratime(k) for k in range(8)], 3, True)
    add("doublepts", [doublepts(k) for k in range(8)], 3, True)
    add("reversectl", [reversectl(k) for k in range(8)], 3, True)
    add("freeze", [freeze(k) for k in range(8)], 3, True)
    add("hammer", [hammer()])
    add("boot", [boot()])
    add("playerLeftGet", [figure_get(k) for k in range(8)], 1, False)
    add("playerUpGet", [figure_get(k, back=True) for k in range(8)], 1, False)
    add("playerDownGet", [figure_get(k) for k in range(8)], 1, False)
    add("playerLeftHammer", [figure_hammer_side(k) for k in range(8)], 2, False)
    add("playerUpHammer", [figure_hammer_front(k, back=True) for k in range(8)], 2, False)
    add("playerDownHammer", [figure_hammer_front(k) for k in range(8)], 2, False)
    add("playerLeftKick", [figure_kick(k) for k in range(8)], 2, False)

    lines = ["# The %s theme's cave pictures and particle effects. Written by" % T.NAME,
             "# data/graphics/%s/generate.py; edit the generators, not this file." % T.NAME,
             "empty=0,%sempty.png,0,0,2,2" % ARCHIVE_DIR,
             "ground=0,%sground.png,0,0,%d,%d,1,1,1" % (ARCHIVE_DIR, ground_cells(), ground_cells()),
             "glace=%sglace.png" % ARCHIVE_DIR,
             "playerIdleTicks=128"]
    for slot, row, frames, ticks, loops in defs:
        lines.append("%s=0,%ssprites.png,0,%d,1,1,%d,1,%d,%d,%s" % (slot, ARCHIVE_DIR, row, frames, frames, ticks, "true" if loops else "false"))
    import cavefx  # it draws with this module's palette, so it comes in late
    lines += cavefx.lines()
    return sheet, "\n".join(lines) + "\n", descriptor(sheet, defs)


# The same pictures as animations for the gadgets (the HUD, the hints):
# "kavrel/gfx/<theme>.anm<diamond>" and so on, 40 ms (one game step) a tick.
ANIMATED = ("diamond", "diamondX", "stone", "exit", "amoeba", "eenemy", "denemy", "bomb", "boom", "player",
            "playerLeft", "playerWait", "hammer", "boot", "extralife", "extratime", "doublepts", "reversectl",
            "freeze", "dynamite", "detonator", "warp")


def descriptor(sheet, defs):
    lines = ["# The %s theme's pictures as gadget animations. Written by data/graphics/%s/generate.py." % (T.NAME, T.NAME),
             "image=%ssprites.png" % ARCHIVE_DIR, "rows=%d" % len(sheet.rows), "cols=%d" % COLS]
    for slot, row, frames, ticks, loops in defs:
        if slot in ANIMATED:
            first = row * COLS
            lines.append("%s=%d-%d@%d" % (slot, first, first + frames - 1, 40 * ticks))
    return "\n".join(lines) + "\n"


def main(theme):
    begin(theme)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    sheet, gfx, anm = build()
    files = {"sprites.svg": sheet.svg(), "ground.svg": T.ground_svg(), "empty.svg": T.empty_svg(),
             "glace.svg": glace_svg(), T.NAME + ".gfx": gfx, T.NAME + ".anm": anm}
    import cavefx
    files.update(cavefx.sheets())
    for name, text in files.items():
        path = os.path.join(out, name)
        with open(path, "w", newline="\n") as fh:
            fh.write(text)
