# The solution of Snowdrift, found by cavesolve; replayed by the tests.
# checks: score=206 exit-step=648 seconds-left=96 spare=0
0,1,0
r5dr23d2l28d2r29
