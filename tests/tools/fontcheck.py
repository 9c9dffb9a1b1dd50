#!/usr/bin/env python3
"""Reads a bitmap font (".fmc" table and glyph sheet PNG) the way the game's
font class does, with nothing but the standard library.

  fontcheck.py check <table.fmc> <sheet.png>
      Checks the table's structure against the sheet: the grid, the kerning
      order, and that no ink lies outside a glyph's drawn box.
  fontcheck.py preview <out.png> <background #RRGGBB> <text colour #RRGGBB>
                       <table.fmc> <sheet.png> <line>...
      Draws the lines with the font (kerning, spacing, the pen-move
      characters, the quote and ellipsis fallbacks) into an RGB picture.
"""
import struct
import sys
import zlib


class Failure(Exception):
    pass


# ------------------------------------------------------------------ PNG

def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise Failure('%s: not a PNG' % path)
    pos, chunks, idat = 8, [], b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack('>I', data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise Failure('%s: bad CRC in %s' % (path, kind))
        chunks.append(kind)
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    if chunks[0] != b'IHDR' or chunks[-1] != b'IEND':
        raise Failure('%s: chunks out of order' % path)
    if depth != 8 or colour not in (0, 6) or interlace != 0:
        raise Failure('%s: not 8-bit grey or RGBA, non-interlaced' % path)
    channels = 1 if colour == 0 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    if len(raw) != height * (stride + 1):
        raise Failure('%s: wrong amount of pixel data' % path)
    rows, above = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up_left = above[i - channels] if i >= channels else 0
            predictor = [0, left, above[i], (left + above[i]) // 2, paeth(left, above[i], up_left)][kind]
            row[i] = (row[i] + predictor) & 0xFF
        rows.append(row)
        above = row
    return width, height, channels, rows, chunks


def write_png(path, width, height, rgb_rows):
    raw = b''.join(b'\x00' + bytes(r) for r in rgb_rows)

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
                  + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


# ------------------------------------------------------------------ table

def read_varint(data, pos):
    value = 0
    while True:
        if pos >= len(data):
            raise Failure('varint runs past the table')
        byte = data[pos]
        pos += 1
        value = value << 7 | (byte & 0x7F)
        if not byte & 0x80:
            return value, pos


def signed(b):
    return b - 256 if b >= 128 else b


class Font:
    def __init__(self, fmc_path, png_path):
        data = open(fmc_path, 'rb').read()
        self.first, self.last = struct.unpack('>HH', data[:4])
        n = self.last - self.first + 1
        if n <= 0 or len(data) < n + 9:
            raise Failure('%s: table too short' % fmc_path)
        self.widths = list(data[4:4 + n])
        self.columns = data[4 + n]
        self.space = signed(data[5 + n])
        self.spacing = signed(data[6 + n])
        self.reserved = signed(data[7 + n])
        self.ascent = signed(data[8 + n])
        self.flags = data[9 + n] if len(data) > 9 + n else 0
        self.kerning = []
        pos = 10 + n
        if self.flags & 2:
            count, pos = read_varint(data, pos)
            for _ in range(count):
                first, pos = read_varint(data, pos)
                second, pos = read_varint(data, pos)
                if pos >= len(data):
                    raise Failure('%s: kerning runs past the table' % fmc_path)
                self.kerning.append(((first << 16) + second, signed(data[pos])))
                pos += 1
        self.trailing = len(data) - pos
        self.kern = dict(self.kerning)

        self.sheet_width, self.sheet_height, self.channels, self.rows, self.chunks = read_png(png_path)
        if self.columns == 0:
            raise Failure('%s: no columns' % fmc_path)
        self.cells = {}
        for i, w in enumerate(self.widths):
            if w:
                self.cells[self.first + i] = len(self.cells)
        self.grid_rows = (len(self.cells) + self.columns - 1) // self.columns
        self.cell_width = self.sheet_width // self.columns
        self.cell_height = self.sheet_height // max(1, self.grid_rows)

    def width(self, code):
        return self.widths[code - self.first] if self.first <= code <= self.last else 0

    def cell_origin(self, code):
        n = self.cells[code]
        return n % self.columns * self.cell_width, n // self.columns * self.cell_height

    def coverage(self, x, y):
        """Ink of a sheet pixel, 0..255, and its colour (r, g, b)."""
        row = self.rows[y]
        if self.channels == 1:
            return row[x], None
        return row[4 * x + 3], tuple(row[4 * x:4 * x + 3])

    # The character classes of the font class, in its order.
    def resolve(self, code):
        """(advance, [(x offset, drawn code)]) or None when absent."""
        if code in (0xA0, 0x20):
            return self.space, []
        if self.width(code):
            return self.width(code) + self.spacing, [(0, code)]
        if 0xEE00 <= code <= 0xEEFF:
            return code & 0xFF, []
        if 0xEF00 <= code <= 0xEFFF:
            return -(code & 0xFF), []
        if 0x2018 <= code <= 0x201B:
            return self.resolve(ord("'"))
        if 0x201C <= code <= 0x201F:
            return self.resolve(ord('"'))
        if code == 0x2026:
            dot = self.resolve(ord('.'))
            if dot is None:
                return None
            a = dot[0]
            return 3 * a, [(k * a, c) for k in range(3) for (_, c) in dot[1]]
        return None


# ------------------------------------------------------------------ check

def check(font, fmc_path):
    problems = []
    if font.trailing:
        problems.append('%d bytes after the kerning table' % font.trailing)
    if font.sheet_width % font.columns:
        problems.append('sheet width %d is not a multiple of %d columns' % (font.sheet_width, font.columns))
    if font.sheet_height % max(1, font.grid_rows):
        problems.append('sheet height %d is not a multiple of %d rows' % (font.sheet_height, font.grid_rows))
    if not 0 < font.ascent <= font.cell_height:
        problems.append('ascent %d outside the cell height %d' % (font.ascent, font.cell_height))
    keys = [k for k, _ in font.kerning]
    if keys != sorted(set(keys)):
        problems.append('kerning keys not strictly ascending')
    for key, adjustment in font.kerning:
        if adjustment == 0:
            problems.append('kerning pair %08x adjusts nothing' % key)
        if key >> 16 and not font.width(key >> 16):
            problems.append('kerning pair %08x names an absent first code' % key)
    for code, n in font.cells.items():
        w = font.width(code)
        if w > font.cell_width:
            problems.append('U+%04X is wider (%d) than a cell (%d)' % (code, w, font.cell_width))
            continue
        x0, y0 = font.cell_origin(code)
        # The reader draws only the glyph's width of its cell: any ink in the
        # rest of the cell would be lost.
        for y in range(y0, y0 + font.cell_height):
            for x in range(x0 + w, x0 + font.cell_width):
                if font.coverage(x, y)[0]:
                    problems.append('U+%04X has ink beyond its width' % code)
                    break
            else:
                continue
            break
    extra = set(font.chunks) - {b'IHDR', b'IDAT', b'IEND'}
    if extra:
        # Dates or text would make the sheet differ between builds.
        problems.append('ancillary chunks %s' % sorted(extra))
    for p in problems:
        print('%s: %s' % (fmc_path, p), file=sys.stderr)
    return not problems


# ------------------------------------------------------------------ preview

def colour_of(text):
    return int(text[1:3], 16), int(text[3:5], 16), int(text[5:7], 16)


def preview(out_path, background, text_colour, fonts, lines):
    margin = 8
    height = sum(font.cell_height + 4 for font, _ in zip(fonts, lines)) + 2 * margin
    layouts = []
    for font, line in zip(fonts, lines):
        x, previous, placed = 0, 0xFFFF, []
        for ch in line:
            code = ord(ch)
            if font.kerning:
                x += font.kern.get(previous << 16 | code, font.kern.get(code, 0))
            found = font.resolve(code)
            if found is not None:
                advance, draws = found
                placed += [(x + dx, c) for dx, c in draws]
                x += advance
            previous = code
        layouts.append((font, placed, x))
    width = max(x for _, _, x in layouts) + 2 * margin + 8
    canvas = [[background] * width for _ in range(height)]
    top = margin
    for font, placed, _ in layouts:
        for x, code in placed:
            sx, sy = font.cell_origin(code)
            for dy in range(font.cell_height):
                for dx in range(font.width(code)):
                    a, rgb = font.coverage(sx + dx, sy + dy)
                    if not a:
                        continue
                    px, py = margin + x + dx, top + dy
                    if not (0 <= px < width and 0 <= py < height):
                        continue
                    src = rgb or text_colour
                    dst = canvas[py][px]
                    canvas[py][px] = tuple((s * a + d * (255 - a) + 127) // 255 for s, d in zip(src, dst))
        top += font.cell_height + 4
    write_png(out_path, width, height, [bytes(c for px in row for c in px) for row in canvas])


def main(argv):
    try:
        if len(argv) == 4 and argv[1] == 'check':
            return 0 if check(Font(argv[2], argv[3]), argv[2]) else 1
        if len(argv) >= 8 and argv[1] == 'preview':
            font = Font(argv[5], argv[6])
            lines = argv[7:]
            preview(argv[2], colour_of(argv[3]), colour_of(argv[4]), [font] * len(lines), lines)
            return 0
    except (Failure, OSError, struct.error, zlib.error) as e:
        print('fontcheck: %s' % e, file=sys.stderr)
        return 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
