# The solution of Avalanche, found by cavesolve; replayed by the tests.
# checks: score=251 exit-step=263 seconds-left=141 spare=0
0,1,0
r2d6r25d2
