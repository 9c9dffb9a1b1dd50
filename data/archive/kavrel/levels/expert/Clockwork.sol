# The solution of Clockwork, found by cavesolve; replayed by the tests.
# checks: score=270 exit-step=662 seconds-left=50 spare=3
0,1,0
d3r5d2r5u2r3d2r8u2r5d2r3u2ru2l20r6d2r14d3
