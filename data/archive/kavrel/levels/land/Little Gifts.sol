# The solution of Little Gifts, found by cavesolve; replayed by the tests.
# checks: score=127 exit-step=361 seconds-left=47 spare=3
0,1,0
r2d5r5d3r4ur2d3r3u5l2r3u3d8
