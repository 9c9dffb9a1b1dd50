# The solution of The Skating Rink, found by cavesolve; replayed by the tests.
# checks: score=93 exit-step=344 seconds-left=33 spare=2
0,1,0
r3l3d2Rw25r3d2r3durudr3durudr3d2r6d
