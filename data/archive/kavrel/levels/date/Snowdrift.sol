# The solution of Snowdrift, found by cavesolve; replayed by the tests.
# checks: score=146 exit-step=648 seconds-left=36 spare=0
0,1,0
r5dr23d2l28d2r29
