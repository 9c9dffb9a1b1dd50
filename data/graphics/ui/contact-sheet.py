#!/usr/bin/env python3
"""A contact sheet of the screens' pictures, to look at them together.

usage: contact-sheet.py RENDERED OUT

RENDERED is the folder the build drew them into (build/graphics/ui); OUT
gets OUT-pieces.png (every dialog, control, HUD and cursor piece at its
size, and each nine-slice once more stretched to a dialog's proportions, on
a dark and a light ground), OUT-host.png (the host's sheet) and
OUT-pages.png (the cut-scene pages, halved). Needs rsvg-convert.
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


def pages_sheet(rendered):
    pages = sorted(draw.PAGES_DEF)
    out = []
    for i, n in enumerate(pages):
        x, y = (i % 3) * 410 + 10, (i // 3) * 320 + 20
        out.append(label(x, y - 4, "page %d" % n, "#d8c8a8"))
        out.append('<image href="%s" x="%d" y="%d" width="400" height="300"/>' % (
            os.path.join(rendered, draw.PAGES, "%d.jpg" % n), x, y))
    title = os.path.join(rendered, draw.UI, "title.png")
    i = len(pages)
    x, y = (i % 3) * 410 + 10, (i // 3) * 320 + 20
    out.append(label(x, y - 4, "title", "#d8c8a8"))
    out.append('<image href="%s" x="%d" y="%d" width="400" height="300"/>' % (title, x, y))
    h = ((len(pages)) // 3 + 1) * 320 + 20
    return '<svg xmlns="http://www.w3.org/2000/svg" width="1240" height="%d"><rect width="1240" height="%d" fill="#0a141e"/>%s</svg>' % (
        h, h, "".join(out))


def render(svg_text, out):
    with open(out + ".svg", "w") as f:
        f.write(svg_text)
    subprocess.run(["rsvg-convert", "--output", out, out + ".svg"], check=True)
    os.remove(out + ".svg")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    rendered, out = os.path.abspath(sys.argv[1]), sys.argv[2]
    render(pieces_sheet(rendered), out + "-pieces.png")
    render(pages_sheet(rendered), out + "-pages.png")
    host = os.path.join(rendered, draw.UI, "rovan.png")
    w, h = size_of(host)
    render('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><rect width="%d" height="%d" fill="#e8dcc0"/>'
           '<image href="%s" width="%d" height="%d"/></svg>' % (w // 2, h // 2, w // 2, h // 2, host, w // 2, h // 2), out + "-host.png")


if __name__ == "__main__":
    main()
