#!/usr/bin/env python3
"""Contact sheets of a cave theme: every slot and frame, one slot a row.

usage: contact-sheet.py THEME_FOLDER OUT_PREFIX

THEME_FOLDER is a theme as the build made it (build/graphics/<theme>/ with
<theme>.gfx and its sheets). Writes OUT_PREFIX-colour.png, -grey.png and
-deutan.png (a red-green colour-blindness simulation) through ImageMagick.
Sprites are laid on the theme's empty tile, as in a cave; the particle
pictures (fx-*.png) follow at twice their size, one strip a row.
"""
import os
import subprocess
import sys

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# Deuteranopia, as a linear RGB matrix (Machado et al. 2009, severity 1).
DEUTAN = "0.367 0.861 -0.228 0.280 0.673 0.047 -0.012 0.043 0.969"


def definitions(gfx):
    out = []
    for line in open(gfx):
        line = line.strip()
        if not line or line.startswith("#") or "=" not in line:
            continue
        key, value = line.split("=", 1)
        fields = value.split(",")
        if len(fields) < 2 or key == "glace" or key.startswith(("pfx.", "style.")):
            continue
        nums = [int(x) for x in fields[2:10]] + [0] * 8
        col, row, w, h, per_row, variants = (nums[0], nums[1], max(nums[2], 1), max(nums[3], 1),
                                             max(nums[4], 1), max(nums[5], 1))
        count = nums[6] if len(fields) > 8 and nums[6] > 0 else per_row * variants
        picture = (os.path.basename(fields[1].strip()), col, row, w, h, per_row, count)
        # slots that share their frames share a row
        for i, (names, other) in enumerate(out):
            if other == picture:
                out[i] = (names + " " + key, other)
                break
        else:
            out.append((key, picture))
    return [(names,) + picture for names, picture in out]


def main():
    folder, prefix = sys.argv[1], sys.argv[2]
    theme = os.path.basename(os.path.normpath(folder))
    defs = definitions(os.path.join(folder, theme + ".gfx"))
    cell, label = 64, 190
    strips = sorted(n for n in os.listdir(folder) if n.startswith("fx-") and n.endswith(".png"))
    width = label + 16 * cell
    height = (len(defs) + len(strips)) * cell
    empty = os.path.join(folder, "empty.png")
    args = ["convert", "-size", "%dx%d" % (width, height), "xc:#101010",
            "(", "-size", "%dx%d" % (16 * cell, height), "tile:" + empty, ")", "-geometry", "+%d+0" % label, "-composite"]
    for i, (name, sheet, col, row, w, h, per_row, count) in enumerate(defs):
        fw, fh = (w * 50, h * 50) if (w > 1 or h > 1 or name == "ground") else (60, 60)
        words = name.split()
        lines = [" ".join(words[k:k + 2]) for k in range(0, len(words), 2)]
        args += ["-font", FONT, "-fill", "#e0e0e0", "-pointsize", "11", "-annotate", "+6+%d" % (i * cell + 20),
                 "%s\n(%d frames)" % ("\n".join(lines), count)]
        for f in range(min(count, 16)):
            x = (f % per_row + col) * fw
            y = (f // per_row + row) * fh
            args += ["(", os.path.join(folder, sheet), "-crop", "%dx%d+%d+%d" % (min(fw, 60), min(fh, 60), x, y),
                     "+repage", ")", "-geometry", "+%d+%d" % (label + f * cell, i * cell + 2), "-composite"]
    for i, name in enumerate(strips, len(defs)):
        args += ["-font", FONT, "-fill", "#e0e0e0", "-pointsize", "11", "-annotate", "+6+%d" % (i * cell + 20), name[:-4]]
        args += ["(", os.path.join(folder, name), "-filter", "point", "-resize", "200%", ")",
                 "-geometry", "+%d+%d" % (label, i * cell + 2), "-composite"]
    colour = prefix + "-colour.png"
    subprocess.run(args + [colour], check=True)
    subprocess.run(["convert", colour, "-colorspace", "Gray", prefix + "-grey.png"], check=True)
    subprocess.run(["convert", colour, "-colorspace", "RGB", "-color-matrix", DEUTAN, "-colorspace", "sRGB",
                    prefix + "-deutan.png"], check=True)


if __name__ == "__main__":
    main()
