#!/usr/bin/env python3
"""A contact sheet of the screens' pictures, to look at them together.

usage: contact-sheet.py BUILD OUT

BUILD is the build folder (its graphics/ui holds what the build drew, its
fonts the bitmap fonts); OUT gets OUT-pieces.png (every dialog, control,
HUD and cursor piece at its size, and each nine-slice once more stretched to
a dialog's proportions, on a dark and a light ground), OUT-host.png (the
host's sheet), OUT-pages.png (the cut-scene pages, with every bubble of
the story shown as the page ends, in the game's bitmap fonts) and
OUT-pieces-grey.png (the pieces in grey). Needs rsvg-convert and
ImageMagick.

The bubbles are placed as the cut-scene places them: the tail's corner
(the tip) on the script's point, the tail's base on its attachment point
inside the body.
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import draw  # noqa: E402

# Nine-slices shown stretched: picture, border x, border y, shown size.
STRETCHED = [
    ("dialog", 32, 32, 300, 180), ("dialog-title", 20, 0, 300, 44), ("panel", 16, 16, 200, 120),
    ("frame", 16, 16, 200, 120), ("tip", 10, 10, 180, 40), ("button", 14, 14, 160, 40),
    ("button-hot", 14, 14, 160, 40), ("button-pressed", 14, 14, 160, 40), ("button-disabled", 14, 14, 160, 40),
    ("button-on", 14, 14, 160, 40), ("hud-panel", 24, 24, 380, 64), ("hud-slot", 12, 12, 110, 40),
    ("bubble", 16, 16, 220, 90), ("input", 10, 0, 200, 30), ("slider-track", 8, 0, 200, 12),
    ("progress-track", 7, 0, 200, 14), ("progress-bar", 7, 0, 120, 14), ("list-selected", 8, 0, 200, 24),
    ("sb-track", 0, 8, 16, 150), ("sb-thumb", 0, 8, 16, 70),
]


def nine(href, iw, ih, bx, by, x, y, w, h):
    """A nine-slice drawn the way the toolkit draws it: borders kept, middle scaled."""
    xs = [(0, bx, 0, bx), (bx, iw - 2 * bx, bx, w - 2 * bx), (iw - bx, bx, w - bx, bx)] if bx else [(0, iw, 0, w)]
    ys = [(0, by, 0, by), (by, ih - 2 * by, by, h - 2 * by), (ih - by, by, h - by, by)] if by else [(0, ih, 0, h)]
    out = []
    for sx, sw, dx, dw in xs:
        for sy, sh, dy, dh in ys:
            out.append('<svg x="%d" y="%d" width="%d" height="%d" viewBox="%d %d %d %d" preserveAspectRatio="none">'
                       '<image href="%s" width="%d" height="%d"/></svg>' % (x + dx, y + dy, dw, dh, sx, sy, sw, sh, href, iw, ih))
    return "".join(out)


def size_of(png):
    with open(png, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def label(x, y, text, colour):
    return '<text x="%d" y="%d" font-family="DejaVu Sans" font-size="11" fill="%s">%s</text>' % (x, y, colour, text)


def pieces_sheet(rendered):
    names = [p[len(draw.UI):] for p, kind, _ in draw.pieces() if kind == "png" and not p.endswith(("rovan", "title"))]
    out, x, y, row_h = [], 10, 20, 0
    for name in names:
        png = os.path.join(rendered, draw.UI, name + ".png")
        w, h = size_of(png)
        if x + w > 1180:
            x, y, row_h = 10, y + row_h + 26, 0
        out.append('<image href="%s" x="%d" y="%d" width="%d" height="%d"/>' % (png, x, y, w, h))
        out.append(label(x, y - 4, name, "#d8c8a8"))
        x += max(w, len(name) * 7) + 16
        row_h = max(row_h, h)
    y += row_h + 40
    top = y
    for ground in ("#0a141e", "#e8e0d0"):
        x, y, row_h = 10, top, 0
        for name, bx, by, w, h in STRETCHED:
            png = os.path.join(rendered, draw.UI, name + ".png")
            iw, ih = size_of(png)
            if x + w > 1180:
                x, y, row_h = 10, y + row_h + 26, 0
            out.append(nine(png, iw, ih, bx, by, x, y, w, h))
            out.append(label(x, y - 4, name, "#d8c8a8" if ground != "#e8e0d0" else "#402a10"))
            x += w + 16
            row_h = max(row_h, h)
        top = y + row_h + 40
        if ground == "#0a141e":
            split = top - 20
    height = top
    body = '<rect width="1200" height="%d" fill="#0a141e"/><rect y="%d" width="1200" height="%d" fill="#e8e0d0"/>%s' % (
        height, split, height - split, "".join(out))
    return '<svg xmlns="http://www.w3.org/2000/svg" width="1200" height="%d">%s</svg>' % (height, body)


# ---- the story's bubbles -----------------------------------------------------------------

class BitmapFont:
    """A ".fmc" glyph table with its picture: enough to measure and draw."""

    def __init__(self, fmc, png):
        d = open(fmc, "rb").read()
        self.first, last = int.from_bytes(d[0:2], "big"), int.from_bytes(d[2:4], "big")
        n = last - self.first + 1
        self.widths = d[4:4 + n]
        self.columns, self.space = d[4 + n], signed(d[5 + n])
        self.spacing, self.ascent = signed(d[6 + n]), signed(d[8 + n])
        self.index, k = {}, 0
        for i, w in enumerate(self.widths):
            if w:
                self.index[self.first + i] = k
                k += 1
        self.png = png
        self.iw, self.ih = size_of(png)
        rows = (k + self.columns - 1) // self.columns
        self.cw, self.ch = self.iw // self.columns, self.ih // rows
        self.mask = open(png, "rb").read()[25] in (0, 3)  # grey or palette: a coverage mask

    def advance(self, c):
        if c in (" ", "\u00a0"):
            return self.space
        code = ord(c)
        if code in self.index:
            return self.widths[code - self.first] + self.spacing
        return 0

    def glyph(self, c, x, baseline, ink, ids):
        code = ord(c)
        if code not in self.index:
            return ""
        k = self.index[code]
        sx, sy = k % self.columns * self.cw, k // self.columns * self.ch
        w = self.widths[code - self.first]
        cell = ('<svg x="%d" y="%d" width="%d" height="%d" viewBox="%d %d %d %d"><image href="%s" width="%d" height="%d"/></svg>' % (
            x, baseline - self.ascent, w, self.ch, sx, sy, w, self.ch, self.png, self.iw, self.ih))
        if not self.mask:
            return cell
        ids[0] += 1
        return ('<mask id="g%d" maskUnits="userSpaceOnUse" x="0" y="0" width="2000" height="2000">%s</mask>'
                '<rect x="%d" y="%d" width="%d" height="%d" fill="%s" mask="url(#g%d)"/>') % (
            ids[0], cell, x, baseline - self.ascent, w, self.ch, ink, ids[0])


def signed(b):
    return b - 256 if b > 127 else b


def read_parameters(path):
    """key=value lines, '#' comments, a trailing backslash continuing a value."""
    out, lines = {}, open(path, encoding="latin-1").read().split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if not line.strip() or line.lstrip().startswith("#") or "=" not in line:
            continue
        while line.endswith("\\") and i < len(lines):
            line = line[:-1] + lines[i].lstrip()
            i += 1
        key, value = line.split("=", 1)
        out[key.strip()] = value.replace("\\n", "\n")
    return out


def runs(text, fonts):
    """The text's lines, each a list of (font, characters)."""
    lines, line, font, i = [], [], fonts[0], 0
    while i < len(text):
        c = text[i]
        if c == "{":
            close = text.index("}", i)
            if text[i + 1] == "^":
                font = fonts[int(text[i + 2])]
            i = close + 1
            continue
        if ord(c) < 32:
            lines.append(line)
            line = []
        else:
            line.append((font, c))
        i += 1
    lines.append(line)
    return lines


