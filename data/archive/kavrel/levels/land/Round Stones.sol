# The solution of Round Stones, found by cavesolve; replayed by the tests.
# checks: score=105 exit-step=417 seconds-left=45 spare=0
0,1,0
r4dr7dr4d5r3d4l4u2l4u3l7d2ldr2d2
