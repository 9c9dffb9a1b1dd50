# The solution of The Long Gallery, found by cavesolve; replayed by the tests.
# checks: score=712 exit-step=1495 seconds-left=112 spare=3
0,1,0
r32d4l3u2l25r25d2l2Ll27d2r8l8u2r32d4l31
