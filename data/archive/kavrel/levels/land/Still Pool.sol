# The solution of Still Pool, found by cavesolve; replayed by the tests.
# checks: score=165 exit-step=403 seconds-left=45 spare=0
0,1,0
r4d5r10u4l7d2l5r16d2