def bubble_svg(x, y, ax, ay, text, style, fonts, ids):
    lines = runs(text, fonts)
    widths = [sum(f_.advance(c) for f_, c in line) for line in lines]
    heights = [max([f_.ch for f_, _ in line] or [fonts[0].ch]) for line in lines]
    left, top, right, bottom, least = style["margins"]
    w = max(max(widths), least) + left + right
    h = sum(heights) + top + bottom
    caption = ay[0] not in "<>"
    if caption:
        bx, by, tail = x - w // 2, y - h // 2, ""
    else:
        index = (0 if ay[0] == "<" else 2) + (1 if ax[0] == ">" else 0)
        name, tx, ty = style["tails"][index]
        u = int(tx[1:]) if tx[0] == "<" else w - int(tx[1:])
        v = int(ty[1:]) if ty[0] == "<" else h - int(ty[1:])
        tw, th = draw.TAIL_W, draw.TAIL_H
        left_x = u if index % 2 == 0 else u - tw
        top_y = v if index >= 2 else v - th
        tip = (left_x + (0 if index % 2 == 0 else tw), top_y + (th if index >= 2 else 0))
        bx, by = x - tip[0], y - tip[1]
        tail = '<image href="%s" x="%d" y="%d" width="%d" height="%d"/>' % (name, bx + left_x, by + top_y, tw, th)
    out = [nine(style["body"], 48, 48, 16, 16, bx, by, w, h), tail]
    baseline = by + top
    for line, lw, lh in zip(lines, widths, heights):
        cx = bx + left + (max(max(widths), least) - lw) // 2
        ascent = max([f_.ascent for f_, _ in line] or [fonts[0].ascent])
        for f_, c in line:
            out.append(f_.glyph(c, cx, baseline + ascent, draw.P["ink"], ids))
            cx += f_.advance(c)
        baseline += lh
    return "".join(out)


