"""The particle pictures and the particle effects of a cave theme.

The pictures are small strips, one file a kind (each effect takes whole
files, cut into frames with "name|Nx1"); the effects are the "pfx.<name>"
lines of the graphics file, and the "style.<name>" lines give the bonus and
score texts their look. Colours come from the theme's palette (cavepics.P),
so sparks, dust and smoke belong to the cave they fly in.

An effect line: [*extra;] images; emitter life, emission interval, part
life[, most parts] (seconds, "a-b" a range); start alpha/end alpha, blend;
start scale/end scale; part offset/emitter velocity/emitter end velocity;
part velocity/part end velocity [; &sub-effect...] [; -; next stage ...].
Vectors are "x,y+w,h" (a box of w x h around x, y) or "x,y+*w,h:inner" (a
ring); velocities in pixels a second, y grows downwards.
"""
import math

import cavepics
from cavepics import P, f

# name: (frame width, frame height, frames)
STRIPS = {
    "spark": (16, 16, 4), "dust": (16, 16, 4), "smoke": (32, 32, 4), "chip": (12, 12, 4),
    "shard": (12, 12, 4), "blob": (12, 12, 4), "flame": (16, 16, 4), "flake": (16, 16, 2),
    "heart": (16, 16, 1), "clock": (16, 16, 1), "x2": (22, 16, 1), "ring": (40, 40, 1), "digits": (12, 18, 12),
}

SHEETS = ["fx-" + name for name in STRIPS]


def strip_svg(name, frames):
    w, h, n = STRIPS[name]
    assert len(frames) == n, name
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (w * n, h)]
    for i, body in enumerate(frames):
        out.append('<svg x="%d" y="0" width="%d" height="%d" overflow="hidden">%s</svg>' % (i * w, w, h, body))
    out.append("</svg>")
    return "\n".join(out)


def star(cx, cy, r, colour, core="#fff"):
    """A four-pointed glint with a bright core."""
    t = r * 0.22
    d = "M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
        f(cx), f(cy - r), f(cx + t), f(cy - t), f(cx + r), f(cy), f(cx + t), f(cy + t),
        f(cx), f(cy + r), f(cx - t), f(cy + t), f(cx - r), f(cy), f(cx - t), f(cy - t))
    return '<path d="%s" fill="%s"/><circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (d, colour, f(cx), f(cy), f(r * 0.25), core)


def sparks():
    return [star(8, 8, 7.5, P["gem_hi"]), star(8, 8, 5.5, P["gem"]),
            '<circle cx="8" cy="8" r="3.5" fill="%s"/><circle cx="8" cy="8" r="1.6" fill="#fff"/>' % P["gem_hi"],
            star(8, 8, 6.5, "#fff6c8")]


def crumbs(lo, mid, hi, seed):
    """Four small irregular lumps lit from the top left."""
    r = cavepics.rng(seed)
    out = []
    for k in range(4):
        pts = []
        for i in range(6):
            a = 2 * math.pi * i / 6 + r() * 0.6
            rad = 3.2 + r() * 2.2
            pts.append("%s,%s" % (f(6 + rad * math.cos(a)), f(6 + rad * math.sin(a))))
        poly = " ".join(pts)
        out.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="0.8"/>'
                   '<circle cx="4.6" cy="4.6" r="1.4" fill="%s" opacity="0.8"/>' % (poly, (mid, lo)[k % 2], lo, hi))
    return out


def dust():
    """Dust kicked up from the earth: a crumb in a pale cloud of its own
    powder, lighter than the earth it comes from, so that it shows over the
    dark open cave and over the earth as well."""
    r = cavepics.rng(7)
    defs = ('<defs><radialGradient id="d" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="%s" stop-opacity="0.85"/>'
            '<stop offset="0.6" stop-color="%s" stop-opacity="0.45"/><stop offset="1" stop-color="%s" stop-opacity="0"/>'
            '</radialGradient></defs>' % (P["earth_hi"], P["earth_hi"], P["earth"]))
    out = []
    for k in range(4):
        pts = []
        for i in range(6):
            a = 2 * math.pi * i / 6 + r() * 0.6
            rad = 2.4 + r() * 1.6
            pts.append("%s,%s" % (f(8.5 + rad * math.cos(a)), f(8.5 + rad * math.sin(a))))
        out.append(defs + '<circle cx="8" cy="8" r="%s" fill="url(#d)"/>' % f(7.8 - 0.4 * k) +
                   '<polygon points="%s" fill="%s" stroke="%s" stroke-width="0.8"/>'
                   '<circle cx="7.4" cy="7.4" r="1.2" fill="#fff" opacity="0.55"/>' % (" ".join(pts), P["earth"], P["earth_lo"]))
    return out


