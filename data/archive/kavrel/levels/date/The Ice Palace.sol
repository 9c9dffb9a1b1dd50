# The solution of The Ice Palace, found by cavesolve; replayed by the tests.
# checks: score=110 exit-step=421 seconds-left=30 spare=2
0,1,0
rDw25r2d6u2r6d2u2r6d2u2r6d2u2r8d4
