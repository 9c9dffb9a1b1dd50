# The solution of Avalanche, found by cavesolve; replayed by the tests.
# checks: score=146 exit-step=263 seconds-left=36 spare=0
0,1,0
r2d6r25d2