def shards():
    """Splinters of a gem: thin facetted slivers at four angles."""
    out = []
    for k in range(4):
        a = 20 + k * 40
        out.append('<g transform="rotate(%d 6 6)"><polygon points="6,0.5 9,6 6,11.5 3,6" fill="%s" stroke="%s" stroke-width="0.6"/>'
                   '<polygon points="6,0.5 9,6 6,6" fill="%s"/></g>' % (a, P["gem"], P["gem_lo"], P["gem_hi"]))
    return out


def blobs():
    out = []
    for k in range(4):
        rx, ry = 4.6 - k * 0.5, 4.0 + (k % 2) * 0.8
        out.append('<ellipse cx="6" cy="6.4" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="0.8"/>'
                   '<circle cx="4.6" cy="4.8" r="1.3" fill="%s"/>' % (f(rx), f(ry), P["amoeba"], P["amoeba_lo"], P["amoeba_hi"]))
    return out


def puffs():
    """Smoke: soft round clouds, each a little lumpier than the last."""
    defs = ('<defs><radialGradient id="p" cx="0.4" cy="0.35" r="0.6"><stop offset="0" stop-color="%s"/>'
            '<stop offset="0.55" stop-color="%s" stop-opacity="0.85"/><stop offset="1" stop-color="%s" stop-opacity="0"/>'
            '</radialGradient></defs>' % (P["smoke_hi"], P["smoke"], P["smoke"]))
    out = []
    for k in range(4):
        lumps = ['<circle cx="16" cy="16" r="12" fill="url(#p)"/>']
        for i in range(k + 1):
            a = 2 * math.pi * i / (k + 1) + 0.5
            lumps.append('<circle cx="%s" cy="%s" r="8" fill="url(#p)"/>' % (f(16 + 6 * math.cos(a)), f(16 + 6 * math.sin(a))))
        out.append(defs + "".join(lumps))
    return out


def flames():
    """Tongues of fire: round at the root, pointed and flickering at the tip."""
    defs = ('<defs><radialGradient id="g" cx="0.5" cy="0.7" r="0.6"><stop offset="0" stop-color="%s"/>'
            '<stop offset="0.55" stop-color="%s"/><stop offset="1" stop-color="%s" stop-opacity="0.3"/></radialGradient></defs>'
            % (P["fire_hi"], P["fire"], P["fire"]))
    out = []
    for k in range(4):
        tip, lean = 1 + k * 0.8, (k % 2) * 1.6 - 0.8
        shape = ("M8 15.5 C3.5 15.5 2.5 11 4.8 8 C6 6.4 %s 4 %s %s C%s 4.4 10.4 6.4 11.2 8 C13.5 11 12.5 15.5 8 15.5 z"
                 % (f(7 + lean), f(8 + lean), f(tip), f(9 + lean)))
        core = '<ellipse cx="8" cy="12" rx="2.2" ry="2.8" fill="%s" opacity="0.9"/>' % P["fire_hi"]
        out.append(defs + '<path d="%s" fill="url(#g)"/>' % shape + core)
    return out


def flakes():
    out = []
    for k in range(2):
        arms = []
        for i in range(3):
            arms.append('<path d="M8 1.5 V14.5 M6 3.5 l2 2 l2 -2 M6 12.5 l2 -2 l2 2" transform="rotate(%d 8 8)"/>' % (i * 60 + k * 30))
        out.append('<g stroke="%s" stroke-width="1.6" fill="none" stroke-linecap="round">%s</g>'
                   '<g stroke="#fff" stroke-width="0.7" fill="none">%s</g>' % ("#2b8fc4", "".join(arms), "".join(arms)))
    return out


def heart():
    return ['<path d="M8 14.5 C1 9.5 1.5 3 5 3 C6.8 3 8 4.6 8 5.4 C8 4.6 9.2 3 11 3 C14.5 3 15 9.5 8 14.5 z" '
            'fill="#e0442f" stroke="#fff" stroke-width="1.1"/>']