def story_bubbles(build, n):
    story = read_parameters(os.path.join(HERE, "..", "..", "archive", "kavrel", "cartoon", "story"))
    fonts = []
    for font_entry in story["cartoon.fonts"].split(";"):
        name = font_entry.split(",")[0].lstrip("!")
        stem = os.path.join(build, name[:-4])
        fonts.append(BitmapFont(stem + ".fmc", stem + ".png"))
    parts = story["cartoon.bubble"].split(";")
    ui = os.path.join(build, "graphics", "ui")
    style = {"body": os.path.join(ui, parts[0].split(",")[0]), "margins": [int(v) for v in parts[1].split(",")],
             "tails": [(os.path.join(ui, t.split(",")[0]), t.split(",")[1], t.split(",")[2]) for t in parts[2:]]}
    out, panel, k, ids = [], 1, 0, [n * 1000]
    for token in story["cartoon.script.%d" % n].split(";"):
        token = token.strip()
        if token == "+":
            panel, k = panel + 1, 0
        elif token.startswith(":"):
            k += 1
            x, y, ax, ay = token[1:].split(",")
            text = story.get("cartoon.txt.%d.%d.%d" % (n, panel, k), "???")
            out.append(bubble_svg(int(x), int(y), ax, ay, text, style, fonts, ids))
    return "".join(out)


def pages_sheet(build):
    rendered = os.path.join(build, "graphics", "ui")
    pages = sorted(draw.PAGES_DEF)
    out = []
    cols, cw, ch = 4, 610, 620
    for i, n in enumerate(pages):
        x, y = (i % cols) * cw + 10, (i // cols) * ch + 20
        out.append(label(x, y - 4, "page %d" % n, "#d8c8a8"))
        out.append('<svg x="%d" y="%d" width="600" height="600" overflow="hidden"><image href="%s" width="600" height="600"/>%s</svg>' % (
            x, y, os.path.join(rendered, draw.PAGES, "%d.jpg" % n), story_bubbles(build, n)))
    i = len(pages)
    x, y = (i % cols) * cw + 10, (i // cols) * ch + 20
    out.append(label(x, y - 4, "title (halved)", "#d8c8a8"))
    out.append('<image href="%s" x="%d" y="%d" width="400" height="300"/>' % (os.path.join(rendered, draw.UI, "title.png"), x, y))
    w, h = cols * cw + 10, ((len(pages)) // cols + 1) * ch + 20
    return '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><rect width="%d" height="%d" fill="#0a141e"/>%s</svg>' % (
        w, h, w, h, "".join(out))


def render(svg_text, out, build):
    # librsvg loads only pictures in or below the folder of the SVG
    temporary = os.path.join(build, "contact-sheet.svg")
    with open(temporary, "w") as f:
        f.write(svg_text)
    subprocess.run(["rsvg-convert", "--output", out, temporary], check=True)
    os.remove(temporary)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build, out = os.path.abspath(sys.argv[1]), sys.argv[2]
    rendered = os.path.join(build, "graphics", "ui")
    render(pieces_sheet(rendered), out + "-pieces.png", build)
    # in grey, to see that states and marks differ in lightness, not hue alone
    subprocess.run(["convert", out + "-pieces.png", "-colorspace", "Gray", out + "-pieces-grey.png"], check=True)
    render(pages_sheet(build), out + "-pages.png", build)
    host = os.path.join(rendered, draw.UI, "rovan.png")
    w, h = size_of(host)
    render('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><rect width="%d" height="%d" fill="#e8dcc0"/>'
           '<image href="%s" width="%d" height="%d"/></svg>' % (w // 2, h // 2, w // 2, h // 2, host, w // 2, h // 2), out + "-host.png", build)


if __name__ == "__main__":
    main()
