# The solution of Wall Runner, found by cavesolve; replayed by the tests.
# checks: score=190 exit-step=662 seconds-left=20 spare=0
0,1,0
r4dr24d2l28d2r28d2l