def clock():
    return ['<circle cx="8" cy="8" r="6.6" fill="#fff" stroke="#2a2a2a" stroke-width="1.4"/>'
            '<path d="M8 8 V3.8 M8 8 L11 9.6" stroke="#2a2a2a" stroke-width="1.5" stroke-linecap="round"/>']


def times_two():
    return ['<text x="11" y="13.5" font-family="DejaVu Sans" font-size="13" font-weight="bold" text-anchor="middle" '
            'fill="#ffd84a" stroke="#3a2a00" stroke-width="1.2" paint-order="stroke">x2</text>']


def ring():
    return ['<circle cx="20" cy="20" r="17" fill="none" stroke="%s" stroke-width="3" opacity="0.9"/>'
            '<circle cx="20" cy="20" r="17" fill="none" stroke="#fff" stroke-width="1"/>' % P["gem_hi"]]


def digits():
    """'.', '/' and '0'-'9': the number particles take image (character - 46)."""
    out = []
    for ch in "./0123456789":
        out.append('<text x="6" y="14.5" font-family="DejaVu Sans" font-size="14" font-weight="bold" text-anchor="middle" '
                   'fill="%s" stroke="%s" stroke-width="2" paint-order="stroke">%s</text>' % (P["number"], P["number_lo"], ch))
    return out


def sheets():
    drawn = {
        "spark": sparks(), "dust": dust(),
        "smoke": puffs(), "chip": crumbs(P["stone_lo"], P["stone"], P["stone_hi"], 5), "shard": shards(),
        "blob": blobs(), "flame": flames(), "flake": flakes(), "heart": heart(), "clock": clock(),
        "x2": times_two(), "ring": ring(), "digits": digits(),
    }
    return {"fx-%s.svg" % name: strip_svg(name, frames) for name, frames in drawn.items()}


# ---- effects -------------------------------------------------------------------------

def pictures(*names):
    return ",".join("%sfx-%s.png|%dx1" % (cavepics.ARCHIVE_DIR, n, STRIPS[n][2]) for n in names)


def effect(images, lives, alpha, scale, emitter, part, extra=None, subs=None, then=None):
    fields = ([] if extra is None else ["*%d" % extra]) + [images, lives, alpha, scale, emitter, part]
    if subs:
        fields.append("".join("&" + s for s in subs))
    if then:
        fields += ["-", then]
    return ";".join(fields)


