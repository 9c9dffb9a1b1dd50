# The solution of Last Light, found by cavesolve; replayed by the tests.
# checks: score=282 exit-step=1107 seconds-left=32 spare=18
0,1,0
rd2r19ld2l7d13ld3l9r21d6u14l8u2r6w25l9d7ld5l2d4l8d
