# The solution of Chain Reaction, found by cavesolve; replayed by the tests.
# checks: score=92 exit-step=477 seconds-left=12 spare=6
0,1,0
rDw25r2d6u3r4d3u3r4d3u3r4d3u3r14d5