def spray(images, at, toward, lives="0.08,0.015-0.03,0.35-0.6,12", alpha="1/0,0", scale="0.8-1.2/0.4", fall=160):
    """A handful of bits flung from a spot, falling back under their weight."""
    x, y = toward
    return effect(pictures(*images), lives, alpha, scale, "%s/0,0/0,0" % at, "%s/%d,%d+20,20" % (toward_vector(x, y), x // 2, fall))


def toward_vector(x, y):
    return "%d,%d+%d,%d" % (x, y, 80 + abs(x) // 2, 50)


def trail(images, lives, alpha, scale="0.7/0.3", drift="0,-12+16,10/0,0"):
    """Bits left behind a moving thing, drifting a little before they fade."""
    return effect(pictures(*images), lives, alpha, scale, "0,-5+30,20/0,0/0,0", drift)


def landings(kind, images, heavy_extra=()):
    """The family of a falling kind coming to rest, sliding off and rolling."""
    foot = "0,22+36,4"
    more = list(images) + list(heavy_extra)
    return {
        kind + ".stopping.heavy": spray(more, foot, (0, -90), lives="0.1,0.01-0.02,0.4-0.7,16"),
        kind + ".stopping.wide": spray(images, "0,22+50,4", (0, -60), lives="0.1,0.01-0.02,0.35-0.6,14", scale="0.7-1/0.3"),
        kind + ".stopping.easy": spray(images, foot, (0, -50), lives="0.05,0.02-0.04,0.3-0.45,6", scale="0.6-0.9/0.3"),
        kind + ".stopping.sliding.left": spray(images, "-10,22+20,4", (-90, -40), lives="0.08,0.02-0.03,0.3-0.5,8"),
        kind + ".stopping.sliding.right": spray(images, "10,22+20,4", (90, -40), lives="0.08,0.02-0.03,0.3-0.5,8"),
        kind + ".sliding": trail(images, "0.3,0.05-0.08,0.3-0.5,8", "0.8/0,0"),
        kind + ".rolling": trail(images, "0.3,0.08-0.12,0.3-0.45,6", "0.7/0,0", drift="0,-6+20,8/0,30"),
    }


def effects():
    E = {}
    E["dig"] = effect(pictures("dust"), "0.12,0.01-0.03,0.45-0.75,16", "1/0,0", "0.9-1.3/0.6",
                      "0,0+40,40/0,0/0,0", "0,-50+140,80/0,160+40,20")
    E["get.diamond"] = effect(pictures("spark"), "0.1,0.008-0.016,0.35-0.55,12", "1/0,1", "1/0.3",
                              "0,0+*16/0,0/0,0", "0,0+*180:0.6/0,0")
    # big sparks flying out, each leaving a small burst where it starts
    E["get.diamond.super"] = effect(pictures("spark", "shard"), "0.2,0.02-0.03,0.6-0.9,10", "1/0,1", "1.3-1.7/0.3",
                                    "0,0+*20/0,0/0,0", "0,0+*240:0.5/0,-30", subs=["item.get"])
    E["diamond.falling"] = trail(["spark"], "0.3,0.08-0.14,0.25-0.4,4", "0.8/0,1", scale="0.6/0.2")
    E["diamond.stopped.hard"] = spray(["shard", "spark"], "0,22+30,4", (0, -80), lives="0.08,0.01-0.02,0.3-0.5,10")
    # a diamond has no easy or wide landing of its own, but a hard one
    E.update({k: v for k, v in landings("diamond", ["spark"], ["shard"]).items() if k in NAMES})
    E["diamond.stopping.heavy"] = spray(["spark", "shard"], "0,22+30,4", (0, -60), lives="0.08,0.015-0.03,0.3-0.5,8",
                                        alpha="1/0,1")
    E.update(landings("ground", ["dust", "chip"], ["smoke"]))
    E["ground.stopping.wide"] = effect(pictures("smoke"), "0.1,0.02-0.03,0.5-0.8,8", "0.6/0,0", "0.4-0.6/1-1.3",
                                       "0,20+50,6/0,0/0,0", "0,-20+120,20/0,-10")
    E.update(landings("amoeba", ["blob"]))
    for side, (dx, dy) in (("left", (-1, 0)), ("right", (1, 0)), ("up", (0, -1)), ("down", (0, 1))):
        E["amoeba.new." + side] = effect(pictures("blob"), "0.12,0.02-0.04,0.3-0.5,8", "1/0.2,0", "0.6-1/0.4",
                                         "%d,%d+20,20/0,0/0,0" % (dx * 15, dy * 15),
                                         "%d,%d+40,40/0,0" % (dx * 110, dy * 110))
    E["get.bonus"] = effect(pictures("ring"), "0.04,0.04,0.45,1", "1/0,1", "0.3/1.6", "0,0/0,0/0,0", "0,0/0,0")
    for name, icon in (("bonus.life", "heart"), ("bonus.time", "clock"), ("bonus.dblpts", "x2")):
        E[name] = effect(pictures(icon), "0.4,0.1-0.14,1-1.2,5", "1/0,0", "0.8/1.3", "0,0+24,10/0,0/0,0",
                         "0,-70+30,10/0,-20", subs=["get.bonus"] if name == "bonus.life" else None)
    E["diamond.dblpts"] = effect(pictures("x2"), "0.04,0.04,0.7,1", "1/0,0", "0.7/1", "0,-10/0,0/0,0", "0,-60/0,-20")
    E["bonus.freeze"] = effect(pictures("flake"), "0.2,0.01-0.02,0.7-1.1,24", "1/0,0", "0.7-1/0.5",
                               "0,0+*20/0,0/0,0", "0,0+*200:0.4/0,20")
    E["enemy.freeze"] = effect(pictures("flake"), "1.2,0.12-0.2,0.8-1.2,8", "0.9/0,0", "0.5-0.8/0.3",
                               "0,0+44,44/0,0/0,0", "0,10+10,10/0,20")
    E["stone.hammer"] = spray(["chip", "dust"], "0,0+30,30", (0, -100), lives="0.1,0.005-0.01,0.4-0.8,24",
                              scale="0.9-1.4/0.5", fall=220)
    E["ground.clear"] = effect(pictures("dust", "smoke"), "0.1,0.015-0.03,0.4-0.6,10", "0.8/0,0", "0.5-0.8/0.8-1.1",
                               "0,0+40,40/0,0/0,0", "0,-10+80,60/0,20")
    # Fire, then smoke: each flame part turns into a puff when it dies.
    smoke = "%s;0,0-1,0.7-1.2;0.75/0,0;0.9/1.6-2;0,0/0,0/0,0;0,-25+30,10/0,-50" % pictures("smoke")
    E["boom.smoke"] = effect(pictures("flame"), "0.16,0.02-0.035,0.18-0.3,14", "1/0.5,1", "1.4-1.8/2",
                             "0,0+36,36/0,0/0,0", "0,0+*70/0,-30", extra=2, then=smoke)
    E["item.get"] = effect(pictures("spark"), "0.06,0.01-0.02,0.3-0.45,6", "1/0,1", "0.7/0.2",
                           "0,0+*10/0,0/0,0", "0,-30+*120:0.5/0,0")
    E["start"] = effect(pictures("spark"), "0.6,0.02-0.04,0.4-0.6,20", "1/0,1", "0.8-1.2/0.2",
                        "0,0+*56:0.85/0,0/0,0", "0,-40+20,20/0,-20", extra=0)
    for name, at in (("move.left", "0,23+14,2"), ("move.up", "0,23+20,2")):
        E[name] = effect(pictures("dust"), "0.04,0.02,0.3-0.45,3", "0.9/0,0", "0.7-0.9/0.4", "%s/0,0/0,0" % at,
                         "0,-25+50,10/0,40")
    E["item.falling"] = trail(["dust"], "0.3,0.1-0.16,0.3-0.45,4", "0.85/0,0", scale="0.7/0.35")
    E["number"] = effect(pictures("digits"), "0,0,0.8-0.9", "1/0,0", "1/1", "0,0/0,0/0,0", "0,-45/0,-10")
    E["text"] = effect("", "0.5,0,2.2", "1/0,0", "1/1", "0,0/0,0/0,0", "0,0/0,-18")
    E["player.kill"] = effect(pictures("smoke", "spark"), "0.3,0.02-0.03,0.8-1.2,20", "0.9/0,0", "0.6-1/1.4-1.8",
                              "0,0+20,30/0,0/0,0", "0,-20+*120:0.3/0,-30", extra=4)
    return E


NAMES = ("dig", "get.diamond", "get.diamond.super", "diamond.falling", "diamond.stopped.hard", "diamond.stopping.heavy",
         "diamond.stopping.sliding.left", "diamond.stopping.sliding.right", "diamond.sliding", "diamond.rolling",
         "ground.stopping.heavy", "ground.stopping.wide", "ground.stopping.easy", "ground.stopping.sliding.left",
         "ground.stopping.sliding.right", "ground.sliding", "ground.rolling", "amoeba.stopping.heavy",
         "amoeba.stopping.wide", "amoeba.stopping.easy", "amoeba.stopping.sliding.left", "amoeba.stopping.sliding.right",
         "amoeba.sliding", "amoeba.rolling", "amoeba.new.left", "amoeba.new.right", "amoeba.new.up", "amoeba.new.down",
         "get.bonus", "bonus.life", "bonus.time", "bonus.dblpts", "diamond.dblpts", "bonus.freeze", "enemy.freeze",
         "stone.hammer", "ground.clear", "boom.smoke", "item.get", "start", "move.left", "move.up", "item.falling",
         "number", "text", "player.kill")

# The bonus and score texts shown over the cave at a level's end: labels
# and value lines in the body font (the counters' font has digits only), the
# level's score in the counters' font. The title font is too wide for a
# headline in the particles' 300-pixel text atlas.
STYLES = (("timeBonusLabel", "body", "label"), ("timeBonus", "body", "value"), ("toolBonusLabel", "body", "label"),
          ("toolBonus", "body", "value"), ("levelScoreLabel", "body", "label"), ("levelScore", "hud", "value"),
          ("levelCompleted", "body", "title"))


def lines():
    E = effects()
    assert set(E) == set(NAMES), set(E) ^ set(NAMES)
    out = ["pfx.%s=%s" % (name, E[name]) for name in NAMES]
    for name, font, role in STYLES:
        out.append("style.%s.font.name=!fonts/%s.png" % (name, font))
        out.append("style.%s.color=%s" % (name, P["text_" + role].lstrip("#").upper()))
        out.append("style.%s.shadow=000000" % name)
    return out
