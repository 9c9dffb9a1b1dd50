#!/usr/bin/env python3
"""Writes an ImageMagick vector drawing (.mvg) as an SVG document.

    mvg2svg.py SOURCE.mvg OUTPUT.svg

Knows the part of the drawing language the icon uses: viewbox, graphic
contexts, fill, stroke, stroke-width, stroke-linejoin, circle and polygon.
Anything else stops it with an error rather than drawing a different picture.
"""
import math
import os
import shlex
import sys

ATTRIBUTES = {"fill": "fill", "stroke": "stroke", "stroke-width": "stroke-width",
              "stroke-linejoin": "stroke-linejoin"}
KEYWORDS = set(ATTRIBUTES) | {"viewbox", "push", "pop", "circle", "polygon"}


class DrawingError(Exception):
    pass


def tokens_of(text):
    lexer = shlex.shlex(text, posix=True)
    lexer.whitespace_split = True
    lexer.commenters = "#"
    return list(lexer)


def number(token):
    try:
        value = float(token)
    except ValueError:
        raise DrawingError(f"not a number: {token!r}") from None
    if not math.isfinite(value):
        raise DrawingError(f"not a finite number: {token!r}")
    return value


def point(token):
    parts = token.split(",")
    if len(parts) != 2:
        raise DrawingError(f"not a point x,y: {token!r}")
    return number(parts[0]), number(parts[1])


def is_point(token):
    try:
        point(token)
        return True
    except DrawingError:
        return False


def fmt(value):
    return f"{value:.4f}".rstrip("0").rstrip(".")


def escape(text):
    return text.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")


class Converter:
    def __init__(self, tokens):
        self.tokens = tokens
        self.at = 0
        self.viewbox = None
        self.body = []
        self.depth = 0
        self.pending = []  # attributes set so far in the innermost context
        self.saved = []  # the enclosing contexts' attributes

    def take(self, what):
        if self.at >= len(self.tokens):
            raise DrawingError(f"the drawing ends where {what} was expected")
        token = self.tokens[self.at]
        self.at += 1
        return token

    def attributes(self):
        return "".join(f' {name}="{escape(value)}"' for name, value in self.pending)

    def shape(self, element):
        # Attributes apply to the rest of their context, so each shape carries
        # every one set so far in it; enclosing groups carry the outer ones.
        self.body.append("  " * (self.depth + 1) + element.replace("/>", self.attributes() + "/>"))

    def run(self):
        while self.at < len(self.tokens):
            keyword = self.take("a keyword")
            if keyword not in KEYWORDS:
                raise DrawingError(f"unknown keyword {keyword!r}")
            if keyword in ATTRIBUTES:
                self.do_attribute(keyword)
            else:
                getattr(self, "do_" + keyword)()
        if self.depth != 0:
            raise DrawingError("a graphic context is left open")
        if self.viewbox is None:
            raise DrawingError("the drawing has no viewbox")

    def do_attribute(self, keyword):
        value = self.take(f"the value of {keyword}")
        if keyword == "stroke-width":
            value = fmt(number(value))
        self.pending = [(n, v) for n, v in self.pending if n != ATTRIBUTES[keyword]]
        self.pending.append((ATTRIBUTES[keyword], value))

    def do_viewbox(self):
        if self.viewbox is not None:
            raise DrawingError("a second viewbox")
        box = [number(self.take("the viewbox")) for _ in range(4)]
        if box[2] <= 0 or box[3] <= 0:
            raise DrawingError("the viewbox is empty")
        self.viewbox = box

    def do_push(self):
        if self.take("graphic-context") != "graphic-context":
            raise DrawingError("only graphic contexts are pushed")
        self.body.append("  " * (self.depth + 1) + "<g" + self.attributes() + ">")
        self.depth += 1
        self.saved.append(self.pending)
        self.pending = []

    def do_pop(self):
        if self.take("graphic-context") != "graphic-context":
            raise DrawingError("only graphic contexts are popped")
        if self.depth == 0:
            raise DrawingError("a graphic context is popped that was never pushed")
        self.depth -= 1
        self.body.append("  " * (self.depth + 1) + "</g>")
        self.pending = self.saved.pop()

    def do_circle(self):
        cx, cy = point(self.take("the circle's centre"))
        px, py = point(self.take("a point on the circle"))
        r = math.hypot(px - cx, py - cy)
        self.shape(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"/>')

    def do_polygon(self):
        points = []
        while self.at < len(self.tokens) and is_point(self.tokens[self.at]):
            points.append(point(self.take("a point")))
        if len(points) < 3:
            raise DrawingError("a polygon needs three points or more")
        text = " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
        self.shape(f'<polygon points="{text}"/>')

    def document(self):
        x, y, w, h = self.viewbox
        return "\n".join(
            ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(w)}" height="{fmt(h)}" '
             f'viewBox="{fmt(x)} {fmt(y)} {fmt(w)} {fmt(h)}">']
            + self.body + ["</svg>", ""])


def main(argv):
    if len(argv) != 3:
        print("usage: mvg2svg.py SOURCE.mvg OUTPUT.svg", file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as source:
        text = source.read()
    try:
        converter = Converter(tokens_of(text))
        converter.run()
    except (DrawingError, ValueError) as error:
        print(f"{argv[1]}: {error}", file=sys.stderr)
        return 1
    with open(argv[2] + ".part", "w", encoding="utf-8") as out:
        out.write(converter.document())
    os.replace(argv[2] + ".part", argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
