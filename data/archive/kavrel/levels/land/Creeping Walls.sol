# The solution of Creeping Walls, found by cavesolve; replayed by the tests.
# checks: score=128 exit-step=347 seconds-left=48 spare=3
0,1,0
d3r2d6r6u5r12d3l2d2r5d
