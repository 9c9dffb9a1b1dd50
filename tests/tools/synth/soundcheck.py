#!/usr/bin/env python3
"""Checks the rendered sounds with sox as the independent reader.

  soundcheck.py format <sounds folder> <recipe or score>...
      every output of each source is 22050 Hz, mono, 16-bit, and as long
      as the source says: a score's bars at its tempo, a recipe's length.
  soundcheck.py loops <file or first:second>...
      each file, played twice in a row, has no click and no gap where the
      end runs into the start; for first:second, where the first runs into
      the second (an intro into its loop). sox decodes, so Vorbis is read by
      libvorbis, not by the program's own decoder.
  soundcheck.py selftest
      the loop check flags a loop that jumps, and one that falls silent.
"""
import math
import os
import re
import struct
import subprocess
import sys
import tempfile

RATE = 22050


def soxi(flag, path):
    return subprocess.run(["soxi", flag, path], capture_output=True, text=True, check=True).stdout.strip()


def samples(path):
    raw = subprocess.run(["sox", path, "-t", "s16", "-"], capture_output=True, check=True).stdout
    return struct.unpack("<%dh" % (len(raw) // 2), raw)


def keywords(source):
    values = {}
    for line in open(source):
        words = line.split("#", 1)[0].split() if not line.lstrip().startswith("#") else []
        if words and words[0] not in values:
            values[words[0]] = words[1:]
    return values


def outputs(folder, source):
    """The files the build makes from a source, and the samples each must hold (None: any)."""
    name = os.path.splitext(os.path.basename(source))[0]
    k = keywords(source)
    if source.endswith(".score"):
        tempo, beats, steps, bars = float(k["tempo"][0]), int(k["beats"][0]), int(k["steps"][0]), int(k["bars"][0])
        step = 60.0 / tempo / steps
        total = round(bars * beats * steps * step * RATE)
        loopstart = int(k["loopstart"][0]) if "loopstart" in k else 1
        if loopstart == 1:
            return [(os.path.join(folder, "music", name + ".ogg"), total)]
        intro = round((loopstart - 1) * beats * steps * step * RATE)
        return [(os.path.join(folder, "music", name + "-intro.ogg"), intro),
                (os.path.join(folder, "music", name + ".ogg"), total - intro)]
    theme = os.path.basename(os.path.dirname(source))
    length = round(float(k["length"][0]) * RATE) if "length" in k else None
    variants = int(k["variants"][0]) if "variants" in k else 0
    names = [name + str(i) for i in range(1, variants + 1)] if variants else [name]
    return [(os.path.join(folder, theme, n + ".wav"), length) for n in names]


def check_format(folder, sources):
    faults = []
    for source in sources:
        for path, length in outputs(folder, source):
            if not os.path.exists(path):
                faults.append(f"{path}: missing")
                continue
            got = (soxi("-r", path), soxi("-c", path), soxi("-p", path) if path.endswith(".wav") else "16")
            if got != ("22050", "1", "16"):
                faults.append(f"{path}: rate, channels, bits are {got}")
            n = int(soxi("-s", path))
            if length is not None and n != length:
                faults.append(f"{path}: {n} samples, the source makes {length}")
    return faults


def second_difference(x):
    return [x[i + 1] - 2 * x[i] + x[i - 1] for i in range(1, len(x) - 1)]


def rms(x):
    return math.sqrt(sum(v * v for v in x) / max(len(x), 1))


def seam_faults(name, x, y=None):
    """The end of x followed by the start of y (x itself), against 100 ms on either side of the seam."""
    y = x if y is None else y
    n = min(len(x) // 2, len(y) // 2, RATE // 10)
    joined = list(x[-n:]) + list(y[:n])
    d2 = [abs(v) for v in second_difference(joined)]
    seam = n - 1  # joined[n - 1] is the last sample; d2[i] is centred on joined[i + 1]
    near = range(seam - 4, seam + 4)
    around = [d2[i] for i in range(len(d2)) if i not in near]
    faults = []
    click, local = max(d2[i] for i in near), max(around)
    if click > 1.5 * local + 50:
        faults.append(f"{name}: a click at the seam ({click} against {local} around it)")
    # A gap: some 10 ms within 50 ms of the seam falls nearly silent.
    level = rms(y)
    quiet = min(rms(joined[i:i + 220]) for i in range(max(0, n - 1100), min(len(joined) - 220, n + 880), 55))
    if level > 0 and quiet < 0.05 * level:
        faults.append(f"{name}: a gap at the seam ({quiet:.0f} RMS against {level:.0f} overall)")
    return faults


def check_loops(paths):
    faults = []
    for path in paths:
        if ":" in path:
            first, second = path.split(":", 1)
            faults += seam_faults(path, samples(first), samples(second))
        else:
            faults += seam_faults(path, samples(path))
    return faults


def selftest():
    faults = []
    with tempfile.TemporaryDirectory() as work:
        jump = os.path.join(work, "jump.wav")  # 441 Hz over 0.2513 s ends mid-cycle
        subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", "-b", "16", jump, "synth", "0.2513", "sine", "441",
                        "vol", "0.5"], check=True)
        whole = os.path.join(work, "whole.wav")  # 440 Hz over 0.2 s: 88 whole cycles
        subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", "-b", "16", whole, "synth", "0.2", "sine", "440",
                        "vol", "0.5"], check=True)
        gap = os.path.join(work, "gap.wav")
        subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", "-b", "16", gap, "synth", "0.5", "sine", "441",
                        "vol", "0.5", "pad", "0", "0.03"], check=True)
        if not check_loops([jump]):
            faults.append("a loop that jumps passed")
        if not check_loops([gap]):
            faults.append("a loop with a silent seam passed")
        if check_loops([whole]):
            faults.append("a whole number of cycles (88) failed: " + "; ".join(check_loops([whole])))
    return faults


def main(argv):
    if len(argv) >= 3 and argv[1] == "format":
        faults = check_format(argv[2], argv[3:])
    elif len(argv) >= 3 and argv[1] == "loops":
        faults = check_loops(argv[2:])
    elif len(argv) == 2 and argv[1] == "selftest":
        faults = selftest()
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for f in faults:
        print(f, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
