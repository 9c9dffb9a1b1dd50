#!/usr/bin/env python3
"""Writes the demo episode data/archive/kavrel/map.0 from the solutions of
the levels it replays: each demo entry is a copy of the level's .sol, so
after a level or its solution changes, run this again (the tests replay the
entries and fail on one that no longer completes its level).

    tools/cavesolve/make-demo-episode.py
"""
import os

# The key prefix of each demo level (its settings may be given in the
# episode as <prefix>.<key>) and the level under kavrel/levels/.
DEMOS = [
    ("round", "land/Round Stones.lev"),
    ("ashes", "land/Gems from Ashes.lev"),
    ("tools", "land/Hammer and Boot.lev"),
    ("floors", "land/Changing Floors.lev"),
    ("fuse", "land/Spark and Fuse.lev"),
    ("tide", "land/The Green Tide.lev"),
    ("turn", "land/The Turning Cave.lev"),
    ("rising", "land/Rising Gems.lev"),
    ("cascade", "land/Cascade.lev"),
    ("sentries", "land/Two Sentries.lev"),
]

HEADER = """\
# The demo episode, played behind the start screen. Level 0 is the backdrop
# the menu comes back to; the others are replayed from their recorded
# solutions, one not shown yet each time the menu starts.
#
# demo.<n> = the level's key prefix, a comma, then the recorded input:
# seed high, seed low, seconds to skip, then the moves (l r u d, w wait,
# each with an optional repeat count). Each entry is the solution kept
# beside its level (the .sol file), copied by
# tools/cavesolve/make-demo-episode.py; the tests replay both.
type=demo
# Every level of the episode is a land cave unless it names its own theme.
theme=land
land.graphicsFile=kavrel/gfx/land.gfx
land.soundsFile=kavrel/sounds/land.snd
levelPath=kavrel/levels/
"""


def solution(levels, level):
    path = os.path.join(levels, level[: -len(".lev")] + ".sol")
    with open(path) as f:
        return "".join(line.strip() for line in f if not line.startswith("#"))


def main():
    game = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../data/archive/kavrel")
    levels = os.path.join(game, "levels")
    names = ["empty.lev"] + [level for _, level in DEMOS]
    text = HEADER + "levels=" + ", \\\n       ".join(names) + "\n"
    for n, (prefix, level) in enumerate(DEMOS, 1):
        text += "\ndemo.%d=%s, %s\n" % (n, prefix, solution(levels, level))
    with open(os.path.join(game, "map.0"), "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
