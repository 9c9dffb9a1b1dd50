# The solution of Rockfall Run, found by cavesolve; replayed by the tests.
# checks: score=136 exit-step=375 seconds-left=16 spare=4
0,1,0
rd2r22d3ldl9r8dr2d
